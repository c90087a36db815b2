#include "frame/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "frame/Util.h"
#include "frame/ZipManager.h"
#include "host/core/Application.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"
#include "host/io/Settings.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"

namespace {

bool SettingBool(std::string_view key, bool fallback) {
  const std::string value = host::Settings::Get(key, fallback ? "true" : "false");
  return value == "true" || value == "1";
}

// A GUID as text (version 4, random).
std::string NewGuid() {
  std::random_device device;
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::uint64_t hi = random(), lo = random();
  hi = (hi & ~0xF000ull) | 0x4000ull;
  lo = (lo & ~(3ull << 62)) | (2ull << 62);
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return text;
}

// The progress counter of an achievement type and its store key; null for types without one.
int* AchievementCounter(GameData& data, int type, std::string_view& key) {
  switch (type) {
    case 0: key = "GPGSclearstageindex"; return &data.NowClearStageIndex;
    case 2: key = "GPGSmystarindex"; return &data.NowMyStarIndex;
    case 3: key = "GPGScomboindex"; return &data.NowComboIndex;
    case 4: key = "GPGSclearpoint"; return &data.NowClearPointIndex;
    default: return nullptr;
  }
}

// The ids of an achievement type: the setting "gpgs_achievements_<type>", ids separated by commas.
std::vector<std::string> AchievementIds(int type) {
  std::vector<std::string> ids;
  const std::string text = host::Settings::Get("gpgs_achievements_" + std::to_string(type));
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    ids.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

int LastStageOfMap() { return GameManager::hooks.LastStage ? GameManager::hooks.LastStage() : GameData::StageCount(); }

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

bool GameManager::UseButterFly() {
  if (const GameManager* gm = Instance()) return gm->isUseButterFly;
  return SettingBool(kUseButterFlySetting, true);
}

void GameManager::Awake() {
  instance = this;
  m_zipCode = host::Settings::Get(ZipManager::kTablePassword);
  isUseButterFly = SettingBool(kUseButterFlySetting, true);
  isCheatMode = SettingBool(kCheatModeSetting, false);
  isAdfreeMode = SettingBool(kAdfreeModeSetting, false);
  // Full screen is the window's remembered state and the window paces the frames; the frame asks
  // that the screen never sleep, and for the tween room it needs.
  host::Screen::SetNeverSleep(true);
  host::TweenEngine::SetCapacity(3000, 1000);
  isTouch_ = true;
  CameraSizing();
}

void GameManager::Start() {
  SetGameState(GAMESTATE::Main);
  StartCoroutine(StartProcess());
  sessionId = NewGuid();
  StartCoroutine(Co_SessionCheck());
}

void GameManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

int GameManager::CollectStarMax() const { return std::min(60, m_GameData.MyCollectStarIndex * 5); }

void GameManager::SetGameState(GAMESTATE state) {
  if (UI_Base* current = m_CrruntUI.get()) {
    if (current->m_GameState == state) return;
    current->EndUI();
  }
  // A state with no root leaves none current, rather than restarting the root just ended.
  UI_Base* next = nullptr;
  for (const host::Ref<UI_Base>& ref : m_uiRootInfo) {
    UI_Base* root = ref.get();
    if (!root) continue;
    const bool mine = root->m_GameState == state;
    root->gameObject()->SetActive(mine);
    if (mine) next = root;
  }
  m_CrruntUI = next;
  if (next) next->StartUI();
}

GAMESTATE GameManager::GetGameState() const {
  const UI_Base* current = m_CrruntUI.get();
  return current ? current->m_GameState : GAMESTATE::Main;
}

bool GameManager::EqualCurrentGameState(GAMESTATE state) {
  const GameManager* gm = Instance();
  if (!gm) {
    Util::Debug::LogError("GameManager Instance isn't created. Can't found GameState");
    return false;
  }
  return gm->GetGameState() == state;
}

void GameManager::GameStart(int stage) { StartCoroutine(Co_GameStart(stage)); }

void GameManager::BankOpen() { StartCoroutine(Co_BankOpen()); }

host::Routine GameManager::Co_BankOpen() {
  co_await host::Seconds(kBankOpenSeconds);
  m_GameData.BankOpen = true;
}

void GameManager::MyDataload() {
  m_GameData.LoadData_PlayerPrefs(false);
  if (m_GameData.GamePlayFirst) SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
}

std::string GameManager::LanguageCode() {
  const std::string code = host::Application::systemLanguage();
  for (const char* plain : {"fr", "de", "ja", "ko"})
    if (code == plain) return code;
  if (code == "zh_TW" || code == "zh_HK") return "zh_TW";
  if (code == "zh" || code.starts_with("zh_")) return "zh_CN";
  return "en";
}

void GameManager::GPGS_LeaderBoardUpdate(int type, int value) {
  if (!hooks.LoginChk || !hooks.LoginChk()) return;
  if (type == 0) {
    m_GameData.MyBestScore = value;
    SecurityPlayerPrefs::SetInt("GPGSmybestscore", value);
  } else if (type != 2 && type != 3) {
    return;
  }
  if (hooks.ReportScore) hooks.ReportScore(host::Settings::Get("gpgs_leaderboard_" + std::to_string(type)), value);
}

void GameManager::GPGS_AchivenmentCompare(int type, int value) {
  if (!hooks.LoginChk || !hooks.LoginChk()) return;
  std::string_view key;
  const int* counter = AchievementCounter(m_GameData, type, key);
  if (!counter) return;
  const TableDataManager* tables = TableDataManager::Instance();
  const std::vector<GPGSAchivement>& rows = tables->m_achivement;
  bool reached = false;
  for (std::size_t i = 0; i < rows.size() && !reached; ++i) {
    if (rows[i].type != type) continue;
    const long long j = static_cast<long long>(i) + *counter;
    if (j < 0 || j >= static_cast<long long>(rows.size())) continue;
    const GPGSAchivement& step = rows[static_cast<std::size_t>(j)];
    reached = step.type == type && value >= step.value;
  }
  if (reached) GPGS_AchivementUpdate(type);
}

void GameManager::GPGS_AchivementUpdate(int type) {
  std::string_view key;
  int* counter = AchievementCounter(m_GameData, type, key);
  if (!counter) return;
  const std::vector<std::string> ids = AchievementIds(type);
  const std::string id =
      *counter >= 0 && *counter < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(*counter)] : "";
  ++*counter;
  SecurityPlayerPrefs::SetInt(key, *counter);
  Call(hooks.TestResetupPopups);
  if (hooks.ReportProgress) hooks.ReportProgress(id, 100.0);
}

void GameManager::CheatMode(int stage) {
  if (!isCheatMode || stage <= 1 || stage >= LastStageOfMap()) return;
  for (int s = 1; s <= stage; ++s) {
    StageSaveData record = m_GameData.SSD_GetData(s);
    record.BestScore = 9999;
    record.BestStartCnt = 1;
    m_GameData.SSD_Save(s, record);
    m_GameData.SetBestStarCount(s, 1);
  }
  m_GameData.CurrentStage = stage - 1;
  m_GameData.MyStar = stage;
  m_GameData.MyBank = 2730;
  m_GameData.MyGold = 30000;
  SecurityPlayerPrefs::SetInt("CurrentStage", m_GameData.CurrentStage);
  SecurityPlayerPrefs::SetInt("MyStar", m_GameData.MyStar);
  SecurityPlayerPrefs::SetInt("MyGold", m_GameData.MyGold);
  SecurityPlayerPrefs::SetInt("MyBank", m_GameData.MyBank);
  m_GameData.CashItemCover = {false, false, false};
  for (int i = 0; i < 3; ++i) SecurityPlayerPrefs::SetBool("ItemCovers" + std::to_string(i), false);
}

void GameManager::Init() {
  isTouch_ = true;
  CameraSizing();
}

GameManager::CameraSizes GameManager::CameraSizesFor(int width, int height) {
  CameraSizes sizes;
  if (width <= 0 || height <= 0) return sizes;
  // The ratio in whole hundredths, halves away from zero.
  const long long ratio = (200LL * height + width) / (2LL * width);
  if (ratio == 178 || ratio == 133) return sizes;
  const long long match = (ratio * 32625 + 5000) / 10000;
  const long long ui = (ratio * 5625 + 5000) / 10000;
  sizes.match = static_cast<float>(std::max(580LL, match)) / 100.f;
  sizes.ui = static_cast<float>(std::max(100LL, ui)) / 100.f;
  return sizes;
}

void GameManager::CameraSizing() {
  const CameraSizes sizes = CameraSizesFor(host::Screen::width(), host::Screen::height());
  host::Camera* match = m_matchCamera.get() ? m_matchCamera.get() : host::Camera::main();
  host::Camera* ui = m_uICamera.get() ? m_uICamera.get() : host::Camera::ui();
  if (match) match->SetOrthographicSize(sizes.match);
  if (ui && ui != match) ui->SetOrthographicSize(sizes.ui);
}

void GameManager::ModeCheck() {
  // A device test switch: only a cheat build listens to it, and it unlocks no more than the map has.
  if (!isCheatMode) return;
  const std::string folder = host::Settings::Get(kDownloadFolderSetting);
  if (folder.empty()) return;
  std::error_code ec;
  const std::filesystem::path base(folder);
  if (std::filesystem::is_directory(base / "scp_stage", ec)) {
    long long n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(base / "scp_stage", ec)) {
      if (!entry.is_directory(ec)) continue;
      long long number = 0;
      bool any = false;
      for (const char c : entry.path().filename().string())
        if (c >= '0' && c <= '9') {
          number = std::min(number * 10 + (c - '0'), 1000000LL);
          any = true;
        }
      if (any) n = std::max(n, number);
    }
    const int count = static_cast<int>(std::min<long long>({n, 600, LastStageOfMap()}));
    if (count <= 0) return;
    for (int s = 1; s <= count; ++s) {
      StageSaveData record = m_GameData.SSD_GetData(s);
      record.BestScore = 9999;
      record.BestStartCnt = 3;
      m_GameData.SSD_Save(s, record);
      m_GameData.SetBestStarCount(s, 3);
    }
    SecurityPlayerPrefs::SetInt("CurrenPart", 0);
    m_GameData.CurrentStage = count - 1;
    SecurityPlayerPrefs::SetInt("CurrentStage", count - 1);
    for (int i = 0; i < 3; ++i) SecurityPlayerPrefs::SetBool("ItemCovers" + std::to_string(i), false);
  } else if (std::filesystem::is_directory(base / "scp_delete", ec)) {
    SecurityPlayerPrefs::DeleteAll();
    SecurityPlayerPrefs::Save();
    host::Application::Quit();
  }
}

host::Routine GameManager::StartProcess() {
  Util::Debug::Log("TT-StartProcess1");
  if (!isPlayFromEditor) {
    Call(hooks.ProgressLoading);
    Call(hooks.ProgressState);
    co_await host::NextFrame();
    Util::Debug::Log("TT-Process 2");
    Call(hooks.ProgressState);
  } else {
    // Editor play: step 2 in the same frame, without the loading screen.
    Util::Debug::Log("TT-Process 2");
    Call(hooks.ProgressState);
  }
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 3");
  MyDataload();
  Call(hooks.ProgressState);
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 4");
  TableDataManager* tables = TableDataManager::Instance();
  if (m_GameData.GamePlayFirst) {
    tables->LocalTextSetting(LanguageCode());
  } else {
    const int language = SecurityPlayerPrefs::GetInt("CurrenLanguage", 0);
    if (language >= 0 && language <= static_cast<int>(TableDataManager::Language::ES))
      tables->SetCurrentLanguage(static_cast<TableDataManager::Language>(language));
  }
  tables->Load_LocalizingTable();
  tables->Load_GoldBox();
  tables->Load_Shop();
  tables->Load_DailyReward();
  tables->Load_BuyGold();
  tables->Load_Achivement();
  tables->Load_FreeCoinReward();
  tables->Load_FreeBoxReward();
  Call(hooks.ProgressState);
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 5");
  if (isPlayFromEditor) {
    SetGameState(GAMESTATE::ThreeMatch);
    co_return;
  }
  SetGameState(GAMESTATE::Main);
  Call(hooks.ProgressState);
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 6");
  TimeManager::GetOrCreate()->Init();
  Call(hooks.ProgressState);
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 7");
  Call(hooks.LoadInterstitial);
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 8");
  Call(hooks.LoadRewardedVideo);
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 9");
  Call(hooks.LoadBanner);
  co_await host::NextFrame();

  Util::Debug::Log("TT-Process 10");
  Call(hooks.ProgressLoadingEnd);
  if (isAdfreeMode) {
    m_GameData.AdsFreeChk = true;
    SecurityPlayerPrefs::SetInt("addfreechk", 1);
  }
}

host::Routine GameManager::Co_GameStart(int stage) {
  co_await host::NextFrame();
  Util::Debug::Log("TT- Co_GameStart: " + std::to_string(stage));
  if (hooks.SetNowPlayStage) hooks.SetNowPlayStage(stage - 1);
  auto start = [stage] {
    if (GameManager::hooks.StartGame) GameManager::hooks.StartGame(stage);
  };
  // An offer that does not open guards nothing: the stage starts at once.
  auto offer = [&start](int window) {
    if (!hooks.OpenWindow || !hooks.OpenWindow(window, start)) start();
  };

  if (m_GameData.BankOpen) {
    const bool shown = SecurityPlayerPrefs::GetBool("BankOpen", false);
    m_GameData.BankOpen = false;
    if (m_GameData.MyBank == kBankFull && !shown)
      offer(kBankShopWindow);
    else
      start();
    co_return;
  }

  const bool isNew = hooks.IsNewStage && hooks.IsNewStage(stage);
  if (isNew && stage == m_GameData.PackageOpenStage) {
    if (stage == 50) {
      if (m_GameData.MyBank == kBankFull) {
        m_GameData.PackageOpenStage += 50;
        SecurityPlayerPrefs::SetInt("PackageOpenStage", m_GameData.PackageOpenStage);
        offer(kBankShopWindow);
      } else {
        m_GameData.PackageOpenStage = 100;
        SecurityPlayerPrefs::SetInt("PackageOpenStage", m_GameData.PackageOpenStage);
        start();
      }
      co_return;
    }
    if (stage > 50) {
      m_GameData.PackageOpenStage += 200;
      SecurityPlayerPrefs::SetInt("PackageOpenStage", m_GameData.PackageOpenStage);
      offer(kShopWindow2);
      co_return;
    }
  }
  start();
}

host::Routine GameManager::Co_SessionCheck() {
  for (;;) {
    co_await host::Seconds(kSessionSeconds);
    if (isTouched) {
      // The local time in round-trip form.
      const auto local = host::WallClock::LocalNow();
      const std::time_t t = std::chrono::system_clock::to_time_t(local);
      std::tm tm{};
      gmtime_r(&t, &tm);
      char stamp[40];
      std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tm);
      if (hooks.SessionEvent)
        hooks.SessionEvent(eventToken,
                           {{"TimeStamp", stamp}, {"Session", sessionId}, {"EventVersion", std::string(eventVersion)}});
      isTouched = false;
    }
  }
}

#include "services/GPGS_Manager.h"

#include <chrono>
#include <ctime>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/clients/GameServicesClient.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/io/JsonForm.h"
#include "services/AdManager.h"
#include "services/GameServicesOverlay.h"

using host::GameServicesClient;

namespace {

std::string LocalDateTimeText() {
  const std::time_t t = std::chrono::system_clock::to_time_t(host::WallClock::LocalNow());
  std::tm tm{};
  gmtime_r(&t, &tm);  // LocalNow already holds local wall time
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

}  // namespace

void GPGS_Manager::Awake() {
  instance = this;
  GameData::IsLocalUserSignedIn = [] { return GameServicesClient::IsAuthenticated(); };
  overlay_ = GameServicesOverlay::Create();
  InitializeGPGS();
}

void GPGS_Manager::OnDestroy() {
  if (GameServicesOverlay* overlay = overlay_.get()) host::Object::Destroy(overlay->gameObject());
  if (instance.get() == this) {
    instance = nullptr;
    GameData::IsLocalUserSignedIn = {};
  }
}

GameData& GPGS_Manager::Progress() {
  if (GameManager* gm = GameManager::Instance()) return gm->m_GameData;
  return ownProgress_;
}

bool GPGS_Manager::LoginChk() const {
  if (GameManager* gm = GameManager::Instance()) return gm->m_GameData.LoginChk;
  return ownProgress_.LoginChk;
}

void GPGS_Manager::InitializeGPGS() {
  bLogin = false;
  GameServicesClient::Configure(true);
  GameServicesClient::Initialize();
  GameServicesClient::Activate();
}

void GPGS_Manager::LoginGPGS() {
  if (GameServicesClient::IsAuthenticated()) return;
  const host::Ref<GPGS_Manager> self(this);
  GameServicesClient::Authenticate([self](bool result, const std::string& message) {
    if (GPGS_Manager* services = self.get()) services->LoginCallBackGPGS(result, message);
  });
}

void GPGS_Manager::LoginCallBackGPGS(bool result, const std::string& message) {
  bLogin = result;
  const SaveGameType pending = m_SaveGameChk;
  const bool achievements = IsAchivementOpen, leaderboards = IsLeadBoardOpen;
  IsLeadBoardOpen = IsAchivementOpen = false;
  m_SaveGameChk = SaveGameType::None;
  if (!result) {
    host::Log::Info("로그인실패!" + message);
    return;
  }
  host::Log::Info("로그인!" + message);
  Progress().LoginChk = true;
  SecurityPlayerPrefs::SetInt("Login", 1);
  if (achievements || leaderboards) {
    if (ServiceHooks::OpenWindow) ServiceHooks::OpenWindow(ServiceWindow::game_center_window);
    if (ServiceHooks::GameCenterPopUpSetting) ServiceHooks::GameCenterPopUpSetting();
    if (achievements) ShowAchievementsUI();
    else ShowLeaderboardUI();
  }
  if (pending != SaveGameType::None) OpenSavedGame(kSavedGame, pending, true, LoadingType::Circle);
}

void GPGS_Manager::LogoutGPGS() {
  if (!GameServicesClient::IsAuthenticated()) return;
  GameServicesClient::SignOut();
  host::Log::Info("로그 아웃!!!");
  bLogin = false;
}

void GPGS_Manager::ShowAchievementsUI() { GameServicesClient::ShowAchievements(); }
void GPGS_Manager::ShowLeaderboardUI() { GameServicesClient::ShowLeaderboards(); }
void GPGS_Manager::ShowLeaderBoardUI_One(const std::string& id) { GameServicesClient::ShowLeaderboards(id); }

void GPGS_Manager::ReportScore(const std::string& id, long long value) {
  reports_.push_back({"score", id, static_cast<double>(value)});
  GameServicesClient::ReportScore(id, value, [id](bool ok) {
    host::Log::Info((ok ? "ReportScore Success : " : "ReportScore Fail : ") + id);
  });
}

void GPGS_Manager::ReportProgress(const std::string& id, double progress) {
  reports_.push_back({"progress", id, progress});
  GameServicesClient::ReportProgress(
      id, progress, [](bool ok) { host::Log::Info(ok ? "AchieveProgress Success" : "AchieveProgress Fail"); });
}

void GPGS_Manager::IncrementAchievement(const std::string& id, int steps) {
  GameServicesClient::IncrementAchievement(
      id, steps, [](bool ok) { host::Log::Info(ok ? "IncrementAchieve Success" : "IncrementAchieve Fail"); });
}

void GPGS_Manager::TestResetupPopups() {
  reports_.push_back({"popups", {}, 0});
  GameServicesClient::Activate();
}

std::string GPGS_Manager::GetIDGPGS() const {
  return GameServicesClient::IsAuthenticated() ? GameServicesClient::UserId() : std::string();
}

std::string GPGS_Manager::GetNameGPGS() const {
  return GameServicesClient::IsAuthenticated() ? GameServicesClient::UserName() : std::string();
}

std::int64_t GPGS_Manager::PlayedTimeTicks(std::chrono::system_clock::time_point utc) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(utc.time_since_epoch()).count();
}

void GPGS_Manager::Notice(int text, std::string_view code) {
  std::string line = TableDataManager::Instance()->GetLocalizeText(text);
  line += code;
  if (ServiceHooks::Notice) ServiceHooks::Notice(line);
  host::Log::Info("notice: " + line);
}

void GPGS_Manager::Loading(bool show, LoadingType type) {
  if (ServiceHooks::SetLoading) ServiceHooks::SetLoading(show, type);
}

void GPGS_Manager::OpenSavedGame(std::string_view name, SaveGameType type, bool login, LoadingType loading) {
  if (!GameServicesClient::IsAuthenticated()) {
    if (!login) return;
    m_SaveGameChk = type;
    LoginGPGS();
    return;
  }
  Loading(true, loading);
  const host::Ref<GPGS_Manager> self(this);
  GameServicesClient::Open(std::string(name), [self, type](GameServicesClient::Status status,
                                                           const GameServicesClient::SavedGame& game) {
    GPGS_Manager* services = self.get();
    if (!services) return;
    const bool opened = status == GameServicesClient::Status::Success;
    if (type == SaveGameType::Save) services->SavePath(opened, game);
    else services->LoadPath(opened, game);
  });
}

void GPGS_Manager::SavePath(bool opened, const host::GameServicesClient::SavedGame& game) {
  if (!opened) {
    Loading(false);
    Notice(193, "1011");
    return;
  }
  GameData& progress = Progress();
  progress.LoadData_PlayerPrefs(true);
  const std::optional<std::string> json = host::JsonForm::Write(progress);
  // The progress itself stays out of the log, which issue reports upload.
  host::Log::Info("세이브 " + std::to_string(json ? json->size() : 0) + " bytes");
  const auto now = host::WallClock::UtcNow();
  const host::Ref<GPGS_Manager> self(this);
  auto committed = [self](GameServicesClient::Status status, const GameServicesClient::SavedGame&) {
    GPGS_Manager* services = self.get();
    if (!services) return;
    services->Loading(false);
    const auto active = [](ServiceWindow w) { return ServiceHooks::IsActive && ServiceHooks::IsActive(w); };
    if (active(ServiceWindow::shop_window) || active(ServiceWindow::ad_free_window)) return;
    if (status == GameServicesClient::Status::Success) services->Notice(192);
    else services->Notice(193, "1012");
  };
  if (!json) {
    committed(GameServicesClient::Status::Failure, game);
    return;
  }
  GameServicesClient::Commit(game, PlayedTimeTicks(now), "Saved game at " + LocalDateTimeText(), *json,
                             std::move(committed));
}

void GPGS_Manager::LoadPath(bool opened, const host::GameServicesClient::SavedGame& game) {
  if (!opened) {
    Loading(false);
    Notice(196, "1021");
    return;
  }
  const host::Ref<GPGS_Manager> self(this);
  GameServicesClient::Read(game, [self](GameServicesClient::Status status, const std::string& bytes) {
    GPGS_Manager* services = self.get();
    if (!services) return;
    services->Loading(false);
    if (status != GameServicesClient::Status::Success || bytes.empty()) {
      services->Notice(196, "1022");
      return;
    }
    // The whole copy is checked before anything changes: a text that is not a GameData, or one the
    // store refuses, replaces nothing.
    std::string error;
    std::optional<GameData> copy = host::JsonForm::Parse<GameData>(bytes, &error);
    if (!copy || !copy->SaveData_PlayerPrefs(true)) {
      host::Log::Warning("cloud copy refused: " + (copy ? copy->CloudCopyFault() : error));
      services->Notice(196, "1022");
      return;
    }
    GameData& progress = services->Progress();
    progress = std::move(*copy);
    host::Log::Info("로드 " + std::to_string(bytes.size()) + " bytes");
    if (progress.AdsFreeChk) AdManager::Instance()->BannerDestory();
    if (ServiceHooks::RebuildMapStages) ServiceHooks::RebuildMapStages();
    if (ServiceHooks::RebuildPlayerFigures) ServiceHooks::RebuildPlayerFigures();
    services->Notice(195);
    if (ServiceHooks::IsHeld && ServiceHooks::IsHeld(ServiceWindow::option_window) && ServiceHooks::OptionWindowSetUp)
      ServiceHooks::OptionWindowSetUp();
  });
}

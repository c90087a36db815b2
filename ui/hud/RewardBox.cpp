#include "ui/hud/RewardBox.h"

#include <cctype>

#include "board/flow/MatchDefine.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/core/TweenShortcuts.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/screens/WidgetMaker.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OneButtonWindow.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kBoosterPictures[3] = {"ui_hammer", "ui_bomb", "ui_thunder"};

void ShowObject(host::GameObject* go, bool show) {
  if (go) go->SetActive(show);
}

}  // namespace

RewardBox* RewardBox::Build(host::GameObject* parent) {
  using W = WidgetMaker;
  host::GameObject* go = W::Object("RewardBox", parent);
  go->SetActive(false);
  auto* box = go->AddComponent<RewardBox>();
  box->m_ShaftObj = W::Object("Shaft", go, {kEdgeX, 0, 0});
  box->m_RewardBoxObj = W::Object("Box", box->m_ShaftObj);
  box->Shine1 = W::Sprite("Shine1", box->m_RewardBoxObj, {}, "reward_shine", 180, 180, 1100)->gameObject();
  box->Shine2 = W::Sprite("Shine2", box->m_RewardBoxObj, {}, "fx_flash", 140, 140, 1101)->gameObject();
  W::Button("Gift", box->m_RewardBoxObj, {}, "reward_box", 110, 110, 1102, "", -1, [box] { box->OnRewardBoxClick(); });
  box->m_RewardBoxObj->SetActive(false);
  go->SetActive(true);
  return box;
}

void RewardBox::Awake() {
  instance = this;
  const host::Ref<RewardBox> self(this);
  MatchHooks::RewardBoxReStart = [self] {
    if (RewardBox* box = self.get()) box->ReStart();
  };
}

void RewardBox::OnEnable() { Init(); }

void RewardBox::OnDestroy() {
  if (m_Sequence) m_Sequence->Kill();
  if (instance.get() == this) {
    instance.reset();
    MatchHooks::RewardBoxReStart = {};
  }
}

void RewardBox::ReStart() { Init(); }

void RewardBox::Init() {
  MatchManager* match = MatchManager::Instance();
  Count = MaxCount;
  // Only a stage that may have a box draws for it, so earlier stages play as their seeds say.
  if (match && match->m_StageIndex >= MatchDefine::RewardBoxStageMin) {
    if (host::Random::Range(0, 100) < Percentage) {
      Count = 0;
      m_Time = 0;
    }
    m_StartDelayTiem = host::Random::Range(m_StartDelayTiemMin, m_StartDelayTiemMax);
  }
  if (m_Sequence) m_Sequence->Kill();
  if (m_ShaftObj) m_ShaftObj->transform().SetLocalPosition({kEdgeX, 0, 0});
  isPaly = false;
  // A doubling chosen in an earlier stage whose ad paid nothing must not double this one.
  isShowAd = false;
  ShowBox(false);
}

void RewardBox::Update() {
  if (isPaly || Count >= MaxCount) return;
  const GameManager* game = GameManager::Instance();
  if (game && game->isCheatMode) return;
  if (MatchHooks::IsTutorial && MatchHooks::IsTutorial()) return;
  const MatchManager* match = MatchManager::Instance();
  if (match && match->m_MatchState == MatchState::GameClear) return;
  m_Time += host::Time::deltaTime();
  if (m_Time > static_cast<float>(m_StartDelayTiem) && match && match->m_StepType == StepType::Wait &&
      match->m_MatchState == MatchState::Playing)
    PlayRewardBox();
}

void RewardBox::PlayRewardBox() {
  m_Time = 0;
  if (m_Sequence) m_Sequence->Kill();
  // An empty table has nothing to give: the box stays away.
  if (!DrawReward()) return;
  m_StartDelayTiem += m_ExtensionDelayTiem;
  ShowBox(true);
  isPaly = true;
  ++Count;

  const float y0 = (host::Random::value() - 0.5f) * 200.f;
  const float y1 = (host::Random::value() - 0.5f) * 200.f;
  const auto leg = static_cast<float>(VisibleTime);
  if (m_ShaftObj) {
    host::Transform& t = m_ShaftObj->transform();
    t.SetLocalPosition({kEdgeX, y0, 0});
    const host::Ref<RewardBox> self(this);
    m_Sequence = host::Sequence::Create()
                     ->Append(host::DOLocalMove(t, {0, (y0 + y1) / 2, 0}, leg))
                     ->Insert(2 * leg, host::DOLocalMove(t, {-kEdgeX, y1, 0}, leg))
                     ->OnComplete([self] {
                       if (RewardBox* box = self.get()) {
                         box->ShowBox(false);
                         box->isPaly = false;
                       }
                     });
  }
  const MatchManager* match = MatchManager::Instance();
  FirebaseManager::Instance()->LogEvent_AdLocation(match ? match->m_StageIndex : 0, "RewardBox_Validate", "");
}

bool RewardBox::DrawReward() {
  TableDataManager* tables = TableDataManager::Instance();
  if (!tables || tables->m_FreeBoxlist.empty()) return false;
  std::vector<FreeBox>& rows = tables->m_FreeBoxlist;
  int total = 0, total2 = 0;
  for (FreeBox& row : rows) {
    total += std::max(row.rate1, 0);
    row.accumulateRate1 = total;
    total2 += std::max(row.rate2, 0);
    row.accumulateRate2 = total2;
  }
  const int a = host::Random::Range(0, total);
  m_CurrentReward = rows.back();
  for (const FreeBox& row : rows) {
    if (row.accumulateRate1 > a) {
      m_CurrentReward = row;
      break;
    }
  }
  return true;
}

void RewardBox::OnRewardBoxClick() {
  const MatchManager* match = MatchManager::Instance();
  if (match && match->m_MatchState == MatchState::BonusTime) return;
  WindowManager* windows = WindowManager::Instance();
  const std::string picture = Picture(m_CurrentReward);
  const host::Ref<RewardBox> self(this);
  if (AdManager::Instance()->IsAdRewardedReady()) {
    auto* offer = windows ? windows->Open<TwoButtonWindow2>(WindowIds::two_button_window2) : nullptr;
    if (offer)
      offer->SetUI(
          288, 289, m_CurrentReward.reward, picture.c_str(),
          [self] {
            if (RewardBox* box = self.get()) box->RewardResult();
          },
          [self] {
            if (RewardBox* box = self.get()) box->ShowAd();
          },
          false, false);
    else
      host::Log::Warning("RewardBox: the offer window did not open");
  } else {
    TableDataManager* tables = TableDataManager::Instance();
    auto* notice = windows ? windows->Open<NoticeWindow>(WindowIds::notice_window) : nullptr;
    if (notice)
      notice->notice_setting(tables ? tables->GetLocalizeText(199) : std::string{}, {});
    else
      host::Log::Warning("RewardBox: the notice window did not open");
  }
  ShowObject(Shine1, false);
  ShowObject(Shine2, false);
  ShowObject(m_RewardBoxObj, false);
  m_Time = 0;
}

void RewardBox::ShowAd() {
  isShowAd = true;
  const host::Ref<RewardBox> self(this);
  AdManager::Instance()->ShowRewardedVideo("RewardBox", [self] {
    if (RewardBox* box = self.get()) box->RewardResult();
  });
  isPaly = false;
}

void RewardBox::RewardResult() {
  int amount = m_CurrentReward.reward;
  if (isShowAd) {
    amount *= 2;
    isShowAd = false;
  }
  const std::string picture = Picture(m_CurrentReward);
  WindowManager* windows = WindowManager::Instance();
  auto paid = [&](std::function<void()> accept) {
    auto* window = windows ? windows->Open<OneButtonWindow>(WindowIds::one_button_window) : nullptr;
    if (window)
      window->SetUI(18, -1, amount, picture.c_str(), std::move(accept), false, false);
    else
      host::Log::Warning("RewardBox: the prize window did not open");
  };
  switch (m_CurrentReward.type) {
    case 2:
      paid([amount] {
        if (MissionManager* mission = MissionManager::Instance())
          mission->MoveAddCnt(MissionManager::MoveAddType::None, amount, {});
      });
      break;
    case 1: {
      const int k = BoosterIndex(m_CurrentReward.kind);
      if (k < 0) {
        host::Log::Warning("RewardBox: \"" + m_CurrentReward.kind + "\" names no booster; nothing given");
        break;
      }
      UI_ThreeMatch::SetBoosterCount(k, UI_ThreeMatch::BoosterCount(k) + amount);
      if (UI_ThreeMatch* display = UI_ThreeMatch::Instance()) display->CashItemUpdate(k);
      paid({});
      break;
    }
    case 0:
      paid({});
      GoldSetting(amount);
      break;
    default: break;
  }
}

void RewardBox::GoldSetting(int amount) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->m_GameData.MyGold += amount;
  SecurityPlayerPrefs::SetInt("MyGold", game->m_GameData.MyGold);
}

void RewardBox::Close() {
  isShowAd = false;
  isPaly = false;
  ShowObject(Shine1, false);
  ShowObject(Shine2, false);
  ShowObject(m_RewardBoxObj, false);
  m_Time = 0;
}

void RewardBox::ResetTime() {
  if (m_Sequence) m_Sequence->Kill();
  m_Time = 0;
  isPaly = false;
  ShowObject(m_RewardBoxObj, false);
}

std::string RewardBox::Picture(const FreeBox& row) {
  switch (row.type) {
    case 0: return "gold_02";
    case 1: {
      const int k = BoosterIndex(row.kind);
      return k >= 0 ? kBoosterPictures[k] : "reward_box";
    }
    case 2: return "reward_moves";
    default: return "reward_box";
  }
}

int RewardBox::BoosterIndex(const std::string& kind) {
  long long number = 0;
  bool any = false;
  for (const char c : kind) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    any = true;
    number = number * 10 + (c - '0');
    if (number > 3) return -1;
  }
  return any && number >= 1 ? static_cast<int>(number) - 1 : -1;
}

void RewardBox::ShowBox(bool show) {
  ShowObject(m_RewardBoxObj, show);
  ShowObject(Shine1, show);
  ShowObject(Shine2, show);
}

#include "ui/UI_ThreeMatch.h"

#include <cmath>
#include <random>
#include <string>

#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"
#include "frame/GameData.h"
#include "frame/GameManager.h"
#include "frame/ObjectPool.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Routine.h"
#include "host/core/Sequence.h"
#include "host/core/Templates.h"
#include "host/core/Transform.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "services/SoundManager.h"
#include "ui/hud/GoalItem.h"
#include "ui/screens/Text_Ani.h"
#include "ui/windows/ItemBuyWindow.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OneButtonWindow.h"
#include "ui/windows/WindowManager.h"

namespace {

void Show(const host::Ref<host::GameObject>& go, bool on) {
  if (host::GameObject* g = go.get()) g->SetActive(on);
}

// The piece an ad offers, 0 to 4. Rolled on a generator of the display's own, so that a display
// (made, or not, before a seeded play) never moves the play's random stream.
int RollRewardItem() {
  static std::minstd_rand dice(11);
  return std::uniform_int_distribution<int>(0, 4)(dice);
}

}  // namespace

void UI_ThreeMatch::Awake() {
  instance = this;
  m_adRewardItem = RollRewardItem();
  GameData::DisplayCoverCount = []() -> std::optional<int> {
    if (const UI_ThreeMatch* display = Instance()) return static_cast<int>(display->m_cashItemCovers.size());
    return std::nullopt;
  };
  BoardHooks::CashItemUse = [](Board* board) {
    if (UI_ThreeMatch* display = Instance()) display->CashItemUse(board);
  };
  MatchHooks::CashUseCnt = [] {
    const UI_ThreeMatch* display = Instance();
    return display ? display->m_cashUseCnt : std::array<int, 3>{};
  };
  MatchHooks::UI_Init = [] {
    if (UI_ThreeMatch* display = Instance()) display->UI_Init();
  };
  MatchHooks::MoveLimitSetting = [](int left) {
    if (UI_ThreeMatch* display = Instance()) display->MoveLimitSetting(left);
  };
  MatchHooks::MoveWarning = [] {
    if (UI_ThreeMatch* display = Instance()) display->MoveWarning();
  };
  MatchHooks::MoveCountAni = [](int count, std::function<void()> action) {
    if (UI_ThreeMatch* display = Instance()) {
      display->MoveCountAni(count, std::move(action));
    } else if (action) {
      action();
    }
  };
  MatchHooks::ScoreUIInit = [] {
    if (UI_ThreeMatch* display = Instance()) display->ScoreUIInit();
  };
  MatchHooks::ScoreUpdate = [](std::int64_t score) {
    if (UI_ThreeMatch* display = Instance()) display->ScoreUpdate(score);
  };
  MatchHooks::MissionInit = [](const std::vector<MissionInfo>& goals) {
    if (UI_ThreeMatch* display = Instance()) display->MissionInit(goals);
  };
  MatchHooks::MissionUpdate = [](int slot, const MissionInfo& info) {
    if (UI_ThreeMatch* display = Instance()) display->MissionUpdate(slot, info);
  };
  MatchHooks::ShufflingText = [] {
    if (UI_ThreeMatch* display = Instance()) display->ShufflingText();
  };
  MatchHooks::BonusTimeBanner = [] {
    if (UI_ThreeMatch* display = Instance()) display->BonusTime();
  };
  MatchHooks::ShowSkipToStap = [](bool on) {
    if (UI_ThreeMatch* display = Instance()) display->ShowSkipToStap(on);
  };
  MatchHooks::ZerevOzu_Select = [](bool on) {
    if (UI_ThreeMatch* display = Instance()) display->ZerevOzu_Select(on);
  };
  MatchHooks::GetMissionItemAnim = [](host::GameObject* target, int index, MissionKind kind, int sequence, bool scale,
                                      int steletype, std::function<void()> land) {
    UI_ThreeMatch* display = Instance();
    if (!display || !display->gameObject()->activeInHierarchy()) {
      if (land) land();
    } else if (steletype >= 0) {
      display->StartCoroutine(
          display->GetMissionItemAnim_Stele(target, index, kind, sequence, scale, steletype, std::move(land)));
    } else {
      display->StartCoroutine(display->GetMissionItemAnim(target, index, kind, sequence, scale, std::move(land)));
    }
  };
}

void UI_ThreeMatch::Start() {
  if (ObjectPool* pool = ObjectPool::Instance(); pool && PF_GetMissionItem) pool->CreatePool(PF_GetMissionItem, 50);
}

void UI_ThreeMatch::OnDestroy() {
  UI_Base::OnDestroy();
  if (instance.get() != this) return;
  instance = nullptr;
  BoardHooks::CashItemUse = nullptr;
  MatchHooks::CashUseCnt = nullptr;
  MatchHooks::UI_Init = nullptr;
  MatchHooks::MoveLimitSetting = nullptr;
  MatchHooks::MoveWarning = nullptr;
  MatchHooks::MoveCountAni = nullptr;
  MatchHooks::ScoreUIInit = nullptr;
  MatchHooks::ScoreUpdate = nullptr;
  MatchHooks::MissionInit = nullptr;
  MatchHooks::MissionUpdate = nullptr;
  MatchHooks::ZerevOzu_Select = nullptr;
  MatchHooks::ShufflingText = nullptr;
  MatchHooks::BonusTimeBanner = nullptr;
  MatchHooks::ShowSkipToStap = nullptr;
  MatchHooks::GetMissionItemAnim = nullptr;
}

void UI_ThreeMatch::StartUI() { Show(m_threeMatchObject, true); }

void UI_ThreeMatch::EndUI() {
  ClearMissionItemAnim();
  Show(m_threeMatchObject, false);
}

void UI_ThreeMatch::UI_Init() {
  // A flight, a booster scene or a late sound of the stage left behind must not reach the new one.
  StopAllCoroutines();
  ClearMissionItemAnim();
  std::vector<host::Ref<host::GameObject>> taken;
  taken.swap(m_taken);
  for (const host::Ref<host::GameObject>& copy : taken) GiveBack(copy.get());
  // A pop still playing is dropped with its action: the stage it belonged to is gone.
  for (host::GameObject* pop : {m_moveCountAni.get(), PF_BonusTime.get()}) {
    if (!pop) continue;
    host::TweenEngine::KillTarget(pop);
    pop->SetActive(false);
  }
  Show(PF_TapToSkip, false);
  CashItemInit();
  for (int k = 0; k < 3; ++k) CashItemUpdate(k);
  m_cashUseCnt = {};
  Show(m_Block, false);
  Show(m_zerevOzuText, false);
  CashItemSelect(CashItem::None);
  SetAdBtn();
  MovesAnimationSetting(false);
}

void UI_ThreeMatch::SetAdBtn() {
  const AdManager* ads = AdManager::Instance();
  Show(m_adBtn, ads && ads->IsAdRewardedReady());
}

const char* UI_ThreeMatch::AdRewardSprite(int item) {
  switch (item) {
    case 0:
    case 1: return "Mission_L";
    case 2: return "Mission_C";
    case 3: return "Mission_B";
    default: return "item_rainbow";
  }
}

void UI_ThreeMatch::AdClick() {
  const MatchManager* match = MatchManager::Instance();
  if (!match || match->m_MatchState != MatchState::Playing || match->m_StepType != StepType::Wait ||
      !match->GetNormalItemBoard())
    return;
  WindowManager* wm = WindowManager::Instance();
  if (!wm) return;
  const AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsAdRewardedReady()) {
    if (auto* notice = wm->Open<NoticeWindow>(WindowIds::notice_window))
      notice->notice_setting(TableDataManager::Instance()->GetLocalizeText(199), {});
    return;
  }
  m_adRewardItem = RollRewardItem();
  host::Ref<UI_ThreeMatch> self(this);
  if (auto* offer = wm->Open<TwoButtonWindow>(WindowIds::two_button_window))
    offer->SetUI(
        288, 289, 1, "ui_rewarditem",
        [self] {
          if (UI_ThreeMatch* d = self.get()) d->StartCoroutine(d->ShowAd());
        },
        nullptr, false, true);
}

host::Routine UI_ThreeMatch::ShowAd() {
  co_await host::NextFrame();
  AdManager* ads = AdManager::Instance();
  if (!ads) co_return;
  host::Ref<UI_ThreeMatch> self(this);
  ads->ShowRewardedVideo("InGame", [self] {
    if (UI_ThreeMatch* d = self.get()) d->AdReward();
  });
}

void UI_ThreeMatch::AdReward() {
  Show(m_adBtn, false);
  WindowManager* wm = WindowManager::Instance();
  auto* granted = wm ? wm->Open<OneButtonWindow>(WindowIds::one_button_window) : nullptr;
  if (!granted) return;
  host::Ref<UI_ThreeMatch> self(this);
  granted->SetUI(
      18, -1, 1, AdRewardSprite(m_adRewardItem),
      [self] {
        UI_ThreeMatch* d = self.get();
        MatchManager* match = MatchManager::Instance();
        if (!d || !match) return;
        match->AdReward_Item(d->m_adRewardItem);
        d->m_adRewardItem = RollRewardItem();
      },
      false, false);
}

void UI_ThreeMatch::CashItemInit() {
  for (std::size_t k = 0; k < m_cashItemCovers.size(); ++k)
    if (host::GameObject* cover = m_cashItemCovers[k])
      cover->SetActive(SecurityPlayerPrefs::GetBool("ItemCovers" + std::to_string(k), true));
}

void UI_ThreeMatch::CashItemUpdate(int k) {
  if (k < 0 || k > 2) return;
  const auto i = static_cast<std::size_t>(k);
  host::UILabel* label = m_cashItemLabels[i].get();
  if (label) label->gameObject()->SetActive(false);
  Show(m_cashItemPlus[i], false);
  if (i < m_cashItemCovers.size() && m_cashItemCovers[i] && m_cashItemCovers[i]->activeSelf()) return;
  const int count = BoosterCount(k);
  if (count <= 0) {
    Show(m_cashItemPlus[i], true);
  } else if (label) {
    label->gameObject()->SetActive(true);
    label->SetText(std::to_string(count));
  }
}

void UI_ThreeMatch::MissionInit(const std::vector<MissionInfo>& goals) {
  m_goals = goals;
  if (const MatchManager* match = MatchManager::Instance()) {
    if (FirebaseManager* fb = FirebaseManager::Instance()) fb->LogEvent_Start(MatchHooks::Call(MatchHooks::NowPlayStage));
    if (host::UILabel* l = m_stage.get()) {
      std::string text = TableDataManager::Instance()->GetLocalizeText(362);
      if (text.find("{0}") == std::string::npos) text = "{0}";
      text.replace(text.find("{0}"), 3, match->GetStageText());
      l->SetText(text);
    }
  }
  const std::size_t shown = std::min(goals.size(), m_listGoalItem.size());
  for (GoalItem* item : m_listGoalItem) item->gameObject()->SetActive(false);
  // Laid out as a centred row.
  constexpr float kPitch = 84;
  for (std::size_t i = 0; i < shown; ++i) {
    GoalItem* item = m_listGoalItem[i];
    item->gameObject()->SetActive(true);
    const float x = (static_cast<float>(i) - (static_cast<float>(shown) - 1) / 2) * kPitch;
    item->transform().SetLocalPosition({x, item->transform().localPosition().y, 0});
    item->SetInfo(goals[i], static_cast<int>(i), static_cast<int>(goals.size()));
  }
}

void UI_ThreeMatch::MissionUpdate(int index, const MissionInfo& goal) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (i < m_goals.size()) m_goals[i] = goal;
  if (i >= m_listGoalItem.size()) return;
  GoalItem* item = m_listGoalItem[i];
  item->SetLabel(goal.count, false, false);
  Pulse(item->gameObject(), 1.5f, 0.1f, 0.05f);
}

void UI_ThreeMatch::Pulse(host::GameObject* target, float to, float up, float down) {
  host::TweenEngine::KillTarget(target);
  target->transform().SetLocalScale(host::Vector3::one());
  host::Sequence::Create()
      ->Append(host::DOScale(target->transform(), to, up))
      ->Append(host::DOScale(target->transform(), 1.f, down))
      ->SetTarget(target);
}

void UI_ThreeMatch::MoveLimitSetting(int count) {
  m_moves = count;
  host::UILabel* label = m_moveLabel.get();
  if (!label) {
    MovesAnimationSetting(count < 6);
    return;
  }
  host::Transform& t = label->transform();
  host::TweenEngine::KillTarget(label->gameObject());
  host::Ref<UI_ThreeMatch> self(this);
  host::Sequence::Create()
      ->Append(host::DOScale(t, count < 6 ? 1.5f : 1.2f, 0.3f))
      ->Append(host::DOScale(t, 1.f, 0.2f))
      ->OnComplete([self, count] {
        UI_ThreeMatch* d = self.get();
        if (!d || !d->m_moveLabel) return;
        d->m_moveLabel->SetText(std::to_string(count));
        d->MovesAnimationSetting(count < 6);
      })
      ->SetTarget(label->gameObject());
}

void UI_ThreeMatch::MovesAnimationSetting(bool fast) {
  const MatchManager* match = MatchManager::Instance();
  m_movesFast = fast && !(match && match->m_MatchState == MatchState::BonusTime);
  host::UILabel* label = m_moveLabel.get();
  if (!label) return;
  label->SetColor(m_movesFast ? _red : m_movesColor);
  label->SetOutline(true, m_movesFast ? _red_effect : m_movesEffectColor, 2);
  if (m_movesFast) {
    // The shake: a quick rocking, ten times the normal loop's pace.
    const float period = std::max(0.01f, m_movesAnimationLoopTime * 0.1f);
    host::TweenEngine::KillTarget(label);
    host::Transform* t = &label->transform();
    t->SetLocalEulerAngles({0, 0, 6});
    host::DOTo(
        *label, [t] { return t->localEulerAngles().z; }, [t](float v) { t->SetLocalEulerAngles({0, 0, v}); }, -6.f,
        period)
        ->SetLoops(-1, host::LoopType::Yoyo);
  } else {
    host::TweenEngine::KillTarget(label);
    label->transform().SetLocalEulerAngles({0, 0, 0});
  }
}

void UI_ThreeMatch::MoveWarning() {
  if (host::GameObject* banner = Take(PF_MoveWarning)) {
    // Its own timer hands it back to the pool.
    m_taken.push_back(banner);
    banner->transform().SetLocalPosition({0, 120, 0});
    banner->transform().SetLocalScale({0.6f, 0.6f, 1});
    host::DOScale(banner->transform(), 1.f, 0.2f)->SetEase(host::Ease::OutCubic)->SetTarget(banner);
  }
  host::Ref<UI_ThreeMatch> self(this);
  StartCoroutine([self]() -> host::Routine {
    co_await host::Seconds(0.5f);
    if (UI_ThreeMatch* d = self.get()) d->MoveWarning_Sound();
  });
}

void UI_ThreeMatch::MoveCountAni(int count, std::function<void()> action) {
  host::GameObject* pop = m_moveCountAni.get();
  if (!pop) {
    if (action) action();
    return;
  }
  host::TweenEngine::KillTarget(pop);
  pop->SetActive(true);
  if (host::UILabel* l = m_moveCountLable.get()) l->SetText("+" + std::to_string(count));
  pop->transform().SetLocalScale({0, 0, 0});
  host::Ref<host::GameObject> held(pop);
  host::Sequence::Create()
      ->Append(host::DOScale(pop->transform(), 2.f, 0.3f)->SetEase(host::Ease::OutCubic))
      ->AppendInterval(0.2f)
      ->Append(host::DOScale(pop->transform(), 0.f, 0.3f)->SetEase(host::Ease::InCubic))
      ->OnComplete([held, action = std::move(action)] {
        if (host::GameObject* g = held.get()) g->SetActive(false);
        if (action) action();
      })
      ->SetTarget(pop);
}

void UI_ThreeMatch::MoveWarning_Sound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("move_warning", false, 0.6f);
}

void UI_ThreeMatch::ScoreUIInit() {
  for (const host::Ref<host::GameObject>* s : {&m_star1, &m_star2, &m_star3}) Show(*s, false);
  if (host::UISprite* g = m_scoreGauge.get()) g->SetFillAmount(0);
  if (host::UILabel* l = m_scoreLabel.get()) l->SetText("0");
  m_score = 0;
  const MatchManager* match = MatchManager::Instance();
  if (!match || match->m_CSD.scoreStar3 == 0) return;
  const Stage& s = match->m_CSD;
  Start1_Score_Percent = static_cast<float>(static_cast<double>(s.scoreStar1) / static_cast<double>(s.scoreStar3));
  Start2_Score_Percent = static_cast<float>(static_cast<double>(s.scoreStar2) / static_cast<double>(s.scoreStar3));
  host::UISprite* gauge = m_scoreGauge.get();
  if (!gauge || !m_star1 || !m_star2 || !m_star3) return;
  const float a = -0.5f * static_cast<float>(gauge->width());
  const float L = m_star3->transform().parent()->localPosition().x - 2 - a;
  m_star1->transform().parent()->SetLocalPosition({a + L * Start1_Score_Percent + 2, -13.7f, 0});
  m_star2->transform().parent()->SetLocalPosition({a + L * Start2_Score_Percent + 2, -13.7f, 0});
}

void UI_ThreeMatch::ScoreUpdate(std::int64_t total) {
  m_score = total;
  if (host::UILabel* label = m_scoreLabel.get()) {
    if (!m_bScoreUpdate) {
      m_bScoreUpdate = true;
      host::Transform& t = label->transform();
      host::Ref<UI_ThreeMatch> self(this);
      host::Sequence::Create()
          ->Append(host::DOScale(t, 1.2f, 0.07f))
          ->Append(host::DOScale(t, 1.f, 0.03f))
          ->OnComplete([self] {
            UI_ThreeMatch* d = self.get();
            if (!d) return;
            d->m_bScoreUpdate = false;
            if (d->m_scoreLabel) d->m_scoreLabel->SetText(std::to_string(d->m_score));
          })
          ->SetTarget(label->gameObject());
    } else {
      label->SetText(std::to_string(total));
    }
  }
  const MatchManager* match = MatchManager::Instance();
  const std::int64_t top = match ? match->m_CSD.scoreStar3 : 0;
  // With no third-star score a total of 0 earns nothing and any other earns everything.
  const double r = top > 0 ? static_cast<double>(total) / static_cast<double>(top) : (total > 0 ? 1.0 : 0.0);
  const bool guarded = top <= 0;
  if (r >= (guarded ? 1.0 : Start1_Score_Percent)) SetStar(m_star1.get());
  if (r >= (guarded ? 1.0 : Start2_Score_Percent)) SetStar(m_star2.get());
  if (r >= 1) SetStar(m_star3.get());
  if (host::UISprite* g = m_scoreGauge.get()) g->SetFillAmount(static_cast<float>(std::min(1.0, r)));
}

void UI_ThreeMatch::SetStar(host::GameObject* star) {
  if (!star || star->activeSelf()) return;
  star->SetActive(true);
  star->transform().SetLocalScale({2, 2, 2});
  host::DOScale(star->transform(), 1.f, 0.3f)->SetEase(host::Ease::InQuad);
}

void UI_ThreeMatch::ZerevOzu_Select(bool on) {
  Show(m_Block, on);
  Show(m_zerevOzuText, on);
}

namespace {

// Shows a banner for `seconds`, then hides it again.
void Banner(host::GameObject* banner, float seconds) {
  if (!banner) return;
  host::TweenEngine::KillTarget(banner);
  banner->SetActive(true);
  banner->transform().SetLocalScale({0.6f, 0.6f, 1});
  host::Ref<host::GameObject> held(banner);
  host::Sequence::Create()
      ->Append(host::DOScale(banner->transform(), 1.f, 0.2f)->SetEase(host::Ease::OutCubic))
      ->AppendInterval(seconds - 0.2f)
      ->OnComplete([held] {
        if (host::GameObject* g = held.get()) g->SetActive(false);
      })
      ->SetTarget(banner);
}

}  // namespace

void UI_ThreeMatch::ShufflingText() {
  if (!PF_ComboText) PF_ComboText = host::Templates::Get("ui/PF_ComboText");
  host::GameObject* banner = Take(PF_ComboText);
  auto* ani = banner ? banner->GetComponent<Text_Ani>() : nullptr;
  if (!ani) {
    GiveBack(banner);
    return;
  }
  // Its own timer hands it back to the pool; a stage start takes it back sooner.
  m_taken.push_back(banner);
  banner->transform().SetLocalPosition({0, 120, 0});
  ani->SetTextAni(Text_Ani::kShuffle);
}

void UI_ThreeMatch::BonusTime() {
  Banner(PF_BonusTime.get(), 1.1f);
  ShowSkipToStap(true);
}

void UI_ThreeMatch::ShowSkipToStap(bool on) { Show(PF_TapToSkip, on); }

void UI_ThreeMatch::SkipToStap() {
  if (MatchManager* match = MatchManager::Instance()) match->IsTapToSkip = true;
}

void UI_ThreeMatch::ButtonClick(host::GameObject* button) {
  if (!button) return;
  const std::string& name = button->name();
  const MatchManager* match = MatchManager::Instance();
  if (name == "Pause") {
    if (match && match->m_StepType == StepType::Wait && !match->isSwitching)
      if (WindowManager* wm = WindowManager::Instance()) wm->Open(WindowIds::pause_window);
    return;
  }
  for (int k = 0; k < 3; ++k) {
    if (name != "C_Item" + std::to_string(k + 1)) continue;
    SelectCashItemObject = button;
    const auto c = static_cast<CashItem>(k);
    CashItemSelect(SelectCashItem == c ? CashItem::None : c);
    return;
  }
}

int UI_ThreeMatch::BoosterCount(int k) {
  if (k < 0 || k > 2) return 0;
  // The game data is used only when it holds exactly three counts; otherwise the stored key is
  // read, such as MyItem2 for Lightning.
  if (GameManager* gm = GameManager::Instance(); gm && gm->m_GameData.MyItemCnt.size() == 3)
    return gm->m_GameData.MyItemCnt[static_cast<std::size_t>(k)];
  return SecurityPlayerPrefs::GetInt("MyItem" + std::to_string(k), 0);
}

void UI_ThreeMatch::SetBoosterCount(int k, int count) {
  if (k < 0 || k > 2) return;
  if (GameManager* gm = GameManager::Instance(); gm && gm->m_GameData.MyItemCnt.size() == 3)
    gm->m_GameData.MyItemCnt[static_cast<std::size_t>(k)] = count;
  SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(k), count);
  if (UI_ThreeMatch* display = Instance()) display->CashItemUpdate(k);
}

void UI_ThreeMatch::RaiseButton(host::GameObject* button, bool up) {
  if (!button) return;
  for (host::UIWidget* w : button->GetComponentsInChildren<host::UIWidget>(true)) {
    if (up && w->depth() <= 1000) w->SetDepth(w->depth() + 1001);
    if (!up && w->depth() > 1000) w->SetDepth(w->depth() - 1001);
  }
}

void UI_ThreeMatch::CashItemSelect(CashItem c) {
  MatchManager* mm = MatchManager::Instance();
  if (!mm || mm->m_StepType != StepType::Wait || c == SelectCashItem) return;
  if (c == CashItem::None) {
    SelectCashItem = CashItem::None;
    Show(m_Block, false);
    mm->SetTouchState(TouchState::Switching);
    RaiseButton(m_raised.get(), false);
    m_raised = nullptr;
    return;
  }
  if (BoosterCount(static_cast<int>(c)) <= 0) {
    // The window logs it when it cannot open; then there is nothing to fill.
    if (WindowManager* wm = WindowManager::Instance())
      if (ItemBuyWindow* buy = wm->Open<ItemBuyWindow>(WindowIds::item_buy_window)) buy->SetItem(static_cast<int>(c));
    return;
  }
  RaiseButton(m_raised.get(), false);
  SelectCashItem = c;
  Show(m_Block, true);
  mm->SetTouchState(TouchState::CashItemUse);
  m_raised = SelectCashItemObject;
  RaiseButton(m_raised.get(), true);
  // A booster page of the tutorial moves on with the pick.
  if (BoardHooks::IsTutorial && BoardHooks::IsTutorial() && BoardHooks::TutorialNext) BoardHooks::TutorialNext();
}

void UI_ThreeMatch::CashItemUse(Board* cell) {
  AbilityManager* ability = AbilityManager::Instance();
  if (!cell || !ability || SelectCashItem == CashItem::None) return;
  if (SelectCashItem == CashItem::Lightning && (!cell->m_item || cell->m_item->m_Color == ColorType::None)) return;
  m_cashScene = StartCoroutine(C0_CashItemUse(cell, SelectCashItem));
  CashItemUseApply();
}

void UI_ThreeMatch::CashItemUseApply() {
  // Bomb gives k = 1, so a count of 3 becomes 2; None gives -1 and spends nothing.
  const int k = static_cast<int>(SelectCashItem);
  if (k < 0) return;
  SetBoosterCount(k, BoosterCount(k) - 1);
  CashItemSelect(CashItem::None);
}

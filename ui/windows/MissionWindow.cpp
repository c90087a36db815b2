#include "ui/windows/MissionWindow.h"

#include <string>

#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "services/AdManager.h"
#include "frame/Stage.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/widgets/UIGrid.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/hud/GoalItem.h"
#include "ui/windows/CloseAnimations.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr float kAutoCloseSeconds = 3.f;

}  // namespace

void MissionWindow::Awake() {}

void MissionWindow::OnInit() {
  started_ = false;
  closing_ = false;
  m_isReward = false;
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(42));
  if (host::UILabel* l = m_missionTxt.get()) l->SetText(WindowLook::Text(43));
  if (host::UILabel* l = m_adTxt.get()) l->SetText(WindowLook::Text(290));
  if (host::UILabel* l = m_adButtxt.get()) l->SetText(WindowLook::Text(291));
}

void MissionWindow::OnEnable() {
  BackBaseWindow::OnEnable();
  closing_ = false;
  if (autoClose_.IsRunning()) StopCoroutine(autoClose_);
  autoClose_ = StartCoroutine(co_Click_MissionPop());
}

host::Routine MissionWindow::co_Click_MissionPop() {
  co_await host::Seconds(kAutoCloseSeconds);
  ClosePop();
}

void MissionWindow::ClosePop() {
  // The timer, a tap and the back key may all ask; the close animation runs once.
  if (closing_) return;
  closing_ = true;
  auto* banner = GetComponent<Banner>();
  if (banner && banner->ani()) {
    Close();
    return;
  }
  // Without its animation nothing would raise the end event: finish the close here.
  Close();
  Mission_Pop();
}

void MissionWindow::MissioninfoSetting(const Stage& stage) {
  for (const auto& slot : m_mission) WindowManager::SetActive(slot ? slot->gameObject() : nullptr, false);
  if (stage.missionInfo.empty()) {
    host::Log::Error("미션이 세팅되어 있지 않습니다.!");
    return;
  }
  for (std::size_t i = 0; i < stage.missionInfo.size() && i < m_mission.size(); ++i) {
    host::UISprite* slot = m_mission[i].get();
    if (!slot) continue;
    WindowManager::SetActive(slot->gameObject(), true);
    slot->SetSpriteName(std::string(GoalItem::GetMissionSpriteName(stage.missionInfo[i].kind)));
    if (auto* count = slot->gameObject()->GetComponentInChildren<host::UILabel>())
      count->SetText(std::to_string(stage.missionInfo[i].count));
  }
  if (host::UIGrid* grid = m_missionGrid.get()) grid->Reposition();
  const AdManager* ads = AdManager::Instance();
  WindowManager::SetActive(m_adObject.get(), ads && ads->IsAdRewardedReady());
}

void MissionWindow::AdView() {
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsAdRewardedReady()) {
    ClosePop();
    return;
  }
  if (autoClose_.IsRunning()) StopCoroutine(autoClose_);
  m_isReward = false;
  host::Ref<MissionWindow> self(this);
  ads->ShowRewardedVideo("InGame", [self] {
    MissionWindow* w = self.get();
    if (!w) return;
    // Marked first: without a close animation the close ends (and play starts) at once.
    w->m_isReward = true;
    w->ClosePop();
  });
}

void MissionWindow::Click_MissionPop() { ClosePop(); }

void MissionWindow::BackButtonClick() { ClosePop(); }

void MissionWindow::OnAnimationEvent(std::string_view name) {
  if (name == "Mission_Pop") Mission_Pop();
}

void MissionWindow::Mission_Pop() {
  // The banner's end: the window hides through its close handlers.
  if (auto* banner = GetComponent<Banner>()) banner->EndAni(banner->flag());
  // Once per opening: a stray second end event starts nothing.
  if (started_) return;
  started_ = true;
  MissionManager* goals = MissionManager::Instance();
  if (m_isReward && goals) {
    // The moves are added (and shown) before play starts.
    goals->MoveAddCnt(MissionManager::MoveAddType::Continue, kAdMoves, [] {
      if (MatchManager* match = MatchManager::Instance()) match->MissionPopupClosed();
    });
    return;
  }
  if (MatchManager* match = MatchManager::Instance()) match->MissionPopupClosed();
}

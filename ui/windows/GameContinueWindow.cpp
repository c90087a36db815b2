#include "ui/windows/GameContinueWindow.h"

#include <string>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/widgets/UILabel.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void GameContinueWindow::Awake() {}

namespace {

constexpr int kFreeUpTo = 20;

// "1,234" for 1234 (the price and gold labels).
std::string N0(int v) {
  std::string digits = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return v < 0 ? "-" + digits : digits;
}

bool AdReady() {
  const AdManager* ads = AdManager::Instance();
  return ads && ads->IsAdRewardedReady();
}

int StageNumber() {
  const MatchManager* match = MatchManager::Instance();
  return match ? match->m_StageIndex : 0;
}

void Show(const host::Ref<host::GameObject>& go, bool on) {
  if (host::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

int GameContinueWindow::NeedGold(int failCnt) {
  const int row = failCnt == 1 ? 1 : failCnt == 2 ? 2 : 3;
  const auto& rows = TableDataManager::Instance()->m_buyprice;
  return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].buyprice : 0;
}

void GameContinueWindow::SetUI(int continueType, int failCnt) {
  m_continueType = continueType;
  m_failCnt = failCnt;
  continueGold = NeedGold(failCnt);
  MatchManager* match = MatchManager::Instance();
  const GameManager* game = GameManager::Instance();
  const int gold = game ? game->m_GameData.MyGold : 0;
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(39) + " " + (match ? match->GetStageText() : ""));
  if (host::UILabel* l = m_continueGoldLabel.get()) l->SetText(N0(continueGold));
  if (host::UILabel* l = m_nowgold.get()) l->SetText(N0(gold));
  if (host::UILabel* l = m_Endgame.get()) l->SetText(WindowLook::Text(45));
  if (host::UILabel* l = m_keepPlay.get()) l->SetText(WindowLook::Text(38));
  Show(m_continuGold, false);
  for (std::size_t k = 0; k < m_continueList.size(); ++k)
    if (m_continueList[k]) m_continueList[k]->SetActive(static_cast<int>(k) == continueType);
  Show(m_freeContinue, true);
  host::GameObject* nowGroup = m_nowgold ? m_nowgold->transform().parent()->gameObject() : nullptr;
  bool gold_ = true, ad = false, now = false;
  if (StageNumber() <= kFreeUpTo) {
    if (host::UILabel* l = m_continueGoldLabel.get()) l->SetText("FREE");
  } else if (failCnt == 1 && AdReady()) {
    gold_ = false, ad = true;
  } else {
    now = true;
  }
  Show(m_continuGold, gold_);
  Show(m_freeContinue, ad);
  if (nowGroup) nowGroup->SetActive(now);
  if (host::UILabel* l = m_infoTxt.get()) l->SetText(WindowLook::Text(continueType <= 2 ? 44 : 47));
}

void GameContinueWindow::Click_Continue() {
  MatchHooks::Sound("play_click", 0.6f);
  MatchHooks::Sound("buy", 0.6f);
  const auto type = static_cast<GameContinueType>(m_continueType);
  if (StageNumber() <= kFreeUpTo) {
    Close();
    if (MissionManager* goals = MissionManager::Instance()) goals->ContinueBonus(type);
  } else if (m_failCnt == 1 && AdReady()) {
    host::Ref<GameContinueWindow> self(this);
    AdManager::Instance()->ShowRewardedVideo("Continue", [self, type] {
      if (GameContinueWindow* w = self.get()) w->Close();
      if (MissionManager* goals = MissionManager::Instance()) goals->ContinueBonus(type);
    });
  } else {
    continugoldchk();
  }
}

void GameContinueWindow::continugoldchk() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  GameData& data = game->m_GameData;
  if (data.MyGold < continueGold) {
    if (WindowManager* m = WindowManager::Instance()) m->Open(WindowIds::shop_window);
    return;
  }
  data.MyGold -= continueGold;
  SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
  Close();
  if (MissionManager* goals = MissionManager::Instance())
    goals->ContinueBonus(static_cast<GameContinueType>(m_continueType));
  if (FirebaseManager* fb = FirebaseManager::Instance()) fb->LogEvent_UseGold(StageNumber(), continueGold);
}

void GameContinueWindow::Click_EndGame() {
  MatchHooks::Sound("button_click", 0.6f);
  MatchHooks::Sound("buy", 0.6f);
  EndGameClick();
}

void GameContinueWindow::EndGameClick() {
  Close();
  if (WindowManager* m = WindowManager::Instance()) m->Open(WindowIds::game_over_window);
}

void GameContinueWindow::BackButtonClick() { EndGameClick(); }

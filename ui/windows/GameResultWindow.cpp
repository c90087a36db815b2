#include "ui/windows/GameResultWindow.h"

#include <algorithm>
#include <string>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "effects/fx/Bezier.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/clients/Analytics.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Sequence.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/widgets/UILabel.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "ui/map/BankIcon.h"
#include "ui/map/CollecteIcon.h"
#include "ui/map/StageItem.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/windows/ResultStarAni.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void GameResultWindow::Awake() {}

int GameResultWindow::StarCount(long long score, long long star2, long long star3) {
  // The first threshold is never read: a clear earns at least one star.
  int stars = 1;
  const bool two = score >= star2;
  if (two) stars = 2;
  if (score >= star3) stars = two ? 3 : 2;
  return stars;
}

namespace {

bool AdsFree() {
  const GameManager* game = GameManager::Instance();
  return game && game->m_GameData.AdsFreeChk;
}

int NowPlayStage() {
  const StageItemManager* map = StageItemManager::Instance();
  return map ? map->nowplaystage : 0;
}

}  // namespace

void GameResultWindow::OnEnable() {
  BackBaseWindow::OnEnable();
  StartCoroutine(ResultStarAni());
}

void GameResultWindow::OnDisable() {
  BackBaseWindow::OnDisable();
  if (nowgold <= 0) return;
  const MatchManager* match = MatchManager::Instance();
  if (FirebaseManager* fb = FirebaseManager::Instance())
    fb->LogEvent_AdLocation(match ? match->m_StageIndex : 0, "AdditionalCoin_Validate", "");
}

void GameResultWindow::OnInit() {
  m_nextLevelClick = false;
  m_totalRewardGold = 0;
  m_nowCnt = 0;
  nowgold = 0;
  addgold = 0;
  WindowManager::SetActive(m_restart.get(), false);
  WindowManager::SetActive(m_nextLevel.get(), false);
  WindowManager::SetActive(m_adObj.get(), false);
  WindowManager::SetActive(m_adCoverObj.get(), false);
  for (host::GameObject* stamp : m_resultStamps) stamp->SetActive(false);
  for (host::GameObject* coin : BankCoin) coin->SetActive(false);
  for (StarBurst* burst : m_effectStar) burst->Stop();
  WindowManager::SetActive(m_adfreeBtn.get(), !AdsFree());
  if (BankIcon* bank = m_BankIcon.get()) bank->BankEnable();
  if (AdManager* ads = AdManager::Instance()) ads->Banner_Top_Hide();
  if (const GameManager* g = GameManager::Instance())
    if (host::UILabel* l = m_nowGold.get()) l->SetText(std::to_string(g->m_GameData.MyGold));
  if (host::UILabel* l = m_rewardGold.get()) l->SetText("+0");
  StageItemManager* map = StageItemManager::Instance();
  MatchManager* match = MatchManager::Instance();
  GameManager* game = GameManager::Instance();
  if (host::UILabel* l = m_titleTxt.get()) l->SetText("Level " + std::to_string((map ? map->nowplaystage : 0) + 1));
  if (host::UILabel* l = m_nextLabel.get()) l->SetText(WindowLook::Text(602));
  if (!match || !game) return;

  // The stage's record, the stars of this score, the new bests saved.
  const int stage = match->m_StageIndex;
  StageSaveData record = game->m_GameData.SSD_GetData(stage);
  m_bestScore = record.BestScore;
  match->IsTapToSkip = false;
  m_nowScore = match->GameScore;
  m_beforeStarCnt = record.BestStartCnt;
  m_starCnt = StarCount(m_nowScore, match->m_CSD.scoreStar2, match->m_CSD.scoreStar3);
  if (host::UILabel* l = m_myScore.get()) l->SetText(WindowLook::Text(57) + std::to_string(m_nowScore));
  record.BestScore = std::max(m_nowScore, m_bestScore);
  record.BestStartCnt = std::max(m_starCnt, m_beforeStarCnt);
  game->m_GameData.SSD_Save(stage, record);
  game->m_GameData.SetBestStarCount(stage, record.BestStartCnt);
  SecurityPlayerPrefs::Save();
  m_bestStarCnt = record.BestStartCnt;
  isFirstPlay = record.TotalClearCnt == 1;
  if (m_nowScore > game->m_GameData.MyBestScore) game->GPGS_LeaderBoardUpdate(0, m_nowScore);
  rewardachive();
  StageClearMilestone(stage);
  NextStageSetting();
  SettingAdjustEvent();
}

void GameResultWindow::StageClearMilestone(int stage) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  GameData& data = game->m_GameData;
  if (data.stageClearFirebaseValue != stage || stage > 100) return;
  data.stageClearFirebaseValue += 50;
  host::Log::Info("stageClearFirebaseValue " + std::to_string(data.stageClearFirebaseValue));
  SecurityPlayerPrefs::SetInt("stageClearFirebaseValue", data.stageClearFirebaseValue);
  if (FirebaseManager* fb = FirebaseManager::Instance()) fb->LogEvent_StageClear(stage);
}

void GameResultWindow::SettingAdjustEvent() {
  const StageItemManager* map = StageItemManager::Instance();
  GameManager* game = GameManager::Instance();
  if (!map || !game) return;
  host::Log::Info("currentstage " + std::to_string(map->CurrentStage));
  if (map->CurrentStage != 500 || game->m_GameData.is500EventStage) return;
  game->m_GameData.is500EventStage = true;
  SecurityPlayerPrefs::SetBool("isEventStage", true);
  host::Analytics::TrackEvent(kStage500Token);
}

int GameResultWindow::GetBackCoint(int star) {
  switch (star) {
    case 1: return 30;
    case 2: return 120;
    case 3: return 150;
    default: return 0;
  }
}

void GameResultWindow::rewardachive() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  GameData& data = game->m_GameData;
  // Only stars above the old best pay: rows 7, 8, 9 of the price table are stars 1, 2, 3.
  const auto price = [](int row) {
    const auto& rows = TableDataManager::Instance()->m_buyprice;
    return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].buyprice : 0;
  };
  m_rewardStarList = {};
  for (int star = std::max(0, m_beforeStarCnt); star < 3; ++star) m_rewardStarList[static_cast<std::size_t>(star)] = price(7 + star);
  for (int i = 0; i < m_starCnt && i < 3; ++i) m_totalRewardGold += m_rewardStarList[static_cast<std::size_t>(i)];
  data.MyGold += m_totalRewardGold;
  SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
  if (StageItemManager* map = StageItemManager::Instance()) map->rewardstar = m_bestStarCnt;
  if (m_beforeStarCnt >= m_starCnt) return;
  const int gained = m_starCnt - m_beforeStarCnt;
  data.MyStar += gained;
  data.MyCollectStar += gained;
  if (isFirstPlay) {
    int bank = data.MyBank;
    for (int star = m_beforeStarCnt + 1; star <= m_starCnt; ++star) bank += GetBackCoint(star);
    data.MyBank = std::min(bank, kBankMax);
    SecurityPlayerPrefs::SetInt("MyBank", data.MyBank);
  }
  SecurityPlayerPrefs::SetInt("MyStar", data.MyStar);
  SecurityPlayerPrefs::SetInt("MyCollectStar", data.MyCollectStar);
  game->GPGS_AchivenmentCompare(2, data.MyStar);
  game->GPGS_LeaderBoardUpdate(3, data.MyStar);
  if (CollecteIcon* icon = m_CollecteIcon.get()) icon->CollectObjAnimation();
}

void GameResultWindow::OnClickColloctObj() {
  // Opens the box only when full; its closing refreshes the icon.
  if (CollecteIcon* icon = m_CollecteIcon.get()) icon->OnClick();
}

void GameResultWindow::OnClickADFreeButton() {
  WindowManager* windows = WindowManager::Instance();
  BaseWindow* offer = windows ? windows->Open(WindowIds::ad_free_window) : nullptr;
  if (!offer) return;
  const host::Ref<GameResultWindow> self(this);
  offer->CloseCall = [self] {
    if (self) WindowManager::SetActive(self->m_adfreeBtn.get(), !AdsFree());
  };
}

void GameResultWindow::OnClickBankButton() {
  WindowManager* windows = WindowManager::Instance();
  const GameManager* game = GameManager::Instance();
  if (!windows || !game || !windows->Open(WindowIds::bank_shop_window)) return;
  // Counted from the gold shown before the purchase: the label shows gold, not the bank.
  const int before = game->m_GameData.MyGold;
  const host::Ref<GameResultWindow> self(this);
  ShopWindow::AddBuySuccess([self, before] {
    GameResultWindow* w = self.get();
    const GameManager* g = GameManager::Instance();
    if (!w || !g || !w->gameObject()->activeInHierarchy()) return;
    w->StartCoroutine(Count(g->m_GameData.MyGold, static_cast<float>(before), 0.5f, w->m_nowGold, ""));
  });
}

void GameResultWindow::NextStageSetting() {
  StageItemManager* map = StageItemManager::Instance();
  if (!map || map->nowplaystage != map->TotalnowStage) return;
  map->IsNewStageClear = true;
  if (GameManager* game = GameManager::Instance()) {
    game->GPGS_LeaderBoardUpdate(2, map->nowplaystage + 1);
    game->GPGS_AchivenmentCompare(0, map->TotalnowStage + 1);
  }
  if (map->TotalnowStage != map->LastStage) SecurityPlayerPrefs::SetInt("CurrentStage", map->CurrentStage + 1);
}

host::Routine GameResultWindow::ResultStarAni() {
  co_await host::Seconds(0.8f);
  ShowStamp(m_nowCnt);
}

void GameResultWindow::ShowStamp(int index) {
  if (index < 0 || index >= 3) return;
  addgold = m_rewardStarList[static_cast<std::size_t>(index)];
  if (isFirstPlay) StartCoroutine(BankCollet(index));
  ++m_nowCnt;
  if (index < static_cast<int>(m_resultStamps.size())) m_resultStamps[static_cast<std::size_t>(index)]->SetActive(true);
}

host::Routine GameResultWindow::BankCollet(int index) {
  if (index < 0 || index >= static_cast<int>(BankCoin.size())) co_return;
  host::GameObject* coin = BankCoin[static_cast<std::size_t>(index)];
  host::Ref<BankIcon> bank = m_BankIcon;
  const host::Vector3 from = coin->transform().position();
  const host::Vector3 to = bank ? bank->transform().position() + host::Vector3{0.1f, 0.1f, 0} : from;
  const host::Vector3 middle{0.5f, (from.y + to.y) * 0.5f, 0.1f};
  float speed = 0.015f;
  float delta = 0;
  coin->transform().SetLocalEulerAngles({});
  host::DOScale(coin->transform(), 1.5f, 0.2f)->SetLoops(2, host::LoopType::Yoyo)->SetTarget(coin);
  co_await host::Seconds(0.2f);
  coin->SetActive(true);
  for (;;) {
    speed += host::Time::deltaTime() * 0.01f;
    delta += speed;
    coin->transform().SetLocalEulerAngles({0, 0, delta * 360});
    coin->transform().SetPosition(Bezier::Bezier2(from, middle, to, delta));
    if (delta > 1) break;
    co_await host::NextFrame();
  }
  auto landed = [bank, coin = host::Ref<host::GameObject>(coin)] {
    if (BankIcon* b = bank.get()) b->BankEnable();
    MatchHooks::Sound("coin", 0.6f);
    if (host::GameObject* c = coin.get()) {
      c->SetActive(false);
      c->transform().SetLocalPosition({});
    }
  };
  host::GameObject* root = bank && bank->BankRoot ? bank->BankRoot.get() : nullptr;
  if (!root) {
    landed();
    co_return;
  }
  host::TweenEngine::KillTarget(root);
  host::Sequence::Create()
      ->Append(host::DOScale(root->transform(), 1.2f, 0.1f))
      ->Append(host::DOScale(root->transform(), 1.f, 0.05f))
      ->OnComplete(landed)
      ->SetTarget(root);
}

void GameResultWindow::ResultStarNext() {
  if (m_nowCnt < m_starCnt) ShowStamp(m_nowCnt);
}

void GameResultWindow::RewardGoldSetting() { StartCoroutine(rewardgoldani()); }

host::Routine GameResultWindow::rewardgoldani() {
  nowgold += addgold;
  const GameManager* game = GameManager::Instance();
  const int gold = game ? game->m_GameData.MyGold : 0;
  const float start = static_cast<float>(gold - addgold);
  co_await host::Seconds(0.2f);
  if (host::UILabel* l = m_rewardGold.get()) l->SetText("+" + std::to_string(m_totalRewardGold));
  if (m_starCnt != m_nowCnt) co_return;
  co_await host::Seconds(0.2f);
  StartCoroutine(Count(gold, start, 0.5f, m_nowGold, ""));
}

host::Routine GameResultWindow::Count(int target, float current, float duration, host::Ref<host::UILabel> label,
                                      std::string prefix) {
  const float rate = (static_cast<float>(target) - current) / duration;
  while (current < static_cast<float>(target)) {
    current += rate * host::Time::deltaTime();
    if (current >= static_cast<float>(target)) break;
    if (host::UILabel* l = label.get()) l->SetText(prefix + std::to_string(static_cast<int>(current)));
    co_await host::NextFrame();
  }
  if (host::UILabel* l = label.get()) l->SetText(prefix + std::to_string(target));
}

void GameResultWindow::starEffect() {
  if (m_nowCnt <= 0) return;
  if (m_nowCnt - 1 < static_cast<int>(m_effectStar.size()))
    m_effectStar[static_cast<std::size_t>(m_nowCnt - 1)]->Play();
  MatchHooks::Sound("star" + std::to_string(m_nowCnt), 0.6f);
  transform().SetLocalScale({1.05f, 1.05f, 1.05f});
  host::DOScale(transform(), 1.f, 0.1f);
  if (m_starCnt == m_nowCnt) {
    StartCoroutine(ButtonDiaplay());
    if (GameManager* game = GameManager::Instance()) game->GPGS_AchivenmentCompare(4, m_nowScore);
  }
  if (host::GameObject* root = m_Root.get())
    host::DOScale(root->transform(), 0.9f, 0.03f)->SetLoops(2, host::LoopType::Yoyo);
}

host::Routine GameResultWindow::ButtonDiaplay() {
  if (AdsFree() || NowPlayStage() < 10) {
    co_await host::Seconds(0.3f);
    ButtonShow();
  } else {
    co_await host::Seconds(1.f);
    host::Ref<GameResultWindow> self(this);
    auto show = [self] {
      if (GameResultWindow* w = self.get()) w->ButtonShow();
    };
    if (AdManager* ads = AdManager::Instance()) {
      ads->ShowInterstitial(show, false);
    } else {
      show();
    }
  }
  co_await host::Seconds(0.6f);
}

void GameResultWindow::ButtonShow() {
  WindowManager::SetActive(m_restart.get(), true);
  WindowManager::SetActive(m_nextLevel.get(), true);
  const AdManager* ads = AdManager::Instance();
  host::GameObject* offer = m_adObj.get();
  const bool offered = offer && ads && ads->IsAdRewardedReady() && m_totalRewardGold > 0;
  if (host::GameObject* next = m_nextLevel.get()) {
    const host::Vector3 at = next->transform().localPosition();
    next->transform().SetLocalPosition({offered ? kNextAside : 0.f, at.y, at.z});
  }
  if (!offered) return;
  offer->SetActive(true);
  host::TweenEngine::KillTarget(offer);
  offer->transform().SetLocalScale(host::Vector3::one());
  host::DOScale(offer->transform(), 1.08f, 0.5f)->SetLoops(-1, host::LoopType::Yoyo)->SetTarget(offer);
}

void GameResultWindow::NativeClose() {
  // The cover takes any further press: the offer is good once.
  if (host::GameObject* cover = m_adCoverObj.get()) {
    if (cover->activeSelf()) return;
    cover->SetActive(true);
  }
  if (host::GameObject* button = m_adObj.get()) host::TweenEngine::KillTarget(button);
  MatchHooks::Sound("coin", 0.6f);
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  host::Ref<GameResultWindow> self(this);
  ads->ShowRewardedVideo("AdditionalCoin", [self] {
    GameResultWindow* w = self.get();
    GameManager* game = GameManager::Instance();
    if (!w || !game) return;
    w->nowgold = kAdditionalGold;
    w->addgold = 0;
    game->m_GameData.MyGold += kAdditionalGold;
    SecurityPlayerPrefs::SetInt("MyGold", game->m_GameData.MyGold);
    // Counted up from the gold before the ad.
    w->StartCoroutine(Count(game->m_GameData.MyGold, static_cast<float>(game->m_GameData.MyGold - kAdditionalGold),
                            0.5f, w->m_nowGold, ""));
    if (host::UILabel* l = w->m_nowGold.get())
      host::DOScale(l->transform(), 1.5f, 0.2f)->SetLoops(2, host::LoopType::Yoyo);
  });
}

void GameResultWindow::restartclick() {
  CloseCall = [] {
    if (MatchManager* match = MatchManager::Instance()) match->StartGame(match->m_StageIndex);
  };
  Close();
  MatchHooks::Sound("play_click", 0.6f);
}

void GameResultWindow::nextlevelclick() {
  CloseCall = [] {
    GameManager* game = GameManager::Instance();
    if (game && game->GetGameState() == GAMESTATE::ThreeMatch)
      if (MatchManager* match = MatchManager::Instance()) match->EndGame();
    StageItemManager* map = StageItemManager::Instance();
    if (!map || !game) return;
    host::Log::Info("nowplaystage " + std::to_string(map->nowplaystage) + " TotalnowStage " +
                    std::to_string(map->TotalnowStage));
    if (map->TotalnowStage == map->nowplaystage + 1) {
      game->SetGameState(GAMESTATE::ThreeMatch);
      game->GameStart(map->TotalnowStage + 1);
    }
  };
  if (m_nextLevelClick) return;
  m_nextLevelClick = true;
  MatchHooks::Sound("play_click", 0.6f);
  // Set before the close action ends the match: the map then skips its popups and walks at once.
  StageItem::isNextPlayButtonClick = true;
  UI_WorldMap::isNextLevel = true;
  Close();
}

void GameResultWindow::PlayExit() {
  host::Ref<GameResultWindow> self(this);
  auto leave = [self] {
    GameResultWindow* w = self.get();
    if (!w) return;
    w->CloseCall = [] {
      GameManager* game = GameManager::Instance();
      if (game && game->GetGameState() == GAMESTATE::ThreeMatch)
        if (MatchManager* match = MatchManager::Instance()) match->EndGame();
    };
    StageItem::isNextPlayButtonClick = false;
    w->Close();
  };
  AdManager* ads = AdManager::Instance();
  if (AdsFree() || NowPlayStage() < 10 || !ads) {
    leave();
  } else {
    // The ad reports its end at once when it is skipped or there is none.
    ads->ShowInterstitial(leave, false);
  }
}

void GameResultWindow::BackButtonClick() { PlayExit(); }

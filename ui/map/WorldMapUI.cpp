#include "ui/map/WorldMapUI.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableRows.h"
#include "host/core/GameObject.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/map/BankIcon.h"
#include "ui/map/CollecteIcon.h"
#include "ui/map/FreeCoins.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/ButtonAniManager.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr host::Color kReady{1, 1, 1, 1};
constexpr host::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Paint(host::UISprite* sprite, const host::Color& c) {
  if (!sprite) return;
  sprite->SetColor(c);
  if (auto* button = sprite->GetComponent<host::UIButton>()) button->SetDefaultColor(c);
}

}  // namespace

void WorldMapUI::WorldmapStart() {
  if (StageItemManager* map = StageItemManager::Instance()) map->StageSartSetting(map->rewardstar);
}

void WorldMapUI::RefreshScreen() {
  if (!GameManager::Instance()) return;
  if (CollecteIcon* collect = collecteIcon.get()) collect->CollectObjAnimation();
  if (BankIcon* bank = bankIcon.get()) bank->BankEnable();
  GoldRefresh();
  StarReFresh();
}

void WorldMapUI::GoldRefresh() {
  const GameManager* game = GameManager::Instance();
  if (!game || m_countUp.running()) return;
  if (host::UILabel* gold = m_goldLabel.get()) gold->SetText(GoldCountUp::N0(game->m_GameData.MyGold));
}

void WorldMapUI::StarReFresh() {
  const GameManager* game = GameManager::Instance();
  if (!game) return;
  if (host::UILabel* stars = m_starLabel.get()) stars->SetText(GoldCountUp::N0(game->m_GameData.MyStar));
}

void WorldMapUI::RefreshSuperSale(bool bCheck) {
  host::UISprite* icon = supersaleicon.get();
  if (!icon || icon->gameObject()->activeSelf() == bCheck) return;
  icon->gameObject()->SetActive(bCheck);
  if (ButtonAniManager* ani = supersaleAnimation.get()) ani->Setspecial_ani(bCheck);
}

void WorldMapUI::Start() {
  coolToken_ = TimeManager::SubscribeAdRewardCoolUpdate(
      [self = host::Ref<WorldMapUI>(this)](bool running, TimeManager::TimeSpan left) {
        if (WorldMapUI* me = self.get()) me->CoolUpdate(running, left);
      });
}

void WorldMapUI::OnDestroy() {
  if (coolToken_) TimeManager::UnsubscribeAdRewardCoolUpdate(coolToken_);
  coolToken_ = 0;
}

void WorldMapUI::OnEnable() {
  RefreshScreen();
  FreeCoinSetting();
  StartCoroutine([this]() -> host::Routine {
    co_await host::Until([] { return AdManager::Instance()->IsAdRewardedReady(); });
    FreeCoinSetting();
  });
}

void WorldMapUI::FreeCoinSetting() {
  const TimeManager* clock = TimeManager::Instance();
  if (!clock) return;
  host::UILabel* timer = freecointime.get();
  if (clock->IsAdRewardCoolTime()) {
    Paint(freecoin.get(), kGrey);
    if (timer) timer->gameObject()->SetActive(true);
    return;
  }
  const bool ready = AdManager::Instance()->IsAdRewardedReady();
  Paint(freecoin.get(), ready ? kReady : kGrey);
  if (timer) timer->gameObject()->SetActive(false);
  Pulse(ready);
}

// The free-coin button beats gently while an ad waits for it.
void WorldMapUI::Pulse(bool on) {
  host::UISprite* button = freecoin.get();
  if (!button) return;
  host::GameObject* o = button->gameObject();
  if (on && !host::TweenEngine::IsTweening(o)) {
    host::DOScale(button->transform(), 1.08f, 0.5f)->SetLoops(-1, host::LoopType::Yoyo);
  } else if (!on) {
    host::TweenEngine::KillTarget(o);
    button->transform().SetLocalScale({1, 1, 1});
  }
}

void WorldMapUI::CoolUpdate(bool running, TimeManager::TimeSpan remaining) {
  if (running) {
    if (!m_CoinSetting) {
      FreeCoinSetting();
      m_CoinSetting = true;
    }
    freecointimedisplay(FreeCoins::TimerText(remaining));
  } else if (m_CoinSetting) {
    FreeCoinSetting();
    m_CoinSetting = false;
  }
}

void WorldMapUI::freecointimedisplay(const std::string& text) {
  if (host::UILabel* t = freecointime.get()) t->SetText(text);
}

void WorldMapUI::freecoinclick() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->IsTouch()) return;
  const host::Ref<WorldMapUI> self(this);
  FreeCoins::Offer([self] {
    if (WorldMapUI* me = self.get()) me->StartCoroutine(me->ShowAdLater());
  });
}

host::Routine WorldMapUI::ShowAdLater() {
  co_await host::NextFrame();
  co_await host::NextFrame();
  const host::Ref<WorldMapUI> self(this);
  AdManager::Instance()->ShowRewardedVideo("WorldMap", [self] {
    if (WorldMapUI* me = self.get()) me->Reward();
  });
}

void WorldMapUI::Reward() {
  if (TimeManager* clock = TimeManager::Instance()) clock->SetAdRewardCoolTime();
  Pulse(false);
  Paint(freecoin.get(), kGrey);
  if (host::UILabel* t = freecointime.get()) t->gameObject()->SetActive(true);
  const FreeReward* row = FreeCoins::CurrentRow();
  if (!row) return;
  if (row->type == 1)
    FreeCoins::GrantBooster(*row);
  else
    GoldSetting(row->reward);
}

void WorldMapUI::goldplusclick() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->IsTouch()) return;
  SoundManager::Instance()->PlayEffect("button_click", false, 0.6f);
  if (WindowManager* windows = WindowManager::Instance()) windows->Open(WindowIds::shop_window);
  if (host::UISprite* plus = goldplus.get()) {
    host::TweenEngine::KillTarget(plus->gameObject());
    plus->transform().SetLocalScale({1.2f, 1.2f, 1});
    host::DOScale(plus->transform(), 1.f, 0.2f);
  }
}

void WorldMapUI::MissionIconClick() {
  const GameManager* game = GameManager::Instance();
  if (game && game->IsTouch()) SoundManager::Instance()->PlayEffect("button_click", false, 0.6f);
}

void WorldMapUI::SetMoveButton(bool toFirst) {
  host::UISprite* button = mytruckpostion.get();
  if (!button) return;
  button->SetSpriteName(toFirst ? "icon_position" : "icon_position2");
  button->gameObject()->SetActive(true);
}

void WorldMapUI::GoldSetting(int gold) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  m_countUp.nowMoney = game->m_GameData.MyGold;
  m_countUp.addmoney = gold;
  game->m_GameData.MyGold += gold;
  SecurityPlayerPrefs::SetInt("MyGold", game->m_GameData.MyGold);
  if (game->GetGameState() != GAMESTATE::WorldMap) return;
  game->SetIsTouch(false);
  host::UISprite* flying = dailyrewardgold.get();
  // A flight that cannot run (no picture, or the heads-up hidden) would never end: count at once.
  if (!flying || !gameObject()->activeInHierarchy()) {
    AddMyGold();
    return;
  }
  // Shown again, its clip starts from the top and ends in AddMyGold.
  flying->gameObject()->SetActive(false);
  flying->gameObject()->SetActive(true);
}

void WorldMapUI::AddMyGold() {
  const GameManager* game = GameManager::Instance();
  if (!game) return;
  if (host::UISprite* flying = dailyrewardgold.get()) flying->gameObject()->SetActive(false);
  m_countUp.Start(m_goldLabel.get(), game->m_GameData.MyGold, m_countUp.addmoney);
}

void WorldMapUI::Update() {
  if (!m_countUp.running()) return;
  if (!m_countUp.Tick())
    if (GameManager* game = GameManager::Instance()) game->SetIsTouch(true);
}

void WorldMapUI::AddGold(GameData& data, int gold) {
  data.MyGold += gold;
  SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
  SecurityPlayerPrefs::Save();
}

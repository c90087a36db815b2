#include "ui/map/AdReward.h"

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableRows.h"
#include "host/core/GameObject.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "ui/map/FreeCoins.h"
#include "ui/windows/GameResultWindow.h"

namespace {

constexpr host::Color kReady{1, 1, 1, 1};
constexpr host::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Paint(host::UISprite* sprite, const host::Color& c) {
  if (!sprite) return;
  sprite->SetColor(c);
  if (auto* button = sprite->GetComponent<host::UIButton>()) button->SetDefaultColor(c);
}

void Show(const host::Ref<host::GameObject>& o, bool show) {
  if (host::GameObject* g = o.get()) g->SetActive(show);
}

host::Routine Counted(host::Routine count) {
  co_await std::move(count);
  if (GameManager* game = GameManager::Instance()) game->SetIsTouch(true);
}

}  // namespace

void AdReward::FreeCoinSetting() {
  const TimeManager* clock = TimeManager::Instance();
  if (clock && clock->GetAdRewardCoolTime().count() > 0) {
    Paint(freecoin.get(), kGrey);
    if (host::UILabel* t = freecointime.get()) t->gameObject()->SetActive(true);
    Show(freecoinCover, true);
    return;
  }
  Paint(freecoin.get(), AdManager::Instance()->IsAdRewardedReady() ? kReady : kGrey);
  if (host::UILabel* t = freecointime.get()) t->gameObject()->SetActive(false);
  Show(freecoinCover, false);
  AddMyGold();
}

void AdReward::OnEnable() {
  FreeCoinSetting();
  StartCoroutine([this]() -> host::Routine {
    co_await host::Until([] { return AdManager::Instance()->IsAdRewardedReady(); });
    FreeCoinSetting();
  });
  Unsubscribe();
  coolToken_ = TimeManager::SubscribeAdRewardCoolUpdate(
      [self = host::Ref<AdReward>(this)](bool running, TimeManager::TimeSpan left) {
        if (AdReward* me = self.get()) me->CoolUpdate(running, left);
      });
}

void AdReward::OnDisable() { Unsubscribe(); }
void AdReward::OnDestroy() { Unsubscribe(); }

void AdReward::Unsubscribe() {
  if (coolToken_) TimeManager::UnsubscribeAdRewardCoolUpdate(coolToken_);
  coolToken_ = 0;
}

void AdReward::CoolUpdate(bool running, TimeManager::TimeSpan remaining) {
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

void AdReward::freecointimedisplay(const std::string& text) {
  if (host::UILabel* t = freecointime.get()) t->SetText(text);
}

void AdReward::freecoinclick() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->IsTouch()) return;
  const host::Ref<AdReward> self(this);
  FreeCoins::Offer([self] {
    if (AdReward* me = self.get()) me->StartCoroutine(me->ShowAdLater());
  });
}

host::Routine AdReward::ShowAdLater() {
  co_await host::NextFrame();
  co_await host::NextFrame();
  const host::Ref<AdReward> self(this);
  AdManager::Instance()->ShowRewardedVideo(log, [self] {
    if (AdReward* me = self.get()) me->Reward();
  });
}

void AdReward::Reward() {
  if (TimeManager* clock = TimeManager::Instance()) clock->SetAdRewardCoolTime();
  Paint(freecoin.get(), kGrey);
  if (host::UILabel* t = freecointime.get()) t->gameObject()->SetActive(true);
  Show(freecoinCover, true);
  const FreeReward* row = FreeCoins::CurrentRow();
  if (!row) return;
  if (row->type == 1)
    FreeCoins::GrantBooster(*row);
  else
    GoldSetting(row->reward);
}

void AdReward::GoldSetting(int gold) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  nowMoney = game->m_GameData.MyGold;
  game->m_GameData.MyGold += gold;
  addmoney = gold;
  SecurityPlayerPrefs::SetInt("MyGold", game->m_GameData.MyGold);
  const GAMESTATE state = game->GetGameState();
  if (state == GAMESTATE::WorldMap)
    game->SetIsTouch(false);
  else if (state != GAMESTATE::ThreeMatch)
    return;
  AddMyGold();
}

void AdReward::AddMyGold() {
  const GameManager* game = GameManager::Instance();
  if (!game || !gameObject()->activeInHierarchy()) return;
  count_.Stop();
  const int gold = game->m_GameData.MyGold;
  count_ = StartCoroutine(Counted(GameResultWindow::Count(gold, static_cast<float>(gold - addmoney), kCountSeconds,
                                                          m_NowCoin, "")));
}

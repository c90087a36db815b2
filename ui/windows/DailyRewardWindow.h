#pragma once
// DailyRewardWindow: the reward of the day, granted as the window opens: gold (the row's `gold`
// while the newest open stage is at most 30, else its `reward`) or, past stage 30, one booster for
// a booster row. A rewarded ad repeats the same row once per opening. With an ad ready the window
// shows the base and the doubled reward side by side with the ad button; without, the plain take
// button, and it looks again every 0.5 s.
//
// After the ad's double the take button replaces the ad button. The day is recorded as taken when
// the base reward is granted and again on take, so a quit before take cannot grant it twice.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
class UISprite;
}  // namespace host

class DailyRewardWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title;
  host::Ref<host::UISprite> m_dailyRewardSpr, m_dailyRewardSpr2;
  host::Ref<host::UILabel> m_dailyRewardLabel, m_dailyRewardLabel2;
  host::Ref<host::GameObject> m_dailyReward, m_dailyReward2, AdButton, Button, Coin1, Coin2;
  int DailyRewardtype = 0;
  int DailyRewardcnt = 0;
  int itemtype = 0;
  int Rewardindex = 0;

  void OnInit() override;
  // Chooses a row (the ad call reuses the first one), grants it and shows it.
  void DailyRewardSetting(bool adreward);
  // Lays the window out by ad readiness; without an ad it looks again in 0.5 s.
  void CheckAd();
  void OnAdButtonClock();
  void BackButtonClick() override;
  void TakeClick() { BackButtonClick(); }
  void GoldSetting(int gold);
  void Awake() override {}

  bool adPaid() const { return adPaid_; }

 private:
  bool adPaid_ = false;
};

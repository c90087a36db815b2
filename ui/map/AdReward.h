#pragma once
// AdReward: a free-coin button that can sit in any screen or window: a rewarded ad (sent with its
// `log` place) for the current free-coin row, then the shared cool-down, during which the button is
// grey with its timer and cover shown. Gold it grants counts its own label up over 0.5 s.
//
// `addmoney` is shared by every such button and never reset, so a later refresh of a button's look
// counts the last reward into its label again, ending on the exact gold.

#include <cstdint>
#include <string>

#include "frame/TimeManager.h"
#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

namespace host {
class GameObject;
class UILabel;
class UISprite;
}  // namespace host

class AdReward : public host::Component {
 public:
  static constexpr float kCountSeconds = 0.5f;

  host::Ref<host::UISprite> freecoin;
  host::Ref<host::UILabel> freecointime, m_NowCoin;
  host::Ref<host::GameObject> freecoinCover;
  static inline int addmoney = 0;
  int nowMoney = 0;
  int movegab = 0;
  std::string log;
  bool m_CoinSetting = false;

  void FreeCoinSetting();
  void freecoinclick();
  void freecoinlistclick() {}
  void freecointimedisplay(const std::string& text);
  void GoldSetting(int gold);
  void AddMyGold();
  void CoolUpdate(bool running, TimeManager::TimeSpan remaining);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Reward();
  host::Routine ShowAdLater();
  void Unsubscribe();

  std::uint64_t coolToken_ = 0;
  host::RoutineHandle count_;
};

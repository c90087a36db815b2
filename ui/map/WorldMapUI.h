#pragma once
// WorldMapUI: the world map's heads-up display: gold and star labels ("N0"), the "+" to the gold
// shop, the free-coin button with its rewarded ad and cool-down timer, the super-sale icon, the
// collect-star and coin-bank icons, and the count-up of gold that other parts add (GoldSetting).
//
// Gold added on the map is stored at once; touches stay blocked while the flying gold flies and
// the label counts up (its clip's end event calls AddMyGold). In play it is only stored.

#include <cstdint>

#include "frame/TimeManager.h"
#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "ui/windows/GoldCountUp.h"

namespace host {
class UILabel;
class UISprite;
}  // namespace host
class BankIcon;
class ButtonAniManager;
class CollecteIcon;
class GameData;

class WorldMapUI : public host::Component {
 public:
  static WorldMapUI* Instance() { return instance.get(); }

  // Set with the scene.
  host::Ref<host::UILabel> m_goldLabel;
  host::Ref<host::UILabel> m_starLabel;
  host::Ref<BankIcon> bankIcon;
  host::Ref<CollecteIcon> collecteIcon;
  host::Ref<host::UISprite> dailyrewardgold, goldplus, supersaleicon, freecoin, mytruckpostion;
  host::Ref<host::UILabel> freecointime;
  host::Ref<ButtonAniManager> supersaleAnimation;
  bool m_CoinSetting = false;

  // The star reveal of the stage just played (StageItemManager::StageSartSetting with rewardstar).
  void WorldmapStart();
  // The icons and the labels from the saved progress.
  void RefreshScreen();
  // Adds gold to MyGold and saves it, without a map to show it.
  static void AddGold(GameData& data, int gold);
  // Shows the super-sale icon with its special animation during hot time.
  void RefreshSuperSale(bool bCheck);
  // Grey with the timer during the cool-down; else white with an ad ready, grey without.
  void FreeCoinSetting();
  void CoolUpdate(bool running, TimeManager::TimeSpan remaining);
  // The free-coin offer: ignored while touches are blocked, a notice without an ad, nothing during
  // the cool-down.
  void freecoinclick();
  void goldplusclick();
  void MissionIconClick();
  void SetMoveButton(bool toFirst);
  void freecointimedisplay(const std::string& text);
  // Adds gold (stored at once) and, on the map, flies the gold and then counts the label up.
  void GoldSetting(int gold);
  void AddMyGold();
  void GoldRefresh();
  void StarReFresh();

  GoldCountUp m_countUp;

  void Awake() override { instance = this; }
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  host::Routine ShowAdLater();
  void Reward();
  void Pulse(bool on);

  static inline host::Ref<WorldMapUI> instance;
  std::uint64_t coolToken_ = 0;
};

#pragma once
// WorldMapUI: the world map's heads-up display. Its gold and star labels ("N0"), the start of the
// star reveal of the stage just played, and the count-up of gold that other parts add
// (GoldSetting): on the map touches stay blocked until the label has counted up; in any other
// state the gold is only added and stored. The super-sale icon and the free-coin button have no
// look yet, so their refreshes change nothing.

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "ui/windows/GoldCountUp.h"

namespace host {
class UILabel;
}
class BankIcon;

class GameData;

class WorldMapUI : public host::Component {
 public:
  static WorldMapUI* Instance() { return instance.get(); }

  // Set with the scene.
  host::Ref<host::UILabel> m_goldLabel;
  host::Ref<host::UILabel> m_starLabel;
  host::Ref<BankIcon> bankIcon;

  // The star reveal of the stage just played (StageItemManager::StageSartSetting with rewardstar).
  void WorldmapStart();
  // The labels from the saved progress.
  void RefreshScreen();
  // Adds gold to MyGold and saves it, without a map to show it.
  static void AddGold(GameData& data, int gold);
  void RefreshSuperSale(bool hotTime) { (void)hotTime; }
  void FreeCoinSetting() {}
  // Adds gold (stored at once) and, on the map, counts the label up.
  void GoldSetting(int gold);
  void AddMyGold();
  void GoldRefresh();
  void Update() override;

  GoldCountUp m_countUp;

  void Awake() override { instance = this; }
  void OnEnable() override { RefreshScreen(); }

 private:
  static inline host::Ref<WorldMapUI> instance;
};

#pragma once
// WorldMapUI: the world map's heads-up display. For now its gold and star labels, and the start of
// the star reveal of the stage just played; the super-sale icon and the free-coin button have no
// look yet, so their refreshes change nothing.

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UILabel;
}

class GameData;

class WorldMapUI : public host::Component {
 public:
  static WorldMapUI* Instance() { return instance.get(); }

  // Set with the scene.
  host::Ref<host::UILabel> m_goldLabel;
  host::Ref<host::UILabel> m_starLabel;

  // The star reveal of the stage just played (StageItemManager::StageSartSetting with rewardstar).
  void WorldmapStart();
  // The labels from the saved progress.
  void RefreshScreen();
  // Credits bought gold: adds it to MyGold, saves it and shows it.
  void GoldSetting(int gold);
  // The same without a map to show it.
  static void AddGold(GameData& data, int gold);
  void RefreshSuperSale(bool hotTime) { (void)hotTime; }
  void FreeCoinSetting() {}

  void Awake() override { instance = this; }
  void OnEnable() override { RefreshScreen(); }

 private:
  static inline host::Ref<WorldMapUI> instance;
};

#pragma once
// WorldMapBuilder: makes the world-map screen under a UI root: the heads-up labels, the stage list
// (a clipping scroll panel whose wrapping list re-uses 7 rows of four stage buttons, 150 units
// apart, stage 1 in the top row), the walking marker, the play button carrying the next-stage
// label (text 362) and the bottom button row (ranking, shop, settings, quit).

namespace host {
class GameObject;
}

class WorldMapBuilder {
 public:
  static constexpr float kItemSize = 150;
  static constexpr int kRows = 7;
  // The list's top row rests at this height of the map (StageItemManager::StartPos).
  static constexpr float kListTop = 190;

  // The map's root object (UI_WorldMap, StageItemManager, WorldMapUI, MenuManager).
  static host::GameObject* Build(host::GameObject* uiRoot);
};

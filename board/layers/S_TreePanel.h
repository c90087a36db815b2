#pragma once
// S_TreePanel: a tree that gives a piece drawn from the stage's tree weights when its last hit point
// goes.

#include "board/layers/Panel.h"

class S_TreePanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void MissionApply() override { Report(MissionType::OrderN, MissionKind::S_Tree); }
  // Puts the drawn piece on the tree's cell.
  void ItemCreate();
  // The piece and colour of a drawn outcome.
  static std::pair<ItemType, ColorType> Outcome(S_TreeItemType pick);
};

/*
 * Counts down a tree's hit points and, on the last one, puts a drawn piece on its cell. Brust
 * leads to ItemCreate, which draws an outcome from the stage's row of weights; Outcome turns that
 * into a piece type and colour for the cell to generate.
 */
#include "board/layers/S_TreePanel.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/ItemManager.h"
#include "host/core/Random.h"

void S_TreePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
}

void S_TreePanel::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  // The effect index is the number of hit points left. From Defence 2, the first hit gives index 1
  // and no piece, the second gives index 0 and the piece.
  PlayAt(&EffectPort::S_TreeEffect, Defence);
  Sound("defense_destroy");
  // Tests for exactly 0, so the piece is made once, before the hit is reported.
  if (Defence == 0) ItemCreate();
  Complete(true, this);
}

// Rainbow, Donut, Spiral and Ghost go out with colour None, the other outcomes with Rnd. An
// outcome not listed becomes a plain piece, so a new one needs its own case.
std::pair<ItemType, ColorType> S_TreePanel::Outcome(S_TreeItemType pick) {
  switch (pick) {
    case S_TreeItemType::Line_X: return {ItemType::Line_X, ColorType::Rnd};
    case S_TreeItemType::Line_Y: return {ItemType::Line_Y, ColorType::Rnd};
    case S_TreeItemType::Line_C: return {ItemType::Line_C, ColorType::Rnd};
    case S_TreeItemType::Bomb: return {ItemType::Bomb, ColorType::Rnd};
    case S_TreeItemType::Rainbow: return {ItemType::Rainbow, ColorType::None};
    case S_TreeItemType::Donut: return {ItemType::Donut, ColorType::None};
    case S_TreeItemType::Spiral: return {ItemType::Spiral, ColorType::None};
    case S_TreeItemType::JellyBear: return {ItemType::JellyBear, ColorType::Rnd};
    case S_TreeItemType::TimeBomb: return {ItemType::TimeBomb, ColorType::Rnd};
    case S_TreeItemType::Mystery: return {ItemType::Mystery, ColorType::Rnd};
    case S_TreeItemType::Chameleon: return {ItemType::Chameleon, ColorType::Rnd};
    case S_TreeItemType::ZerevOzu: return {ItemType::ZerevOzu, ColorType::Rnd};
    case S_TreeItemType::Ghost: return {ItemType::Ghost, ColorType::None};
    case S_TreeItemType::Key: return {ItemType::Key, ColorType::Rnd};
    default: return {ItemType::Normal, ColorType::Rnd};
  }
}

void S_TreePanel::ItemCreate() {
  if (!m_Board) return;
  ItemManager* items = ItemManager::Instance();
  MatchManager* mm = MatchManager::Instance();
  S_TreeItemType pick = S_TreeItemType::Normal;
  // Without a table (it failed to load) or with an empty row the tree gives a plain piece.
  if (items && items->m_S_TreeData && mm) {
    const S_TreeSettingType row = mm->m_CSD.S_Tree_SettingType;
    const int total = items->m_S_TreeData->Total(row);
    // A total of 0 leaves nothing to draw from, so the plain piece chosen above stands.
    if (total > 0) pick = items->m_S_TreeData->Draw(row, host::Random::Range(0, total));
  }
  const auto [type, color] = Outcome(pick);
  m_Board->GenItem(type, color, false, false);
}

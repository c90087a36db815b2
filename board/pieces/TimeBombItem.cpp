#include "board/pieces/TimeBombItem.h"

#include "board/flow/MatchManager.h"

void TimeBombItem::OnEnable() {
  ++m_Count;
  switchingToken_ = MatchManager::SwitchingApply.Add([this] { SwitchingApply(); });
}

void TimeBombItem::OnDisable() {
  --m_Count;
  MatchManager::SwitchingApply.Remove(switchingToken_);
  switchingToken_ = 0;
}

void TimeBombItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  const MatchManager* match = MatchManager::Instance();
  m_Value = match ? match->m_CSD.TimeBomb_FirstCount : 0;
}

void TimeBombItem::Copy(Item* item) {
  Item::Copy(item);
  if (auto* other = dynamic_cast<TimeBombItem*>(item)) m_Value = other->m_Value;
}

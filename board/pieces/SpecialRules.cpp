/*
 * Answers two questions for special pieces from fixed tables: who may lead a pair, and which goal
 * units a leaving piece counts. Accepts depends on its two arguments alone. Report reads the
 * piece's kind, marks the piece and sends one or two units to MissionManager.
 */
#include "board/pieces/SpecialRules.h"

#include <initializer_list>

#include "board/flow/MissionManager.h"
#include "board/pieces/Item.h"

namespace {

bool In(ItemType t, std::initializer_list<ItemType> set) {
  for (ItemType s : set)
    if (s == t) return true;
  return false;
}

bool IsLine(ItemType t) { return t == ItemType::Line_X || t == ItemType::Line_Y; }

}  // namespace

// The order of the arguments matters: Bomb accepts Line_X, but Line_X does not accept Bomb, so the
// bomb leads whichever was moved. Two line pieces accept each other, so either can lead.
bool SpecialRules::Accepts(ItemType self, ItemType partner) {
  using T = ItemType;
  switch (self) {
    case T::Butterfly: return partner == T::Butterfly;
    case T::Line_X:
    case T::Line_Y: return In(partner, {T::Butterfly, T::Line_X, T::Line_Y});
    case T::Line_C: return In(partner, {T::Butterfly, T::Line_X, T::Line_Y, T::Line_C});
    case T::Bomb: return In(partner, {T::Butterfly, T::Line_X, T::Line_Y, T::Line_C, T::Bomb});
    case T::Rainbow:
      return In(partner, {T::Normal, T::Butterfly, T::Line_X, T::Line_Y, T::Line_C, T::Bomb, T::Rainbow, T::JellyBear,
                          T::TimeBomb, T::Mystery, T::Chameleon, T::ZerevOzu, T::Key});
    default: return false;
  }
}

void SpecialRules::Report(Item* piece, ItemType partner) {
  if (!piece || piece->m_MissionApplied) return;
  // Marked before the kind and the manager are checked, so a call that ends up reporting nothing
  // still uses up the piece's one report.
  piece->m_MissionApplied = true;
  using K = MissionKind;
  K own = K::None;
  K pair = K::None;
  // A Bomb that led a Line_Y counts Bomb and Bomb_Line. A Butterfly partner matches no pair test,
  // so pair stays None and the leader's own kind is counted alone.
  switch (piece->m_ItemType) {
    case ItemType::Line_X:
    case ItemType::Line_Y:
      own = K::Line;
      if (IsLine(partner)) pair = K::Line_Line;
      break;
    case ItemType::Line_C:
      own = K::Cross;
      if (IsLine(partner)) pair = K::Cross_Line;
      if (partner == ItemType::Line_C) pair = K::Cross_Cross;
      break;
    case ItemType::Bomb:
      own = K::Bomb;
      if (IsLine(partner)) pair = K::Bomb_Line;
      if (partner == ItemType::Line_C) pair = K::Bomb_Cross;
      if (partner == ItemType::Bomb) pair = K::Bomb_Bomb;
      break;
    case ItemType::Rainbow:
      own = K::Rainbow;
      if (IsLine(partner)) pair = K::Rainbow_Line;
      if (partner == ItemType::Line_C) pair = K::Rainbow_Cross;
      if (partner == ItemType::Bomb) pair = K::Rainbow_Bomb;
      if (partner == ItemType::Rainbow) pair = K::Rainbow_Rainbow;
      break;
    default: return;
  }
  MissionManager* mission = MissionManager::Instance();
  if (!mission) return;
  mission->MissionApply(piece->gameObject(), MissionType::OrderS, own);
  if (pair != K::None) mission->MissionApply(piece->gameObject(), MissionType::OrderS, pair);
}

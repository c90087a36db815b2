/*
 * Starts the row or column clearer through AbilityPort, alone or as the leader of a pair, with
 * axis_ choosing between the two. SpecialRules settles which partners are accepted and what is
 * reported. Complete runs even when there is no port.
 */
#include "board/pieces/LineItem.h"

#include "board/flow/AbilityPort.h"
#include "board/pieces/SpecialRules.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteRenderer.h"

void LineItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  // Pair routines shrink the sprite.
  if (m_SpriteRender) m_SpriteRender->transform().SetLocalScale(host::Vector3::one());
}

void LineItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine LineItem::Co_Brust(Callback Complete) {
  if (AbilityPort* port = AbilityPort::Get()) {
    if (axis_ == ItemType::Line_X)
      port->Ability_LineX(m_Board, m_Color);
    else
      port->Ability_LineY(m_Board, m_Color);
  }
  if (Complete) Complete();
  co_await host::NextFrame();
}

// Asks with its own axis, so row and column pieces share this code but are looked up as separate
// kinds.
bool LineItem::CheckCombine(ItemType combinetype) { return SpecialRules::Accepts(axis_, combinetype); }

void LineItem::CombineBrust(ItemType combinetype, Callback Complete) {
  // Kept for MissionApply, which reports the pair by it, so it is set before the routine starts.
  m_Conbinetype = combinetype;
  StartCoroutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

host::Routine LineItem::Co_CombineBrust(ItemType combinetype, Callback Complete) {
  AbilityPort* port = AbilityPort::Get();
  if (port && combinetype == ItemType::Butterfly) {
    if (axis_ == ItemType::Line_X)
      port->Ability_LineXButterfly();
    else
      port->Ability_LineYButterfly();
  } else if (port && (combinetype == ItemType::Line_X || combinetype == ItemType::Line_Y)) {
    // Two line pieces make the same pair whatever their axes, so axis_ is not consulted; the
    // report then waits a frame.
    port->Ability_LineLine(m_Color);
    co_await host::NextFrame();
  }
  if (Complete) Complete();
  co_await host::NextFrame();
}

void LineItem::MissionApply() { SpecialRules::Report(this, m_Conbinetype); }

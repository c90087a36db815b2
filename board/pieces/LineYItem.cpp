/*
 * Hands the burst of a line piece to AbilityPort, alone or with a partner, and tells the caller
 * through Complete when it is done. Both entries start a coroutine on the piece. The pair entry
 * also stores the partner in m_Conbinetype, which MissionApply later passes to SpecialRules for
 * the goal count.
 */
#include "board/pieces/LineYItem.h"

#include "board/flow/AbilityPort.h"
#include "board/pieces/SpecialRules.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteRenderer.h"

void LineYItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  // Pair routines shrink the sprite.
  if (m_SpriteRender) m_SpriteRender->transform().SetLocalScale(host::Vector3::one());
}

void LineYItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine LineYItem::Co_Brust(Callback Complete) {
  if (AbilityPort* port = AbilityPort::Get()) port->Ability_LineY(m_Board, m_Color);
  // Runs with or without a port, so a caller waiting on Complete is released either way.
  if (Complete) Complete();
  co_await host::NextFrame();
}

bool LineYItem::CheckCombine(ItemType combinetype) { return SpecialRules::Accepts(ItemType::Line_Y, combinetype); }

void LineYItem::CombineBrust(ItemType combinetype, Callback Complete) {
  m_Conbinetype = combinetype;
  StartCoroutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

host::Routine LineYItem::Co_CombineBrust(ItemType combinetype, Callback Complete) {
  AbilityPort* port = AbilityPort::Get();
  if (port && combinetype == ItemType::Butterfly) {
    port->Ability_LineYButterfly();
  } else if (port && (combinetype == ItemType::Line_X || combinetype == ItemType::Line_Y)) {
    // Both line directions share this ability. Complete follows one frame later here, but in the
    // same step for a Butterfly.
    port->Ability_LineLine(m_Color);
    co_await host::NextFrame();
  }
  if (Complete) Complete();
  co_await host::NextFrame();
}

void LineYItem::MissionApply() { SpecialRules::Report(this, m_Conbinetype); }

/*
 * Turns a burst or a led pair into a call on the ability port, run inside a coroutine of the
 * piece. The completion goes either to the port routine, which then reports, or is called here,
 * when the port is absent or the routine takes none. CombineBrust stores the partner kind, which
 * MissionApply later hands to the goal report.
 */
#include "board/pieces/BombItem.h"

#include "board/flow/AbilityPort.h"
#include "board/pieces/SpecialRules.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteRenderer.h"

void BombItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  // Pair routines shrink the sprite.
  if (m_SpriteRender) m_SpriteRender->transform().SetLocalScale(host::Vector3::one());
}

void BombItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine BombItem::Co_Brust(Callback Complete) {
  if (AbilityPort* port = AbilityPort::Get())
    port->Ability_Bomb(m_Board, this, 1, std::move(Complete));
  else if (Complete)
    Complete();
  co_await host::NextFrame();
}

bool BombItem::CheckCombine(ItemType combinetype) { return SpecialRules::Accepts(ItemType::Bomb, combinetype); }

void BombItem::CombineBrust(ItemType combinetype, Callback Complete) {
  m_Conbinetype = combinetype;
  StartCoroutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

host::Routine BombItem::Co_CombineBrust(ItemType combinetype, Callback Complete) {
  AbilityPort* port = AbilityPort::Get();
  // Without a port the switch runs on None and lands in default, so the cases may use port
  // unchecked and the completion is still called.
  switch (port ? combinetype : ItemType::None) {
    case ItemType::Butterfly:
      // This routine takes no completion, so the case breaks out to the shared call below; the
      // cases that move Complete away must return before it.
      port->Ability_BombButterfly(m_Board);
      break;
    case ItemType::Line_X:
    case ItemType::Line_Y:
      port->Ability_BombLine(m_Color, std::move(Complete));
      co_await host::NextFrame();
      co_return;
    case ItemType::Line_C:
      port->Ability_BombCross(m_Color, std::move(Complete));
      co_await host::NextFrame();
      co_return;
    case ItemType::Bomb:
      port->Ability_BombBomb(m_Board, 3, std::move(Complete));
      co_await host::NextFrame();
      co_return;
    default: break;
  }
  if (Complete) Complete();
  co_await host::NextFrame();
}

void BombItem::MissionApply() { SpecialRules::Report(this, m_Conbinetype); }

/*
 * Starts the rainbow abilities, alone or by partner kind, and makes sure Complete is passed on or
 * called once on each path. Init puts a reused piece back to its resting pose. The partner stored
 * by CombineBrust is what MissionApply reports.
 */
#include "board/pieces/RainbowItem.h"

#include "board/cells/Board.h"
#include "board/flow/AbilityPort.h"
#include "board/pieces/SpecialRules.h"
#include "host/core/GameObject.h"
#include "host/core/TweenEngine.h"
#include "host/view/SpriteRenderer.h"

void RainbowItem::Awake() {
  Item::Awake();
  // The template's first renderer is the rainbow itself, the one named "bg" its background.
  for (host::Transform* child : transform().children())
    if (child->gameObject()->name() == "bg") Bg = child->gameObject()->GetComponent<host::SpriteRenderer>();
}

void RainbowItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  // Tweens left from an earlier use would write over the pose set below, so they are stopped
  // first, on the piece and on its sprite object.
  host::TweenEngine::KillTarget(gameObject());
  if (m_SpriteRender) host::TweenEngine::KillTarget(m_SpriteRender->gameObject());
  RainbowOrderId(0);
  transform().SetLocalScale(host::Vector3::one());
  if (m_SpriteRender) {
    m_SpriteRender->transform().SetLocalPosition({0, 0, -0.3f});
    m_SpriteRender->transform().SetLocalEulerAngles({});
  }
  if (Bg) Bg->transform().SetLocalPosition({0, 0, 0.04f});
}

void RainbowItem::RainbowOrderId(int num) {
  if (m_SpriteRender) m_SpriteRender->SetSortingOrder(num);
  if (Bg) Bg->SetSortingOrder(num);
}

void RainbowItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine RainbowItem::Co_Brust(Callback Complete) {
  AbilityPort* port = AbilityPort::Get();
  if (port && m_Board) {
    // Nothing falls into the cell while the sweep runs.
    Board* cell = m_Board;
    cell->IsDropAnim = true;
    port->Ability_Rainbow(cell, [cell, Complete] {
      cell->IsDropAnim = false;
      if (Complete) Complete();
    });
  } else if (Complete) {
    Complete();
  }
  co_await host::NextFrame();
}

bool RainbowItem::CheckCombine(ItemType combinetype) { return SpecialRules::Accepts(ItemType::Rainbow, combinetype); }

void RainbowItem::CombineBrust(ItemType combinetype, Callback Complete) {
  m_Conbinetype = combinetype;
  StartCoroutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

host::Routine RainbowItem::Co_CombineBrust(ItemType combinetype, Callback Complete) {
  AbilityPort* port = AbilityPort::Get();
  bool later = true;
  // Without a port the kind becomes None and falls to default, so no case touches a null port and
  // Complete runs at once.
  switch (port ? combinetype : ItemType::None) {
    case ItemType::Butterfly: port->Ability_RainbowButterfly(m_Board); break;
    case ItemType::Line_X:
    case ItemType::Line_Y: port->Ability_RainbowLine(m_Board); break;
    case ItemType::Line_C: port->Ability_RainbowCross(m_Board); break;
    case ItemType::Bomb: port->Ability_RainbowBomb(m_Board); break;
    case ItemType::Rainbow:
      // Complete is moved into the port, which now has to call it; the early return keeps the
      // shared ending from running on a moved-from callback.
      port->Ability_RainbowRainbow(m_Board, std::move(Complete));
      co_await host::NextFrame();
      co_return;
    case ItemType::Normal:
    case ItemType::JellyBear:
    case ItemType::TimeBomb:
    case ItemType::Mystery:
    case ItemType::Chameleon:
    case ItemType::ZerevOzu:
    case ItemType::Key:
      // These partners bring no ability of their own into the pair, so they share one sweep, which
      // also takes over Complete.
      port->Ability_RainbowNormal(m_Board, std::move(Complete));
      co_await host::NextFrame();
      co_return;
    default: later = false; break;
  }
  // The pair abilities above take no callback, so completion is timed here: one frame after the
  // start.
  if (later) co_await host::NextFrame();
  if (Complete) Complete();
  co_await host::NextFrame();
}

void RainbowItem::MissionApply() { SpecialRules::Report(this, m_Conbinetype); }

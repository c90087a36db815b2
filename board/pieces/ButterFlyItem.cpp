/*
 * Finds the flight's parts once in Awake, restores their pose at Init, and passes bursts to the
 * ability port. The completion is called right after the launch, without waiting for the flight to
 * end. A copy of it stays in m_Complete, so the burst without arguments can repeat the last one.
 */
#include "board/pieces/ButterFlyItem.h"

#include "board/flow/AbilityPort.h"
#include "board/pieces/SpecialRules.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteRenderer.h"

void ButterFlyItem::Awake() {
  Item::Awake();
  // The template names its parts: "rot" holds the sprite, "trail" holds the trail's parts.
  for (host::Transform* child : transform().children()) {
    if (child->gameObject()->name() == "rot") rot = child->gameObject();
  }
  // The trail is looked for only among the direct children of rot, so rot must be found first;
  // without it trail stays null and m_TrailObj empty.
  if (rot)
    for (host::Transform* child : rot->transform().children())
      if (child->gameObject()->name() == "trail") trail = child->gameObject();
  if (trail)
    for (host::Transform* part : trail->transform().children()) m_TrailObj.push_back(part->gameObject());
}

void ButterFlyItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  // The container is hidden while its parts are switched on below, so activating trail alone shows
  // them all, even if SetTrail(false) ran in the copy's last use.
  if (trail) trail->SetActive(false);
  if (m_SpriteRender) {
    m_SpriteRender->transform().SetLocalPosition({});
    m_SpriteRender->transform().SetLocalEulerAngles({});
  }
  transform().SetLocalEulerAngles({});
  for (host::GameObject* part : m_TrailObj) part->SetActive(true);
}

void ButterFlyItem::SetTrail(bool isActive) {
  for (host::GameObject* part : m_TrailObj) part->SetActive(isActive);
}

void ButterFlyItem::Brust(Callback Complete) {
  // Must be copied before the next line moves Complete into the routine.
  m_Complete = Complete;
  StartCoroutine(Co_Brust(std::move(Complete)));
}

void ButterFlyItem::Brust() { Brust(m_Complete); }

host::Routine ButterFlyItem::Co_Brust(Callback Complete) {
  if (AbilityPort* port = AbilityPort::Get()) port->Ability_Butterfly(m_Board, m_Color, -1);
  if (Complete) Complete();
  co_await host::NextFrame();
}

bool ButterFlyItem::CheckCombine(ItemType combinetype) {
  return SpecialRules::Accepts(ItemType::Butterfly, combinetype);
}

void ButterFlyItem::CombineBrust(ItemType combinetype, Callback Complete) {
  m_Conbinetype = combinetype;
  StartCoroutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

host::Routine ButterFlyItem::Co_CombineBrust(ItemType combinetype, Callback Complete) {
  AbilityPort* port = AbilityPort::Get();
  // Other partners launch nothing here, but the completion below is still called.
  if (port && combinetype == ItemType::Butterfly) port->Ability_ButterflyButterfly(m_Board, m_Color);
  if (Complete) Complete();
  co_await host::NextFrame();
}

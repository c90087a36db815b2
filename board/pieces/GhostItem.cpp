/*
 * Builds the ghost's extra template objects, finds them again by name in Awake, and passes bursts
 * and pairs to one port routine, whose last argument tells a pair (true) from a lone burst
 * (false). Init brings a reused copy back to rest: animations off, particle objects hidden at the
 * origin, first picture shown. Without a port the completion is called directly.
 */
#include "board/pieces/GhostItem.h"

#include "board/flow/AbilityPort.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteAnimation.h"
#include "host/view/SpriteRenderer.h"

namespace {
// Used for both building and finding, so the names particle0 to particle2 match on both sides.
constexpr int kParticles = 3;
}

void GhostItem::BuildTemplate(host::GameObject& root) {
  if (host::Transform* sprite = root.transform().Find("sprite")) {
    // Left without frames here; ActiveEffect fills them from List_KindSprite when it starts the
    // animation.
    auto* anim = sprite->gameObject()->AddComponent<host::SpriteAnimation>();
    anim->SetEnabled(false);
  }
  host::GameObject* second = host::GameObject::Create("anim", &root.transform());
  second->AddComponent<host::SpriteRenderer>();
  auto* anim = second->AddComponent<host::SpriteAnimation>();
  anim->frames = {"ghost_2", "ghost"};
  anim->framesPerSecond = 8;
  anim->SetEnabled(false);
  for (int i = 0; i < kParticles; ++i) {
    host::GameObject* p = host::GameObject::Create("particle" + std::to_string(i), &root.transform());
    p->AddComponent<host::SpriteRenderer>()->SetSprite("zerevozu_bead");
    p->SetActive(false);
  }
}

void GhostItem::Awake() {
  Item::Awake();
  if (host::Transform* sprite = transform().Find("sprite"))
    m_SpriteAnim = sprite->gameObject()->GetComponent<host::SpriteAnimation>();
  if (host::Transform* second = transform().Find("anim")) {
    m_SecondAnim = second->gameObject()->GetComponent<host::SpriteAnimation>();
    m_SecondSprite = second->gameObject()->GetComponent<host::SpriteRenderer>();
  }
  // ParticleObjs holds this copy's own children, looked up by name; one that is not found is left
  // out, so the list can be shorter than kParticles.
  ParticleObjs.clear();
  for (int i = 0; i < kParticles; ++i)
    if (host::Transform* p = transform().Find("particle" + std::to_string(i))) ParticleObjs.push_back(p->gameObject());
}

void GhostItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  if (m_SpriteRender) m_SpriteRender->transform().SetLocalScale(host::Vector3::one());
  ActiveEffect(false);
  if (m_SecondSprite) m_SecondSprite->SetSprite("");
  // The ghost routine may have moved and shown these objects in the copy's last use.
  for (host::GameObject* p : ParticleObjs) {
    p->transform().SetLocalPosition({});
    p->SetActive(false);
  }
  // Undoes the picture 1 that Brust sets.
  SetSprite(0);
}

void GhostItem::Brust(Callback Complete) {
  SetSprite(1);
  if (AbilityPort* port = AbilityPort::Get())
    port->Ability_Ghost(m_Board, std::move(Complete), false);
  else if (Complete)
    Complete();
}

bool GhostItem::CheckCombine(ItemType combinetype) {
  (void)combinetype;
  // Accepts any partner, so the pair's outcome is left wholly to the ghost routine.
  return true;
}

void GhostItem::CombineBrust(ItemType combinetype, Callback Complete) {
  m_Conbinetype = combinetype;
  if (AbilityPort* port = AbilityPort::Get())
    port->Ability_Ghost(m_Board, std::move(Complete), true);
  else if (Complete)
    Complete();
}

void GhostItem::ActiveEffect(bool isPlay) {
  // Either animation may be null if its object was not found, so each is tested by itself.
  // Switching off ends here; switching on goes on to start them below.
  for (host::SpriteAnimation* anim : {m_SpriteAnim, m_SecondAnim}) {
    if (!anim) continue;
    anim->SetEnabled(isPlay);
    if (!isPlay) anim->Stop();
  }
  if (!isPlay) return;
  if (m_SecondAnim) m_SecondAnim->Play();
  if (m_SpriteAnim) {
    m_SpriteAnim->frames = List_KindSprite;
    m_SpriteAnim->loop = true;
    m_SpriteAnim->Play();
  }
}

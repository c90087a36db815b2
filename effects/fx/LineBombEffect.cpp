#include "effects/fx/LineBombEffect.h"

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

const host::Template* LineBombEffect::RegisterTemplate() {
  return host::Templates::Register("PF_Bomb_LineBrustEffect", [](host::GameObject& root) {
    auto* e = root.AddComponent<LineBombEffect>();
    for (const char* c : {"red", "yellow", "green", "blue", "purple", "orange"})
      e->lineBomb.push_back(std::string("emblem_") + c);
    host::GameObject::Create("emblem", &root.transform())->AddComponent<host::SpriteRenderer>()->SetSortingOrder(22);
  });
}

void LineBombEffect::Awake() { linebombSprite = GetComponentInChildren<host::SpriteRenderer>(true); }

void LineBombEffect::SetInfo(int color, host::Transform& transformA, host::Transform& transformB) {
  const host::Vector3 mid = (transformA.position() + transformB.position()) * 0.5f;
  transform().SetPosition(mid + host::Vector3{0, 0, -1});
  transform().SetLocalEulerAngles({});
  // An index outside the list leaves the emblem's current sprite in place.
  if (linebombSprite && color >= 0 && color < static_cast<int>(lineBomb.size()))
    linebombSprite->SetSprite(lineBomb[color]);
  // FastBeyond360 makes the tween run the whole circle; a shortest turn to 360 would not move,
  // since it equals the starting 0.
  host::DORotate(transform(), {0, 0, 360}, 0.5f, host::RotateMode::FastBeyond360);
  host::DOScale(transform(), 1.5f, 0.5f);
  // Ends a countdown left from an earlier use, which could otherwise hand the copy back in the
  // middle of this one.
  StopAllCoroutines();
  StartCoroutine(Co_Show());
}

host::Routine LineBombEffect::Co_Show() {
  co_await host::Seconds(0.5f);
  Restore();
}

void LineBombEffect::Restore() {
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}

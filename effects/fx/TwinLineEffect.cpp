/*
 * Shows one or two prebuilt beams at a cell for a set time, then returns the copy to the pool. The
 * public line calls choose the beams and pass them to Begin, which picks the sprite name,
 * activates the beams and starts Co_Run to hide them and finish. Awake must have matched the
 * children to the four pointers before that, since Begin skips null beams.
 */
#include "effects/fx/TwinLineEffect.h"

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Templates.h"

const host::Template* TwinLineEffect::RegisterTemplate() {
  return host::Templates::Register("PF_TwinLineEffect", [](host::GameObject& root) {
    auto* e = root.AddComponent<TwinLineEffect>();
    for (const char* c : {"red", "yellow", "green", "blue", "purple", "orange"})
      e->m_ListLineSpr.push_back(std::string("twin_line_") + c);
    // Awake finds the beams by these names, so a name changed here must change there too. They
    // start inactive and stay hidden until Begin picks them.
    for (const char* beam : {"LineX", "LineY", "LineCL", "LineCR"}) {
      host::GameObject* b = host::GameObject::Create(beam, &root.transform());
      host::GameObject::Create("Alpha", &b->transform());
      host::GameObject::Create("Beta", &b->transform());
      b->SetActive(false);
    }
  });
}

void TwinLineEffect::Awake() {
  for (host::Transform* child : transform().children()) {
    host::GameObject* g = child->gameObject();
    if (g->name() == "LineX") LineX = g;
    if (g->name() == "LineY") LineY = g;
    if (g->name() == "LineCL") LineCL = g;
    if (g->name() == "LineCR") LineCR = g;
  }
}

void TwinLineEffect::Reset(host::Vector3 pos) { transform().SetPosition(pos); }

void TwinLineEffect::LineCEffect(host::Vector3 pos, ColorType color, bool bonus) {
  Begin(pos, color, bonus, {LineCL, LineCR});
}

void TwinLineEffect::LineXEffect(host::Vector3 pos, ColorType color) { Begin(pos, color, false, {LineX}); }

void TwinLineEffect::LineYEffect(host::Vector3 pos, ColorType color) { Begin(pos, color, false, {LineY}); }

void TwinLineEffect::Begin(host::Vector3 pos, ColorType color, bool bonus,
                           std::initializer_list<host::GameObject*> beams) {
  // The caller's z is replaced by -1.5, so effects at different depths are drawn from the same
  // plane.
  Reset({pos.x, pos.y, -1.5f});
  const int c = static_cast<int>(color);
  // A colourless bonus cross takes one of the six beams at random.
  int index = c >= 1 && c <= 6 ? c - 1 : bonus ? host::Random::Range(0, 6) : -1;
  // Colour 3 gives index 2. A colour outside 1 to 6 without bonus gives -1 and so an empty sprite
  // name.
  m_Sprite = index >= 0 && index < static_cast<int>(m_ListLineSpr.size()) ? m_ListLineSpr[index] : "";
  std::vector<host::GameObject*> shown;
  for (host::GameObject* b : beams) {
    if (!b) continue;
    // Undoes the zero scale Co_Run leaves behind; without this a reused beam would be active but
    // have no size.
    b->transform().SetLocalScale(host::Vector3::one());
    b->SetActive(true);
    for (host::Transform* half : b->transform().children()) half->SetLocalPosition({});
    shown.push_back(b);
  }
  // An earlier run still waiting would hide this use's beams and return the copy too soon.
  StopAllCoroutines();
  StartCoroutine(Co_Run(bonus ? scale_time_bonus : scale_time, std::move(shown)));
}

// The two waits add up to 1 s. A duration of 0.45 hides the beams at 0.45 s and waits 0.55 s more,
// while 1.1 is cut to 1 s and skips the second wait. The beam list is taken by value so it lasts
// across the waits.
host::Routine TwinLineEffect::Co_Run(float duration, std::vector<host::GameObject*> beams) {
  // Beams are children of this copy: they live as long as it does.
  co_await host::Seconds(duration < 1 ? duration : 1.f);
  for (host::GameObject* b : beams) {
    b->transform().SetLocalScale({});
    b->SetActive(false);
  }
  if (duration < 1) co_await host::Seconds(1.f - duration);
  Restore();
}

// Without a pool the copy is only switched off, not destroyed.
void TwinLineEffect::Restore() {
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}

/*
 * Eases an object towards a target each LateUpdate and switches itself off on arrival.
 */
#include "host/widgets/SpringPanel.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIScrollView.h"

namespace host {

SpringPanel* SpringPanel::Begin(GameObject* object, Vector3 target, float strength) {
  if (!object) return nullptr;
  auto* s = object->GetComponent<SpringPanel>();
  if (!s) s = object->AddComponent<SpringPanel>();
  s->target = target;
  s->strength = strength;
  // Drops an earlier spring's callback, so callers set onFinished after Begin returns.
  s->onFinished = nullptr;
  s->SetEnabled(true);
  return s;
}

void SpringPanel::LateUpdate() {
  const Vector3 now = transform().localPosition();
  const float dt = Time::unscaledDeltaTime();
  // With strength 10 and dt 0.1 this covers 1 - e^-1, about 0.63 of the way.
  Vector3 next = Vector3::Lerp(now, target, 1.f - std::exp(-strength * dt));
  const bool done = Vector3::Distance(next, target) < 0.5f;
  if (done) next = target;
  const Vector3 offset = next - now;
  if (auto* sv = gameObject()->GetComponent<UIScrollView>()) {
    sv->MoveRelative(offset);
  } else {
    transform().SetLocalPosition(next);
    // The clip offset moves against the object, which keeps the clipped region in place.
    if (auto* p = gameObject()->GetComponent<UIPanel>()) p->SetClipOffset(p->clipOffset() - offset.xy());
  }
  if (!done) return;
  // Disabled before the callback, so a callback that calls Begin again leaves the spring running.
  SetEnabled(false);
  if (onFinished) {
    const auto finished = onFinished;
    finished();
  }
}

}  // namespace host

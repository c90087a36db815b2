#include "host/view/SpriteTweens.h"

#include "host/core/Component.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

namespace host {
namespace {

// The key the scene graph kills by when the renderer goes.
const void* KeyOf(SpriteRenderer& sprite) { return static_cast<const Component*>(&sprite); }

}  // namespace

TweenPtr DOColor(SpriteRenderer& sprite, Color to, float duration) {
  SpriteRenderer* s = &sprite;
  return DOColor([s] { return s->color(); }, [s](Color c) { s->SetColor(c); }, to, duration)->SetTarget(KeyOf(sprite));
}

TweenPtr DOFade(SpriteRenderer& sprite, float to, float duration) {
  SpriteRenderer* s = &sprite;
  return DOTo([s] { return s->alpha(); }, [s](float a) { s->SetAlpha(a); }, to, duration)->SetTarget(KeyOf(sprite));
}

}  // namespace host

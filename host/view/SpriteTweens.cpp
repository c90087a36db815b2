/*
 * Builds sprite tweens by handing a getter and a setter to the general tween functions.
 */
#include "host/view/SpriteTweens.h"

#include "host/core/Component.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

namespace host {

TweenPtr DOColor(SpriteRenderer& sprite, Color to, float duration) {
  // The lambdas keep this bare pointer, so the tween must not run once the renderer is gone.
  SpriteRenderer* s = &sprite;
  return DOColor(
      sprite, [s] { return s->color(); }, [s](Color c) { s->SetColor(c); }, to, duration);
}

TweenPtr DOFade(SpriteRenderer& sprite, float to, float duration) {
  SpriteRenderer* s = &sprite;
  return DOTo(
      sprite, [s] { return s->alpha(); }, [s](float a) { s->SetAlpha(a); }, to, duration);
}

}  // namespace host

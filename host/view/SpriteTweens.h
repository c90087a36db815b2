#pragma once
// SpriteTweens: colour and alpha tweens of a sprite renderer.
//
// Like the other shortcuts (host/core/TweenShortcuts.h) each gives a new tween with the default
// ease, starting at the next engine update. They are keyed by the renderer (as a Component), not by
// its game object: TweenEngine::KillTarget(&sprite) stops the colour tweens alone and leaves the
// transform tweens of the object running; destroying the renderer or its object stops them too.

#include "host/core/Math.h"
#include "host/core/Tween.h"

namespace host {

class SpriteRenderer;

// The whole colour, alpha included.
TweenPtr DOColor(SpriteRenderer& sprite, Color to, float duration);
// The alpha alone; the colour channels stay free for others to set.
TweenPtr DOFade(SpriteRenderer& sprite, float to, float duration);

}  // namespace host

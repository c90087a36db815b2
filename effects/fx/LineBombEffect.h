#pragma once
// LineBombEffect: the spinning line-and-bomb emblem between the two pieces of a bomb-and-line pair.
//
// A pooled copy taken through EffectManager::Bomb_LineBrustEffect; it turns once and grows to 1.5
// in 0.5 s, then goes back to the pool.

#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Routine.h"

namespace host {
class SpriteRenderer;
class Template;
class Transform;
}  // namespace host

class LineBombEffect : public host::Component {
 public:
  host::SpriteRenderer* linebombSprite = nullptr;
  // Emblem sprite per colour index (colour - 1).
  std::vector<std::string> lineBomb;

  // The template "PF_Bomb_LineBrustEffect".
  static const host::Template* RegisterTemplate();

  void Awake() override;

  // At the midpoint of A and B, one unit nearer the viewer, with emblem `color`.
  void SetInfo(int color, host::Transform& transformA, host::Transform& transformB);
  void Restore();

 private:
  host::Routine Co_Show();
};

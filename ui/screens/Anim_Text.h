#pragma once
// Anim_Text: a pooled picture with an animation: SetSprite shows a sprite at its own size, plays
// the animation and hands the object back to the pool once the clip has run.

#include <string>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class Animator;
class UISprite;
}  // namespace host

class Anim_Text : public host::Component {
 public:
  host::Ref<host::UISprite> m_UISpr;
  host::Ref<host::Animator> m_Anim;

  void Awake() override;
  void SetSprite(const std::string& name);
};

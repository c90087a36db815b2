#pragma once
// SignEffect: a blinking copy of a sprite (template "PF_SignEffect", drawn additively): it hangs just
// in front of the renderer's object, shows the same sprite and swings from black to white and back
// every 0.1 s until the time shown has passed, then returns to the pool. When the object it hangs
// under goes first (a piece pooled mid-blink), the effect manager takes it back at once.

#include "host/core/Component.h"

namespace host {
class SpriteRenderer;
}

class SignEffect : public host::Component {
 public:
  host::SpriteRenderer* m_Sr = nullptr;
  float m_Time = 0;
  bool m_Orphaned = false;

  void Play(host::SpriteRenderer* sprite, float time);
  void Restore();
  // Seconds blinked so far.
  float elapsed() const { return m_Elapsed; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Shade();
  float m_Elapsed = 0;
  int m_StartFrame = -1;
  bool m_Running = false;
};

#pragma once
// EffectPort: the play field's pooled visual effects as the board asks for them.
//
// The effect manager lives above the board (effects/) and fills this port while it lives; with
// none (some tests) every call is skipped. Each named effect is one template ("PF_...") played at a
// position: with a texture index, or tinted with a piece colour.

#include <string_view>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Math.h"

namespace host {
class GameObject;
class SpriteRenderer;
}  // namespace host

class EffectPort {
 public:
  static EffectPort* Get() { return port_; }

  // The template's particles at (x, y, z - 2), on texture index `index`.
  virtual void Play(std::string_view templ, host::Vector3 pos, int index) = 0;
  // The template's particles at the position, tinted with the piece colour's display colour.
  virtual void PlayTinted(std::string_view templ, host::Vector3 pos, ColorType color) = 0;
  // The butterfly's glow, following `parent`.
  virtual void ButterflyEffect(host::GameObject* parent, ColorType color) = 0;
  // A blinking copy of the renderer's sprite for `time` seconds.
  virtual void SignEffect(host::SpriteRenderer* sprite, float time) = 0;

  // The named effects.
  void PieceEffect(float x, float y, float z, ColorType c) { Play("PF_DefaultPiece", {x, y, z}, int(c) - 1); }
  void GetSynthesisEffect(float x, float y, float z) { Play("PF_SynthesisEffect", {x, y, z}, 0); }
  void BombEffect(float x, float y, float z, ColorType c) { PlayTinted("PF_BombEffect", {x, y, z}, c); }
  void NormalBombEffect(float x, float y, float z, ColorType c) { PlayTinted("PF_NormalBombEffect", {x, y, z}, c); }
  void BombBigEffect(float x, float y, float z) { Play("PF_BombBigEffect", {x, y, z}, 0); }
  void RainbowBackEffect(float x, float y, float z) { Play("PF_RainbowBackEffect", {x, y, z}, 0); }
  void ZerevozuEffect(float x, float y, float z) { Play("PF_ZerevozuEffect", {x, y, z}, 0); }
  void SpiralEffect(float x, float y, float z) { Play("PF_SpiralEffect", {x, y, z}, 0); }
  void DonutEffect(float x, float y, float z) { Play("PF_DonutEffect", {x, y, z}, 0); }
  void CashItemEffect(float x, float y, float z) { Play("PF_CashItemEffect", {x, y, z}, 0); }
  void SmokeEffect(float x, float y, float z) { Play("PF_SmokeEffect", {x, y, z}, 0); }
  void JamEffect(float x, float y, float z) { Play("PF_JamEffect", {x, y, z}, 0); }
  void BottleEffect(float x, float y, float z) { Play("PF_BottleEffect", {x, y, z}, 0); }
  void MagicColorEffect(float x, float y, float z) { Play("PF_MagicColorEffect", {x, y, z}, 0); }
  void GetGhostEffect(float x, float y, float z) { Play("PF_GhostEffect", {x, y, z}, 0); }
  void GetGhostBurstEffect(float x, float y, float z) { Play("PF_GhostBurstEffect", {x, y, z}, 0); }
  void ItemChangeEffect(float x, float y, float z) { Play("PF_ItemChangeEffect", {x, y, z}, 0); }
  void BonusItemChangeEffect(float x, float y, float z) { Play("PF_BonusItemChangeEffect", {x, y, z}, 0); }
  void BigBrustEffect(float x, float y, float z) { Play("PF_BigBrustEffect", {x, y, z}, 0); }
  void RainbowBigBrustEffect(float x, float y, float z) { Play("PF_RainbowBigBrustEffect", {x, y, z}, 0); }
  void BottleShine(float x, float y, float z) { Play("PF_BottleShine", {x, y, z}, 0); }
  void SteleEffect(float x, float y, float z) { Play("PF_SteleEffect", {x, y, z}, 0); }
  void TimeBombEffect(float x, float y, float z, int i) { Play("PF_TimeBombEffect", {x, y, z}, i); }
  void WaferEffect(float x, float y, float z, int i) { Play("PF_WaferEffect", {x, y, z}, i); }
  void BreadEffect(float x, float y, float z, int i) { Play("PF_BreadEffect", {x, y, z}, i); }
  void LollyCageEffect(float x, float y, float z, int i) { Play("PF_LollyCageEffect", {x, y, z}, i); }
  void IceCageEffect(float x, float y, float z, int i) { Play("PF_IceCageEffect", {x, y, z}, i); }
  void IceCreamEffect(float x, float y, float z, int i) { Play("PF_IceCreamEffect", {x, y, z}, i); }
  void CakeEffect(float x, float y, float z, int i) { Play("PF_CakeEffect", {x, y, z}, i); }
  void CrackerEffect(float x, float y, float z, int i) { Play("PF_CrackerEffect", {x, y, z}, i); }
  void S_TreeEffect(float x, float y, float z, int i) { Play("PF_S_TreeEffect", {x, y, z}, i); }
  void SteleHideEffect(float x, float y, float z, int i) { Play("PF_SteleHideEffect", {x, y, z}, i); }
  // The default effect: style 1 powder, 2 flash; the switch look of a changing piece is style 0.
  void DefaultBrustEffect(float x, float y, float z, int style) { Play("PF_DefaultEffect", {x, y, z}, style); }
  void SwitchEffect(float x, float y, float z) { Play("PF_DefaultEffect", {x, y, z}, 0); }

  // A pooled copy of the template as a child of `parent` at world position `pos`, handing itself
  // back to the pool after `life` seconds; null when the manager draws no such objects.
  virtual host::GameObject* Spawn(std::string_view templ, host::GameObject* parent, host::Vector3 pos, float life) {
    (void)templ;
    (void)parent;
    (void)pos;
    (void)life;
    return nullptr;
  }

 protected:
  EffectPort() = default;
  ~EffectPort() = default;
  static inline EffectPort* port_ = nullptr;
};

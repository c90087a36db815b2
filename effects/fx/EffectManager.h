#pragma once
// EffectManager: the scene's pooled visual effects and the display colour of each piece colour.
//
// Every effect is a copy of a registered template ("PF_...") taken from the object pool under the
// play field, and hands itself back when it is done: particle effects after their longest system,
// the default swap and burst effect after 1 s or 1.5 s, a blink after its time; the objects the
// Get calls return are returned by the routines that drive them. While it lives the manager fills
// the board's EffectPort and sets the effect hooks of the board and the match flow (the flow's
// gravity hooks too, to the cells' GravityDisplayer); it clears them when it goes. With
// `m_Record` set it also records each play (tests read m_Played and Count).

#include <map>
#include <string>
#include <vector>

#include "board/flow/EffectPort.h"
#include "host/core/Component.h"
#include "host/core/Object.h"

class MatchManager;
class RainbowEffect;
class RainbowConvertEffect;
class ButterflyCombineEffect;
class LineEffect;
class TwinLineEffect;
class LineBombEffect;
class ItemEffect;
class ParticleManager;
namespace host {
class Template;
}

// The templates of the pooled particle effects, played at a position.
// clang-format off
#define EFFECT_PARTICLE_TEMPLATES(X) \
  X(PF_DefaultPiece) X(PF_SynthesisEffect) X(PF_BombEffect) X(PF_NormalBombEffect) \
  X(PF_BombBigEffect) X(PF_SpiralEffect) X(PF_DonutEffect) X(PF_TimeBombEffect) \
  X(PF_CashItemEffect) X(PF_RainbowBackEffect) X(PF_SmokeEffect) X(PF_ZerevozuEffect) \
  X(PF_GhostEffect) X(PF_GhostBurstEffect) X(PF_ButterflyEffect) X(PF_WaferEffect) \
  X(PF_BreadEffect) X(PF_LollyCageEffect) X(PF_IceCageEffect) X(PF_IceCreamEffect) X(PF_CakeEffect) \
  X(PF_JamEffect) X(PF_CrackerEffect) X(PF_BottleEffect) X(PF_BottleShine) X(PF_MagicColorEffect) \
  X(PF_S_TreeEffect) X(PF_SteleHideEffect) X(PF_SteleEffect) X(PF_ItemChangeEffect) \
  X(PF_BonusItemChangeEffect) X(PF_BigBrustEffect) X(PF_RainbowBigBrustEffect) X(PF_CashItem2)
// clang-format on

class EffectManager : public host::Component, public EffectPort {
 public:
  static EffectManager* Instance() { return instance.get(); }

  struct Played {
    std::string templ;
    host::Vector3 pos;
    int index = 0;
    ColorType color = ColorType::None;
    int frame = 0;
    host::Color tint = host::Color::white();
  };
  bool m_Record = true;
  std::vector<Played> m_Played;
  MatchManager* matchMgr = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Sets the board's and the flow's effect hooks to this manager (again after a MatchHooks::Reset).
  void SetHooks();

  void Play(std::string_view templ, host::Vector3 pos, int index) override;
  void PlayTinted(std::string_view templ, host::Vector3 pos, ColorType color) override;
  void ButterflyEffect(host::GameObject* parent, ColorType color) override;
  void SignEffect(host::SpriteRenderer* sprite, float time) override;
  host::GameObject* Spawn(std::string_view templ, host::GameObject* parent, host::Vector3 pos, float life) override;

  // The templates, set with the scene (registered by the manager when none is given).
#define EFFECT_FIELD(n) const host::Template* n = nullptr;
  EFFECT_PARTICLE_TEMPLATES(EFFECT_FIELD)
#undef EFFECT_FIELD
  const host::Template* PF_DefaultEffect = nullptr;
  const host::Template* PF_SignEffect = nullptr;
  const host::Template* PF_CashThunder = nullptr;
  const host::Template* PF_RainbowConvertEffect = nullptr;
  const host::Template* PF_BfCombineEffect = nullptr;
  const host::Template* PF_LineEffect = nullptr;
  const host::Template* PF_TwinLineEffect = nullptr;
  const host::Template* PF_Bomb_LineBrustEffect = nullptr;

  // The default swap and burst effect, for the caller to play.
  ItemEffect* GetDefaultEffect();
  // Effect objects the routines drive: pooled copies under the play field, set up by the caller.
  RainbowEffect* GetRainbowEffect();
  RainbowConvertEffect* GetRainbowConvertEffect();
  ButterflyCombineEffect* BfCombineEffect();
  LineEffect* GetLineEffect();
  TwinLineEffect* GetTwinLineEffect();
  LineBombEffect* Bomb_LineBrustEffect();
  // Played at index 0, returned for the caller to keep.
  ParticleManager* BottleShine(float x, float y, float z);
  ParticleManager* SteleEffect(float x, float y, float z);
  // Four sparks from the position, flying 7 units right, left, down and up in 1 s.
  void CashItem2Effect(float x, float y, float z);
  // The template's particles at the position in a display colour of the caller's.
  void PlayColor(std::string_view templ, host::Vector3 pos, host::Color tint);
  // The big bomb blast in the display colours of the two bombs, system by system.
  using EffectPort::BombBigEffect;
  void BombBigEffect(host::Vector3 pos, const std::vector<host::Color>& colors);

  // How many effects of `templ` were played so far (while recording).
  int Count(std::string_view templ) const;
  // The template of a name, or null.
  const host::Template* Find(std::string_view templ) const;
  // Copies of effect templates out of the pool now, by template name.
  std::map<std::string, int> ActiveCopies() const;

  // The display colour of a piece colour; opaque white for any other value.
  static host::Color GetColor(ColorType color);
  // The same colours parsed; not called by the game.
  static host::Color GetColorAlpha(ColorType color);

 private:
  void Record(std::string_view templ, host::Vector3 pos, int index, ColorType color, host::Color tint);
  ParticleManager* TakeParticles(std::string_view templ);
  void Attach(host::GameObject* copy);
  static void ClearHooks();

  std::map<std::string, const host::Template*, std::less<>> byName_;
  std::vector<host::Ref<host::GameObject>> attached_;
  static inline host::Ref<EffectManager> instance;
};

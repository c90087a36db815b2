#pragma once
// EffectManager: the scene's pooled visual effects and the display colour of each piece colour.
//
// For now the effects are recorded, not drawn: each call appends what was played, where and when
// (tests read m_Played). The manager fills the board's EffectPort while it lives.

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
namespace host {
class Template;
}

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
  std::vector<Played> m_Played;
  MatchManager* matchMgr = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Play(std::string_view templ, host::Vector3 pos, int index) override;
  void PlayTinted(std::string_view templ, host::Vector3 pos, ColorType color) override;
  void ButterflyEffect(host::GameObject* parent, ColorType color) override;
  void SignEffect(host::SpriteRenderer* sprite, float time) override;

  // Effect objects the routines drive: pooled copies under the play field, set up by the caller.
  const host::Template* PF_CashThunder = nullptr;
  const host::Template* PF_RainbowConvertEffect = nullptr;
  const host::Template* PF_BfCombineEffect = nullptr;
  RainbowEffect* GetRainbowEffect();
  RainbowConvertEffect* GetRainbowConvertEffect();
  ButterflyCombineEffect* BfCombineEffect();
  // Four sparks from the position, flying 7 units right, left, down and up in 1 s.
  void CashItem2Effect(float x, float y, float z);

  // The line clearers' beams, the bonus cross's twin beams, the bomb-and-line emblem.
  const host::Template* PF_LineEffect = nullptr;
  const host::Template* PF_TwinLineEffect = nullptr;
  const host::Template* PF_Bomb_LineBrustEffect = nullptr;
  LineEffect* GetLineEffect();
  TwinLineEffect* GetTwinLineEffect();
  LineBombEffect* Bomb_LineBrustEffect();
  // The template's particles at the position in a display colour of the caller's.
  void PlayColor(std::string_view templ, host::Vector3 pos, host::Color tint);
  // The big bomb blast in the display colours of the two bombs.
  using EffectPort::BombBigEffect;
  void BombBigEffect(host::Vector3 pos, std::vector<host::Color> colors);

  // How many effects of `templ` were played so far.
  int Count(std::string_view templ) const;

  // The display colour of a piece colour; opaque white for any other value.
  static host::Color GetColor(ColorType color);

 private:
  static inline host::Ref<EffectManager> instance;
};

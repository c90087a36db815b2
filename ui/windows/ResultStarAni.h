#pragma once
// ResultStarAni and ScaleAni: the result window's stamp and score-gold animations. A stamp's
// clip is a fixed timeline: it shows its star (StarEnable), hands its gold to the count-up
// (GoldPlusAni), bursts (starEffect), then asks for the next stamp (NextSartAni), in that order.
// ScaleAni pulses the score-gold label while its flag is on. StarBurst is a stamp's burst: its
// sparks fly out from the star and fade.

#include "host/core/Component.h"
#include "host/core/Object.h"

class GameResultWindow;
namespace host {
class GameObject;
}

class ResultStarAni : public host::Component {
 public:
  // Times of the stamp's events on its clip, seconds from its start.
  static constexpr float kStarEnable = 0.f, kGoldPlus = 0.15f, kStarEffect = 0.3f, kNextStart = 0.4f;

  host::Ref<GameResultWindow> m_gameresultpop;
  host::Ref<host::GameObject> star;

  // Plays the stamp's clip (each time the stamp is shown).
  void OnEnable() override;
  void OnDisable() override;

  void NextSartAni();
  void GoldPlusAni();
  void starEffect();
  void StarEnable();
  void StarDisable();
};

class ScaleAni : public host::Component {
 public:
  bool SCALE_CHK = false;
  void ScaleAnichk();
  void Scaleidlechk();
};

class StarBurst : public host::Component {
 public:
  static constexpr float kSeconds = 0.5f;
  // Shows the burst and plays it from the start.
  void Play();
  // Hides it, its sparks stopped.
  void Stop();
};

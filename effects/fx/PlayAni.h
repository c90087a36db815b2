#pragma once
// PlayAni: a character face driven by its animator's flags "Smile", "Cry" and "Win" (Idle has
// none). StartAni switches the current flag off and the new one on; StartAniNoLoop does the same
// and, once the animator's current state has run its length, goes back to Idle.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Routine.h"

namespace host {
class Animator;
class SpriteRenderer;
}  // namespace host

class PlayAni : public host::Component {
 public:
  enum class AniPlay : std::int32_t { Smile = 0, Cry = 1, Idle = 2, Win = 3 };
  static std::string_view FlagName(AniPlay play);

  host::Animator* animator = nullptr;
  AniPlay m_Play = AniPlay::Idle;
  AniPlay m_startPlay = AniPlay::Idle;

  void StartAni(AniPlay play);
  void StartAniNoLoop(AniPlay play);

  void Awake() override;
  void OnEnable() override;

 private:
  void SetFlag(AniPlay play, bool on);
  host::Routine Co_BackToIdle(float seconds);
};

// ItemAni: the open pictures of an item (no behaviour). ScreenShot: an empty marker.
class ItemAni : public host::Component {
 public:
  ItemAni() { m_open.reserve(2); }
  std::vector<host::SpriteRenderer*> m_open;
};

class ScreenShot : public host::Component {};

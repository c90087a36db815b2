#pragma once
// CashScene: the short picture a booster plays over the tapped cell before its ability strikes: the
// hammer swings down, the bomb drops in and flares, the thunder orb is spun by its caller. Play
// starts the picture's own timeline (none for the thunder); IsPlaying holds until it has run out.
// The display takes the scenes from the object pool and hands them back.

#include "host/core/Component.h"
#include "host/core/Sequence.h"

namespace host {
class Template;
}

class CashScene : public host::Component {
 public:
  enum class Kind : int { Hammer = 0, Bomb = 1, Thunder = 2 };

  // The template of a kind: "PF_Cash_Hammer", "PF_Cash_Bomb", "PF_Cash_Thunder" (registered once).
  static const host::Template* RegisterTemplate(Kind kind);

  Kind m_kind = Kind::Hammer;

  void Play();
  bool IsPlaying() const;

 private:
  host::SequencePtr m_anim;
};

#pragma once
// WorldObjectAnimation: the base of the idle motions placed on template objects (Dounce's bob,
// Rocking's tilt). A motion cycle runs while m_IsPlay is set; with IsLoop it runs endlessly and
// starts by itself when the object starts or is shown.

#include "host/core/Component.h"

class WorldObjectAnimation : public host::Component {
 public:
  bool m_IsPlay = false;
  bool IsLoop = false;

  virtual bool IsPlay() const = 0;
  // Starts the motion.
  virtual void Actor() = 0;

  bool Active() const { return enabled(); }
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
};

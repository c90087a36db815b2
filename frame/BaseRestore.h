#pragma once
// BaseRestore: a component that hands its own object back to the object pool after a time. The
// pending hand-back is a delayed call of this component, so it lapses when the object is
// deactivated (taken back early) or destroyed.

#include "host/core/Component.h"

class BaseRestore : public host::Component {
 public:
  // Hands the object back to the pool now.
  virtual void Restore();
  // Drops a pending hand-back and schedules a new one after `seconds` of game time.
  void SetRestoreTime(float seconds);
};

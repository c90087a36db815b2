#pragma once
// DelayPooling: hands its object back to the pool `DelayTime` seconds after each activation,
// through a routine that deactivation stops.

#include "host/core/Component.h"
#include "host/core/Routine.h"

class DelayPooling : public host::Component {
 public:
  float DelayTime = 1;

  void OnEnable() override;

 private:
  host::Routine DelayRestore();
};

#pragma once
// EffectRestore: hands an effect's object back to the pool `RestoreTime` seconds after each
// activation.

#include "frame/BaseRestore.h"

class EffectRestore : public BaseRestore {
 public:
  float RestoreTime = 1;

  void OnEnable() override;
};

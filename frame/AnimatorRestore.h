#pragma once
// AnimatorRestore: on each activation plays the animator's current layer-0 state again from its
// start and hands the object back to the pool when that state's length has passed. An object
// without an animator is left alone.

#include "frame/BaseRestore.h"
#include "host/view/Animator.h"

class AnimatorRestore : public BaseRestore {
 public:
  void Awake() override;
  void OnEnable() override;

 private:
  host::Animator* m_Animator = nullptr;
  host::AnimatorStateInfo m_AnimStateInfo;
};

#pragma once
// Agreement: the first-run consent panel (privacy policy and terms of service). Both boxes must be
// ticked before Continue uncovers; Continue stores "GamePlayAgreement" = 1 and runs the action kept
// by Init. Once consent is stored, Init runs the action at once and the panel never shows.
// Un-ticking a box covers Continue again (consent that is withdrawn is not kept).

#include <functional>

#include "host/core/Component.h"
#include "host/core/Object.h"

class Agreement : public host::Component {
 public:
  bool isAgreePrivacy = false;
  bool isAgreeService = false;
  // Set with the scene: the two check marks and the cover over the continue button.
  host::Ref<host::GameObject> PrivacyCheck;
  host::Ref<host::GameObject> ServiceCheck;
  host::Ref<host::GameObject> ButtonCover;
  std::function<void()> OnComplete;

  void Init(std::function<void()> onComplete);
  void OnClickAgreePrivacy();
  void OnClickAgreeService();
  void OnClickContinue();
  void CheckContinue();
};

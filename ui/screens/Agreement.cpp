#include "ui/screens/Agreement.h"

#include "frame/SecurityPlayerPrefs.h"
#include "host/core/GameObject.h"

namespace {

void Show(const host::Ref<host::GameObject>& object, bool shown) {
  if (host::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void Agreement::Init(std::function<void()> onComplete) {
  if (SecurityPlayerPrefs::GetInt("GamePlayAgreement", 0) == 1) {
    if (onComplete) onComplete();
    return;
  }
  isAgreePrivacy = isAgreeService = false;
  Show(PrivacyCheck, false);
  Show(ServiceCheck, false);
  Show(ButtonCover, true);
  gameObject()->SetActive(true);
  OnComplete = std::move(onComplete);
}

void Agreement::OnClickAgreePrivacy() {
  isAgreePrivacy = !isAgreePrivacy;
  Show(PrivacyCheck, isAgreePrivacy);
  CheckContinue();
}

void Agreement::OnClickAgreeService() {
  isAgreeService = !isAgreeService;
  Show(ServiceCheck, isAgreeService);
  CheckContinue();
}

void Agreement::CheckContinue() { Show(ButtonCover, !(isAgreePrivacy && isAgreeService)); }

void Agreement::OnClickContinue() {
  // The cover takes the press while it shows; a direct call is refused the same way.
  if (!(isAgreePrivacy && isAgreeService)) return;
  SecurityPlayerPrefs::SetInt("GamePlayAgreement", 1);
  gameObject()->SetActive(false);
  std::function<void()> done = std::move(OnComplete);
  OnComplete = {};
  if (done) done();
}

#include "ui/windows/CloseAnimations.h"

#include <utility>

#include "host/view/Animator.h"

void CloseAnimation::AddEndAniCall(std::function<void()> handler) {
  if (handler) EndAniCall_.push_back(std::move(handler));
}

void CloseAnimation::RemoveEndAniCall() { EndAniCall_.clear(); }

void CloseAnimation::Start() { ani(); }

host::Animator* CloseAnimation::ani() {
  if (!ani_) ani_ = gameObject()->GetComponent<host::Animator>();
  return ani_.get();
}

void CloseAnimation::CloseAni() {
  if (host::Animator* a = ani()) {
    a->SetBool(flag_, true);
    return;
  }
  // A template without its animator would never close: close at once.
  EndAni(flag_);
}

void CloseAnimation::EndAni(std::string_view flag) {
  if (host::Animator* a = ani()) a->SetBool(flag, false);
  // Taken out before they run: a handler may start another close.
  std::vector<std::function<void()>> handlers = std::exchange(EndAniCall_, {});
  for (auto& h : handlers) h();
}

void Banner::OnAnimationEvent(std::string_view name) {
  if (name == endEvent()) EndAni(flag());
}

void Child::OnAnimationEvent(std::string_view name) {
  if (name == endEvent()) EndAni(flag());
}

void Parent::OnAnimationEvent(std::string_view name) {
  if (name == endEvent()) EndAni(flag());
  if (name == "Popup_pop_Game") EndAni("COMEBACK_GAME");
}

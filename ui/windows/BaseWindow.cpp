#include "ui/windows/BaseWindow.h"

#include <utility>

#include "ui/windows/IAniWindow.h"
#include "ui/windows/WindowManager.h"

void BaseWindow::OnEnable() {
  // Cleared before it runs: the action may open or close this very window.
  if (auto call = std::exchange(OpenCall, nullptr)) call();
}

void BaseWindow::OnDisable() {
  if (auto call = std::exchange(CloseCall, nullptr)) call();
}

void BaseWindow::Close() {
  WindowManager* manager = WindowManager::Instance();
  for (const auto& c : gameObject()->components()) {
    if (auto* ani = dynamic_cast<IAniWindow*>(c.get())) {
      // A second close while the animation runs adds nothing: the window closes once.
      if (ani->IsClosing()) return;
      host::Ref<BaseWindow> self(this);
      ani->AddEndAniCall([self] {
        if (WindowManager* m = WindowManager::Instance()) m->Close(self.get());
      });
      ani->CloseAni();
      return;
    }
  }
  if (manager) manager->Close(this);
}

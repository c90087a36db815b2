#include "ui/windows/WindowTemplates.h"

#include "host/core/GameObject.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void WindowTemplates::Register() {
  RegisterDialogs();
  RegisterPlayWindows();
  RegisterMetaWindows();
}

host::GameObject* WindowTemplates::CreateManager(host::GameObject* uiRoot) {
  host::GameObject* o = WindowLook::Child(uiRoot, "WindowManager");
  // The root and the dimmer exist before the manager wakes, so it takes them.
  host::GameObject* windows = WindowLook::Child(o, "WindowRoot");
  host::GameObject* dim = WindowLook::Dimmer(o);
  o->SetActive(false);
  auto* manager = o->AddComponent<WindowManager>();
  manager->m_windowRoot = windows;
  manager->m_background = dim;
  o->SetActive(true);
  return o;
}

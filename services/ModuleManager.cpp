#include "services/ModuleManager.h"

#include "host/core/Application.h"
#include "host/core/Log.h"
#include "services/ErrorReportModule.h"
#include "services/LogWriter.h"

namespace Zorv::Modules {

ModuleManager* ModuleManager::instance() {
  if (!_instance.HasInstance()) {
    if (ModuleManager* made = _instance.GetInstance()) host::GameObject::DontDestroyOnLoad(made->gameObject());
  }
  return _instance.instance.get();
}

void ModuleManager::ReleaseAllModules() {
  ModuleManager* m = _instance.instance.get();
  if (!m) return;
  for (auto& ref : m->modules) {
    if (ModuleBase<>* module = ref.get()) {
      module->Release();
      host::Object::DestroyImmediate(module->gameObject());
    }
  }
  m->modules.clear();
}

void ModuleManager::Release() {
  ReleaseAllModules();
  if (ModuleManager* m = _instance.instance.get()) host::Object::DestroyImmediate(m->gameObject());
}

bool ModuleManager::Initialized() {
  ModuleManager* m = _instance.instance.get();
  if (!m || m->modules.empty()) return false;
  for (const auto& ref : m->modules)
    if (!ref || !ref->Initialized()) return false;
  return true;
}

host::RoutineHandle ModuleManager::AddDefaultModules() {
  return instance()->StartCoroutine(instance()->DefaultModules());
}

host::Routine ModuleManager::DefaultModules() {
  const host::RoutineHandle log = AddModule<LogWriter>();
  while (log.IsRunning()) co_await host::NextFrame();
  const host::RoutineHandle report = AddModule<ErrorReportModule>();
  while (report.IsRunning()) co_await host::NextFrame();
}

host::Routine ModuleManager::InitModule(host::Ref<ModuleBase<>> module) {
  if (eventHandler) eventHandler->OnPreload(*module);
  // Run on the module itself, so its routine ends with it if it is released meanwhile.
  const host::RoutineHandle init = module->StartCoroutine(module->Init());
  while (init.IsRunning()) co_await host::NextFrame();
  if (!module || error) co_return;
  if (eventHandler) eventHandler->OnPostLoad(*module);
  module->SetInitialized(true);
}

void ModuleManager::SetEventHandler(IModuleEventHandler* handler) {
  if (ModuleManager* m = _instance.instance.get()) m->eventHandler = handler;
}

void ModuleManager::SetModuleEventHandler(IModuleEventHandler* handler) { instance()->eventHandler = handler; }

void ModuleManager::Log(std::string_view text) {
  ModuleManager* m = _instance.instance.get();
  if (m && m->eventHandler) m->eventHandler->OnLog(text);
}

void ModuleManager::Error(std::string_view text, ErrorNextAction next) {
  ModuleManager* m = _instance.instance.get();
  if (m && m->eventHandler) m->eventHandler->OnError(text, next);
}

void ModuleManager::Notice(std::string_view text) {
  ModuleManager* m = _instance.instance.get();
  if (m && m->eventHandler) m->eventHandler->OnNotice(text);
}

void ModuleManager::LoadStep(ModuleBase<>& module, std::string_view stepName, float progress, float currentRate,
                             float speed) {
  ModuleManager* m = _instance.instance.get();
  if (m && m->eventHandler) m->eventHandler->OnLoadStep(module, stepName, progress, currentRate, speed);
}

void ModuleManager::TestLowMemory() {
  if (ModuleManager* m = _instance.instance.get()) m->OnLowMemory();
}

void ModuleManager::Awake() {
  lowMemoryToken_ = host::Application::AddLowMemoryListener([this] { OnLowMemory(); });
}

void ModuleManager::OnDestroy() { host::Application::RemoveListener(lowMemoryToken_); }

// Resources are read per call and nothing is collected, so there is nothing to free: the warning
// tells that the notice came.
void ModuleManager::OnLowMemory() { host::Log::Warning("ModuleManager.OnLowMemory"); }

}  // namespace Zorv::Modules

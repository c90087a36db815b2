#pragma once
// ModuleManager: hosts the long-lived service modules outside any scene.
//
// The manager is one object ("ModuleManager", made on first use of instance()) that survives scene
// loads; each module is made once, on a child object named after its type, and initialised by its
// own Init routine. The game adds two modules, LogWriter then ErrorReportModule, through
// AddDefaultModules when the issue-report object starts (TestErrorReport.h).
//
// `error` (nothing in the game sets it) stops modules from being added and marked initialised; the
// event handler (nothing in the game installs one) hears what the host does.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "frame/TypeName.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"
#include "services/ModuleBase.h"
#include "services/ZorvSingleton.h"

namespace Zorv::Modules {

class ModuleManager : public host::Component {
 public:
  enum class ErrorNextAction : std::int32_t { None = 0, ReloadingScene = 1, GotoAppMarket = 2, QuitApp = 3 };

  class IModuleEventHandler {
   public:
    virtual ~IModuleEventHandler() = default;
    virtual void OnPreload(ModuleBase<>& module) = 0;
    virtual void OnLoadStep(ModuleBase<>& module, std::string_view stepName, float progress, float currentRate,
                            float speed) = 0;
    virtual void OnPostLoad(ModuleBase<>& module) = 0;
    virtual void OnLog(std::string_view text) = 0;
    virtual void OnError(std::string_view text, ErrorNextAction next) = 0;
    virtual void OnNotice(std::string_view text) = 0;
  };

  static inline ZorvSingleton<ModuleManager> _instance{SingletonFindOption::FindOnce,
                                                       SingletonCreateOption::CreateSimple};
  static inline bool error = false;
  IModuleEventHandler* eventHandler = nullptr;
  std::vector<host::Ref<ModuleBase<>>> modules;

  // The one manager, made (and marked to survive scene loads) when there is none.
  static ModuleManager* instance();

  // Adds a module of type T (nothing while `error` is set) and gives its initialisation routine;
  // an empty handle when T is already hosted.
  template <class T>
  static host::RoutineHandle AddModule() {
    if (error) return {};
    return instance()->DoAddModule<T>();
  }
  template <class T>
  host::RoutineHandle DoAddModule();

  // Releases and destroys (at once) the module whose type is exactly T, if any.
  template <class T>
  static void ReleaseModule() {
    ModuleManager* m = _instance.instance.get();
    if (!m) return;
    for (auto it = m->modules.begin(); it != m->modules.end(); ++it) {
      ModuleBase<>* module = it->get();
      if (module && typeid(*module) == typeid(T)) {
        module->Release();
        host::Object::DestroyImmediate(module->gameObject());
        m->modules.erase(it);
        return;
      }
    }
  }
  static void ReleaseAllModules();
  // Releases every module, then destroys the manager's object.
  static void Release();
  // False with no modules; else true when every module is initialised.
  static bool Initialized();

  // Adds LogWriter and waits for its initialisation, then ErrorReportModule likewise.
  static host::RoutineHandle AddDefaultModules();

  // Sets the handler only when the manager exists.
  static void SetEventHandler(IModuleEventHandler* handler);
  // Sets the handler, making the manager when needed.
  static void SetModuleEventHandler(IModuleEventHandler* handler);

  static void Log(std::string_view text);
  static void Error(std::string_view text, ErrorNextAction next);
  static void Notice(std::string_view text);
  static void LoadStep(ModuleBase<>& module, std::string_view stepName, float progress, float currentRate, float speed);
  static void ClearError() { error = false; }
  static bool HasError() { return error; }
  // Runs the low-memory handling now.
  static void TestLowMemory();
  static void OnLogOut() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  host::Routine InitModule(host::Ref<ModuleBase<>> module);
  host::Routine DefaultModules();
  void OnLowMemory();

  std::uint64_t lowMemoryToken_ = 0;
};

template <class T>
host::RoutineHandle ModuleManager::DoAddModule() {
  for (const auto& m : modules) {
    if (const ModuleBase<>* held = m.get(); held && typeid(*held) == typeid(T)) return {};
  }
  host::GameObject* object = host::GameObject::Create(TypeName<T>(), &gameObject()->transform());
  T* module = object->AddComponent<T>();
  modules.emplace_back(module);
  module->SetInstance();
  return StartCoroutine(InitModule(host::Ref<ModuleBase<>>(module)));
}

}  // namespace Zorv::Modules

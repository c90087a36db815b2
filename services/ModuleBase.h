#pragma once
// ModuleBase: a long-lived service module of the module host (ModuleManager.h).
//
// ModuleBase<> is the untyped base the host keeps in its list; a module derives from ModuleBase<T>
// with itself as T, which gives it the static Instance: a handle that reads null once the module is
// destroyed, so a caller tests it before use.

#include <string>
#include <string_view>

#include "frame/TypeName.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"

namespace Zorv::Modules {

template <class T = void>
class ModuleBase;

template <>
class ModuleBase<void> : public host::Component {
 public:
  bool Initialized() const { return initialized_; }
  void SetInitialized(bool value) { initialized_ = value; }
  const std::string& Name() const { return moduleName_; }

  // Registers the module as its type's instance.
  virtual void SetInstance() = 0;
  // The routine that initialises the module; the host runs it on the module.
  virtual host::Routine Init() = 0;
  // Frees what the module holds; the host destroys its object afterwards.
  virtual void Release() = 0;

  void LoadStep(std::string_view stepName, float progress, float currentRate, float speed) {
    (void)stepName, (void)progress, (void)currentRate, (void)speed;
  }

 protected:
  std::string moduleName_;

 private:
  bool initialized_ = false;
};

template <class T>
class ModuleBase : public ModuleBase<void> {
 public:
  static inline host::Ref<T> Instance;

  ModuleBase() { moduleName_ = TypeName<T>(); }
  void SetInstance() override { Instance = static_cast<T*>(this); }
};

}  // namespace Zorv::Modules

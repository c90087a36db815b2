// The module host: its singleton holder, adding, initialising and releasing modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/testing/Driver.h"
#include "services/ErrorReportModule.h"
#include "services/LogWriter.h"
#include "services/ModuleManager.h"
#include "services/ZorvSingleton.h"

namespace {

using Zorv::Modules::ModuleBase;
using Zorv::Modules::ModuleManager;

class Probe : public host::Component {};

// A module whose initialisation takes three frames.
class SlowModule : public ModuleBase<SlowModule> {
 public:
  host::Routine Init() override {
    for (int i = 0; i < 3; ++i) co_await host::NextFrame();
  }
  void Release() override { ++released; }
  static inline int released = 0;
};

class QuickModule : public ModuleBase<QuickModule> {
 public:
  host::Routine Init() override { co_return; }
  void Release() override {}
};

TEST(ZorvSingleton, FindAndCreateOptions) {
  struct Case {
    const char* name;
    SingletonFindOption find;
    SingletonCreateOption create;
    bool existsAtFirst;
    bool addedBeforeSecond;
    bool firstGives;        // the first GetInstance gives an object
    bool firstIsExisting;   // ... and it is the one already there
    bool secondGivesAdded;  // the second call gives the one added in between
  } cases[] = {
      {"find once finds", SingletonFindOption::FindOnce, SingletonCreateOption::DontCreate, true, false, true, true,
       false},
      {"find once searches no more", SingletonFindOption::FindOnce, SingletonCreateOption::DontCreate, false, true,
       false, false, false},
      {"find always searches again", SingletonFindOption::FindAlways, SingletonCreateOption::DontCreate, false, true,
       false, false, true},
      {"create simple makes one", SingletonFindOption::FindOnce, SingletonCreateOption::CreateSimple, false, false,
       true, false, false},
      {"dont find makes a new one", SingletonFindOption::DontFind, SingletonCreateOption::CreateSimple, true, false,
       true, false, false},
      {"load prefab makes none", SingletonFindOption::FindOnce, SingletonCreateOption::LoadPrefab, false, false, false,
       false, false},
  };
  for (const Case& c : cases) {
    host::testing::Driver driver;
    Probe* existing = c.existsAtFirst ? host::GameObject::Create("There")->AddComponent<Probe>() : nullptr;
    ZorvSingleton<Probe> holder(c.find, c.create);
    Probe* first = holder.GetInstance();
    EXPECT_EQ(first != nullptr, c.firstGives) << c.name;
    EXPECT_EQ(first && first == existing, c.firstIsExisting) << c.name;
    if (first && !existing) {
      EXPECT_EQ(first->gameObject()->name(), "Probe") << c.name;
    }
    if (c.addedBeforeSecond) {
      Probe* added = host::GameObject::Create("Later")->AddComponent<Probe>();
      EXPECT_EQ(holder.GetInstance() == added, c.secondGivesAdded) << c.name;
    }
    holder.Clear();
    EXPECT_FALSE(holder.HasInstance()) << c.name;
  }
}

TEST(ModuleManager, AddsATypeOnceAndIsInitialisedOnlyWhenEveryModuleIs) {
  host::testing::Driver driver;
  EXPECT_FALSE(ModuleManager::Initialized());
  const host::RoutineHandle first = ModuleManager::AddModule<SlowModule>();
  EXPECT_TRUE(first.IsRunning());
  EXPECT_FALSE(ModuleManager::AddModule<SlowModule>().IsRunning());
  ModuleManager::AddModule<QuickModule>();
  EXPECT_EQ(ModuleManager::instance()->modules.size(), 2u);
  EXPECT_EQ(host::GameObject::Find("SlowModule")->transform().parent(), &ModuleManager::instance()->transform());
  driver.Step(2);
  EXPECT_FALSE(ModuleManager::Initialized());
  EXPECT_FALSE(SlowModule::Instance->Initialized());
  driver.Step(3);
  EXPECT_TRUE(ModuleManager::Initialized());
  EXPECT_TRUE(ModuleManager::instance()->gameObject()->survivesSceneLoad());
}

TEST(ModuleManager, TheErrorFlagStopsAddingAndMarking) {
  host::testing::Driver driver;
  ModuleManager::error = true;
  EXPECT_FALSE(ModuleManager::AddModule<QuickModule>().IsRunning());
  EXPECT_FALSE(QuickModule::Instance);
  ModuleManager::error = false;
  ModuleManager::AddModule<SlowModule>();
  ModuleManager::error = true;
  driver.Step(5);
  EXPECT_FALSE(SlowModule::Instance->Initialized());
  ModuleManager::ClearError();
  EXPECT_FALSE(ModuleManager::HasError());
}

TEST(ModuleManager, ReleasedModulesReadNull) {
  host::testing::Driver driver;
  SlowModule::released = 0;
  ModuleManager::AddModule<SlowModule>();
  ModuleManager::AddModule<QuickModule>();
  ModuleManager::ReleaseModule<SlowModule>();
  EXPECT_FALSE(SlowModule::Instance);
  EXPECT_EQ(SlowModule::released, 1);
  EXPECT_TRUE(QuickModule::Instance);
  driver.Step(5);  // the released module's initialisation ended with it
  EXPECT_TRUE(ModuleManager::Initialized());
  ModuleManager::Release();
  EXPECT_FALSE(QuickModule::Instance);
  EXPECT_EQ(host::GameObject::Find("ModuleManager"), nullptr);
}

struct Recorder : ModuleManager::IModuleEventHandler {
  std::vector<std::string> seen;
  void OnPreload(Zorv::Modules::ModuleBase<>& m) override { seen.push_back("pre " + m.Name()); }
  void OnLoadStep(Zorv::Modules::ModuleBase<>&, std::string_view, float, float, float) override {}
  void OnPostLoad(Zorv::Modules::ModuleBase<>& m) override { seen.push_back("post " + m.Name()); }
  void OnLog(std::string_view t) override { seen.push_back("log " + std::string(t)); }
  void OnError(std::string_view t, ModuleManager::ErrorNextAction) override {
    seen.push_back("error " + std::string(t));
  }
  void OnNotice(std::string_view t) override { seen.push_back("notice " + std::string(t)); }
};

TEST(ModuleManager, DefaultModulesStartTheLogWriterFirst) {
  host::testing::Driver driver;
  Recorder recorder;
  ModuleManager::SetEventHandler(&recorder);  // no manager yet: not set
  ModuleManager::Log("lost");
  ModuleManager::SetModuleEventHandler(&recorder);
  const host::RoutineHandle defaults = ModuleManager::AddDefaultModules();
  driver.Step(3);
  EXPECT_FALSE(defaults.IsRunning());
  EXPECT_TRUE(ModuleManager::Initialized());
  ModuleManager::Notice("hi");
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"pre LogWriter", "post LogWriter", "pre ErrorReportModule",
                                                     "post ErrorReportModule", "notice hi"}));
  EXPECT_NE(host::GameObject::Find("ErrorReportModule"), nullptr);
  ModuleManager::SetModuleEventHandler(nullptr);
}

TEST(ModuleManager, LowMemoryIsLogged) {
  host::testing::Driver driver;
  ModuleManager::instance();
  driver.LowMemory();
  ModuleManager::TestLowMemory();
  int warnings = 0;
  for (const auto& m : driver.logs())
    warnings += m.type == host::LogType::Warning && m.message == "ModuleManager.OnLowMemory";
  EXPECT_EQ(warnings, 2);
}

}  // namespace

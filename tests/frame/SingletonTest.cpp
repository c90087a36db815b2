// The two singleton bases: find or create, one instance, and what they log.

#include <gtest/gtest.h>

#include "frame/Singleton.h"
#include "frame/spare/MonoSingleton.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"

namespace {

struct Manager : Singleton<Manager> {};

// Exposes the base's quitting flag. It stays set once an instance has been destroyed, and Instance
// then gives null, so later tests need a way to clear it.
struct Keeper : MonoSingleton<Keeper> {
  static void Reopen() { applicationIsQuitting = false; }
};

class SingletonTest : public ::testing::Test {
 protected:
  // Cleared on both sides, so neither an earlier test nor the one just run can leave the flag set.
  void SetUp() override { Keeper::Reopen(); }
  void TearDown() override { Keeper::Reopen(); }
  host::testing::Driver driver;
};

TEST_F(SingletonTest, SingletonFindsOrCreatesOneAndNeverDangles) {
  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Manager::Instance(), made);
  EXPECT_EQ(made->gameObject()->name(), "Manager");
  EXPECT_EQ(host::FindObjectsOfType<Manager>().size(), 1u);

  // The base has already handed out this instance. The next call must notice that it is gone and
  // find the placed one instead of returning the old pointer.
  host::Object::DestroyImmediate(made->gameObject());
  Manager* placed = host::GameObject::Create("placed")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), placed);
}

TEST_F(SingletonTest, MonoSingletonCreatesASurvivorAndLogs) {
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->gameObject()->name(), "(singleton) Keeper");
  EXPECT_TRUE(keeper->gameObject()->survivesSceneLoad());
  EXPECT_TRUE(driver.HasLog("'(singleton) Keeper' was created"));
  EXPECT_EQ(Keeper::Instance(), keeper);
}

TEST_F(SingletonTest, MonoSingletonUsesThePlacedOne) {
  Keeper* placed = host::GameObject::Create("placed")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), placed);
  EXPECT_TRUE(driver.HasLog("[Singleton] Using instance already created: placed"));
}

TEST_F(SingletonTest, MonoSingletonComplainsAboutTwo) {
  host::GameObject::Create("a")->AddComponent<Keeper>();
  host::GameObject::Create("b")->AddComponent<Keeper>();
  // Two instances are an error to report, not a reason to return null.
  EXPECT_NE(Keeper::Instance(), nullptr);
  EXPECT_TRUE(
      driver.HasLog("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it."));
}

TEST_F(SingletonTest, MonoSingletonGivesNullOnceItsInstanceIsDestroyed) {
  host::Object::DestroyImmediate(Keeper::Instance()->gameObject());
  // Drops the line logged when the instance was created, leaving only what the next call logs.
  driver.ClearLogs();
  EXPECT_EQ(Keeper::Instance(), nullptr);
  EXPECT_TRUE(driver.HasLog(
      "[Singleton] Instance 'Keeper' already destroyed on application quit. Won't create again - returning null."));
  // Shows that the refused call did not create an instance behind the null.
  EXPECT_TRUE(host::FindObjectsOfType<Keeper>().empty());
}

}  // namespace

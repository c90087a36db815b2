// Component: the walk version that drawers keep their walk by.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/testing/Driver.h"

using namespace host;

namespace {

class Plain : public Component {};

// A drawer keeps its walk while the version stays: every change of any component's walked()
// answer must move it, or a dead or hidden component would still be drawn.
TEST(ComponentWalk, EveryChangeOfWhatIsWalkedMovesTheVersion) {
  host::testing::Driver driver;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  std::vector<Ref<Component>> all;
  auto add = [&all](GameObject* go) {
    Component* c = go->AddComponent<Plain>();
    all.emplace_back(c);
    return c;
  };
  Component* ca = add(a);
  Component* cb = add(b);
  Component* cb2 = add(b);
  add(off);
  // A dead one reads as not walked (its handle is null from the moment it dies).
  auto answers = [&all] {
    std::vector<bool> out;
    for (const Ref<Component>& r : all) out.push_back(r && r->walked());
    return out;
  };
  struct Row {
    std::string what;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"a component disabled", [&] { cb->SetEnabled(false); }},
      {"enabled again", [&] { cb->SetEnabled(true); }},
      {"its object deactivated", [&] { b->SetActive(false); }},
      {"activated again", [&] { b->SetActive(true); }},
      {"the parent deactivated", [&] { a->SetActive(false); }},
      {"the parent activated again", [&] { a->SetActive(true); }},
      {"moved under an inactive object", [&] { b->transform().SetParent(&off->transform()); }},
      {"moved back", [&] { b->transform().SetParent(&a->transform()); }},
      {"a component added", [&] { add(b); }},
      {"a component destroyed at once", [&] { Object::DestroyImmediate(cb2); }},
      {"an object destroyed at once", [&] { Object::DestroyImmediate(b); }},
      {"a component destroyed at the frame's end", [&] {
         Object::Destroy(ca);
         driver.Step();
       }},
      {"an object destroyed at the frame's end", [&] {
         add(a);
         const std::vector<bool> before = answers();
         const std::uint64_t version = Component::walkVersion();
         Object::Destroy(a);
         driver.Step();
         // Checked here too: the add above moved the version by itself.
         EXPECT_NE(answers(), before);
         EXPECT_NE(Component::walkVersion(), version);
       }},
  };
  // Cameras pick by layer, so a drawer's kept walk holds it too.
  const std::uint64_t beforeLayer = Component::walkVersion();
  a->SetLayer(3);
  EXPECT_NE(Component::walkVersion(), beforeLayer) << "a layer change";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<bool> before = answers();
    const std::uint64_t version = Component::walkVersion();
    row.change();
    EXPECT_NE(answers(), before) << "the row changes nothing walked";
    EXPECT_NE(Component::walkVersion(), version);
  }
}

}  // namespace

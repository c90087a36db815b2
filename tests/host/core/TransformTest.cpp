// World values kept between reads follow every change made after they were read.
#include <gtest/gtest.h>

#include <functional>

#include "host/core/GameObject.h"
#include "host/testing/Driver.h"

using namespace host;

namespace {

struct World {
  Vector3 position, euler, scale;
  bool operator==(const World&) const = default;
};

World Read(const Transform& t) { return {t.position(), t.eulerAngles(), t.lossyScale()}; }

TEST(TransformTest, KeptWorldValuesFollowAChangeAnywhereUpTheChain) {
  host::testing::Driver driver;
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", &top->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  GameObject* other = GameObject::Create("other");
  GameObject* unrelated = GameObject::Create("unrelated");
  top->transform().SetLocalPosition({1, 2, 0});
  mid->transform().SetLocalScale({2, 2, 1});
  leaf->transform().SetLocalPosition({0.5f, 0, -1});
  other->transform().SetLocalPosition({-3, 0, 0});
  other->transform().SetLocalEulerAngles({0, 0, 90});
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"top moved", [&] { top->transform().SetLocalPosition({4, -1, 0}); }},
      {"mid turned", [&] { mid->transform().SetLocalEulerAngles({0, 0, 30}); }},
      {"mid scaled", [&] { mid->transform().SetLocalScale({0.5f, 3, 1}); }},
      {"mid turned off the plane", [&] { mid->transform().SetLocalEulerAngles({40, 0, 10}); }},
      {"top turned in the world", [&] { top->transform().SetEulerAngles({0, 0, -45}); }},
      {"leaf placed in the world", [&] { leaf->transform().SetPosition({7, 7, 0}); }},
      {"leaf moved under another, local kept", [&] { leaf->transform().SetParent(&other->transform(), false); }},
      {"other moved under mid, local kept", [&] { other->transform().SetParent(&mid->transform(), false); }},
      {"mid made a root, local kept", [&] { mid->transform().SetParent(nullptr, false); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const World before = Read(leaf->transform());
    EXPECT_EQ(Read(leaf->transform()), before);
    c.make();
    const World after = Read(leaf->transform());
    EXPECT_FALSE(after == before) << "the change moves the leaf";
    // Worked out afresh once something unrelated changes: the same values.
    unrelated->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Read(leaf->transform()), after);
  }
}

}  // namespace

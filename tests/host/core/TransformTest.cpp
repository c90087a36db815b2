// World values kept between reads follow every change made after they were read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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


// A world turn is set through the chain as it is now, not as it was when its angles were last kept.
TEST(TransformTest, AWorldTurnIsSetThroughWhatTheChainIsNow) {
  host::testing::Driver driver;
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", &top->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  GameObject* tilted = GameObject::Create("tilted");
  tilted->transform().SetLocalEulerAngles({0, 25, 0});
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"mid tilted off the plane", [&] { mid->transform().SetLocalEulerAngles({40, 0, 10}); }},
      {"mid flat again", [&] { mid->transform().SetLocalEulerAngles({0, 0, 20}); }},
      {"top tilted", [&] { top->transform().SetLocalEulerAngles({0, 30, 0}); }},
      {"top flat again", [&] { top->transform().SetLocalEulerAngles({0, 0, -15}); }},
      {"leaf moved under a tilted root", [&] { leaf->transform().SetParent(&tilted->transform()); }},
      {"leaf moved back", [&] { leaf->transform().SetParent(&mid->transform()); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    for (GameObject* go : {top, mid, leaf}) Read(go->transform());  // keeps the chain's angles
    c.make();
    leaf->transform().SetEulerAngles({0, 0, 30});
    const Vector3 e = leaf->transform().eulerAngles();
    // Angles off the plane read in [0, 360).
    for (const auto& [got, want] : {std::pair{e.x, 0.f}, {e.y, 0.f}, {e.z, 30.f}})
      EXPECT_NEAR(std::remainder(got - want, 360.f), 0, 1e-3f) << got;
  }
}

// Values are kept on some transforms and not others (only some are read between changes): after
// every change each transform reads as one built afresh with the same locals, which keeps nothing.
TEST(TransformTest, KeptWorldValuesMatchAFreshChainWhereverTheyWereRead) {
  host::testing::Driver driver;
  std::vector<GameObject*> t;
  t.push_back(GameObject::Create("0"));
  for (int parent : {0, 0, 1, 3, 2}) t.push_back(GameObject::Create(std::to_string(t.size()), &t[parent]->transform()));
  auto fresh = [&](std::size_t i) {
    // The same chain again, top first.
    std::vector<const Transform*> chain;
    for (const Transform* at = &t[i]->transform(); at; at = at->parent()) chain.insert(chain.begin(), at);
    Transform* up = nullptr;
    for (const Transform* at : chain) {
      GameObject* copy = GameObject::Create("copy", up);
      copy->transform().SetLocalPosition(at->localPosition());
      copy->transform().SetLocalEulerAngles(at->localEulerAngles());
      copy->transform().SetLocalScale(at->localScale());
      up = &copy->transform();
    }
    const World w = Read(*up);
    Object::DestroyImmediate(up->root()->gameObject());
    return w;
  };
  struct Step {
    const char* name;
    std::function<void()> make;
    std::vector<int> read;  // which are read (and keep their values) before the next change
  };
  const Step steps[] = {
      {"only the deepest read", [] {}, {4}},
      {"the top moved", [&] { t[0]->transform().SetLocalPosition({1, 2, 0}); }, {4, 5}},
      {"a middle one scaled", [&] { t[1]->transform().SetLocalScale({2, 0.5f, 1}); }, {3}},
      {"a middle one turned", [&] { t[3]->transform().SetLocalEulerAngles({0, 0, 30}); }, {4}},
      {"the top turned", [&] { t[0]->transform().SetLocalEulerAngles({0, 0, 15}); }, {2, 5}},
      {"a kept branch moved under an unread one", [&] { t[3]->transform().SetParent(&t[2]->transform(), false); }, {4}},
      {"the unread one's parent moved", [&] { t[2]->transform().SetLocalPosition({-1, 3, 0}); }, {}},
      {"the top scaled with nothing read", [&] { t[0]->transform().SetLocalScale({3, 3, 1}); }, {1}},
      {"a branch made a root", [&] { t[2]->transform().SetParent(nullptr, true); }, {4, 5}},
      {"the old top moved", [&] { t[0]->transform().SetLocalPosition({5, 5, 0}); }, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.make();
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(Read(t[i]->transform()), fresh(i)) << "transform " << i;
    // Reading every one keeps them all; forget all but the step's by a change from the top.
    t[0]->transform().SetLocalPosition(t[0]->transform().localPosition() + Vector3{0.25f, 0, 0});
    if (t[2]->transform().parent() == nullptr)
      t[2]->transform().SetLocalPosition(t[2]->transform().localPosition() + Vector3{0.25f, 0, 0});
    for (int i : s.read) Read(t[std::size_t(i)]->transform());
  }
}

// What is worked out from a transform's world values may be kept while its stamp stays: the stamp
// moves with every change of it or of one above it, and with nothing else.
TEST(TransformTest, TheWorldStampMovesWithAChangeUpTheChainOnly) {
  host::testing::Driver driver;
  GameObject* root = GameObject::Create("root");
  GameObject* middle = GameObject::Create("middle", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &middle->transform());
  GameObject* below = GameObject::Create("below", &leaf->transform());
  GameObject* aside = GameObject::Create("aside", &root->transform());
  GameObject* other = GameObject::Create("other");
  struct Step {
    const char* name;
    std::function<void()> change;
    bool moves;
  };
  const Step steps[] = {
      {"a sibling moved", [&] { aside->transform().SetLocalPosition({1, 0, 0}); }, false},
      {"a child moved", [&] { below->transform().SetLocalPosition({1, 0, 0}); }, false},
      {"another root scaled", [&] { other->transform().SetLocalScale({2, 2, 2}); }, false},
      {"the root moved", [&] { root->transform().SetLocalPosition({0, 1, 0}); }, true},
      {"the middle turned", [&] { middle->transform().SetLocalEulerAngles({0, 0, 30}); }, true},
      {"the middle scaled", [&] { middle->transform().SetLocalScale({1, 2, 1}); }, true},
      {"itself moved", [&] { leaf->transform().SetLocalPosition({0, 0, 1}); }, true},
      {"moved under another parent", [&] { leaf->transform().SetParent(&aside->transform()); }, true},
      {"its old parent moved", [&] { middle->transform().SetLocalPosition({5, 0, 0}); }, false},
      {"its new parent moved", [&] { aside->transform().SetLocalPosition({2, 0, 0}); }, true},
      {"made a root", [&] { leaf->transform().SetParent(nullptr); }, true},
  };
  std::uint64_t stamp = leaf->transform().worldStamp();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    const std::uint64_t now = leaf->transform().worldStamp();
    EXPECT_EQ(now != stamp, s.moves);
    EXPECT_EQ(leaf->transform().worldStamp(), now) << "asked again, unchanged";
    stamp = now;
  }
}

// A level that only moves is taken on a shorter path; every way a level is turned or scaled, and
// made plain again, shows in the points it converts (the point of `mid`'s space (1, 1, 0)).
TEST(TransformTest, PointsFollowALevelTurnedOrScaledAndMadePlainAgain) {
  host::testing::Driver driver;
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", &top->transform());
  GameObject* big = GameObject::Create("big");
  top->transform().SetLocalPosition({1, 2, 0});
  big->transform().SetLocalScale({2, 2, 1});
  struct Step {
    const char* name;
    std::function<void()> make;
    Vector3 world;
  };
  const Step steps[] = {
      {"plain", [] {}, {2, 3, 0}},
      {"scaled", [&] { mid->transform().SetLocalScale({2, 2, 1}); }, {3, 4, 0}},
      {"scaled back to one", [&] { mid->transform().SetLocalScale(Vector3::one()); }, {2, 3, 0}},
      {"turned", [&] { mid->transform().SetLocalEulerAngles({0, 0, 90}); }, {0, 3, 0}},
      {"turned back", [&] { mid->transform().SetLocalEulerAngles(Vector3::zero()); }, {2, 3, 0}},
      {"turned in the world", [&] { mid->transform().SetEulerAngles({0, 0, 90}); }, {0, 3, 0}},
      {"turned back in the world", [&] { mid->transform().SetEulerAngles(Vector3::zero()); }, {2, 3, 0}},
      // Its world scale stays 1, so its own scale becomes 0.5.
      {"moved under a scaled one, world kept", [&] { mid->transform().SetParent(&big->transform(), true); }, {2, 3, 0}},
      {"the scaled one made plain", [&] { big->transform().SetLocalScale(Vector3::one()); }, {1, 1.5f, 0}},
  };
  constexpr float kNear = 1e-5f;
  const Vector3 local{1, 1, 0};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.make();
    const Vector3 w = mid->transform().TransformPoint(local);
    EXPECT_NEAR(w.x, s.world.x, kNear);
    EXPECT_NEAR(w.y, s.world.y, kNear);
    const Vector3 back = mid->transform().InverseTransformPoint(s.world);
    EXPECT_NEAR(back.x, local.x, kNear);
    EXPECT_NEAR(back.y, local.y, kNear);
  }
  // A long chain, one level scaled near its top.
  std::vector<GameObject*> chain{GameObject::Create("0")};
  for (int i = 1; i < 40; ++i) {
    chain.push_back(GameObject::Create(std::to_string(i), &chain.back()->transform()));
    chain.back()->transform().SetLocalPosition({1, 0, 0});
  }
  chain[2]->transform().SetLocalScale({2, 1, 1});
  // Two levels of 1 above the scaled one, 37 below it at twice the length.
  EXPECT_EQ(chain.back()->transform().position(), Vector3(2 + 2 * 37, 0, 0));
  EXPECT_EQ(chain.back()->transform().InverseTransformPoint({2 + 2 * 37 + 4, 0, 0}), Vector3(2, 0, 0));
}

// A world position set is stored as the local one the general conversion gives, and read back as
// the general conversion gives it, bit for bit, whatever the chain above. The values round
// differently when the levels are taken in another order.
TEST(TransformTest, AWorldPositionIsStoredAsTheConversionGivesItUnderAnyChain) {
  host::testing::Driver driver;
  struct Shape {
    const char* name;
    std::vector<std::function<void(Transform&)>> levels;  // from the root down to the parent
  };
  auto at = [](Vector3 p) { return [p](Transform& t) { t.SetLocalPosition(p); }; };
  auto turned = [](Vector3 p) {
    return [p](Transform& t) {
      t.SetLocalPosition(p);
      t.SetLocalEulerAngles({0, 0, 90});
    };
  };
  auto scaled = [](Vector3 p) {
    return [p](Transform& t) {
      t.SetLocalPosition(p);
      t.SetLocalScale({2, 0.5f, 1});
    };
  };
  const Vector3 root{0.7f, 0.7f, 0.7f}, mid{3.3f, 3.3f, 3.3f}, low{-2.9f, 1.1f, 0.45f};
  const Shape shapes[] = {
      {"a root", {}},
      {"under a plain root", {at(root)}},
      {"under two plain levels", {at(root), at(mid)}},
      {"under three plain levels", {at(root), at(mid), at(low)}},
      {"a plain parent under a turned root", {turned(root), at(mid)}},
      {"a plain parent under a scaled root", {scaled(root), at(mid)}},
      {"a turned parent under a plain root", {at(root), turned(mid)}},
      {"a scaled parent", {scaled(mid)}},
  };
  const Vector3 world{0.1f, 0.1f, 0.1f};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    Transform* up = nullptr;
    for (const auto& make : s.levels) {
      GameObject* level = GameObject::Create("level", up);
      make(level->transform());
      up = &level->transform();
    }
    GameObject* moved = GameObject::Create("moved", up);
    moved->transform().SetPosition(world);
    const Vector3 local = up ? up->InverseTransformPoint(world) : world;
    EXPECT_EQ(moved->transform().localPosition(), local);
    EXPECT_EQ(moved->transform().position(), up ? up->TransformPoint(local) : local);
    Object::DestroyImmediate(moved->transform().root()->gameObject());
  }
}

}  // namespace

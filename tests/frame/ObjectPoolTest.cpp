// The object pool and the components that hand their object back after a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "frame/AnimatorRestore.h"
#include "frame/DelayPooling.h"
#include "frame/EffectRestore.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Routine.h"
#include "host/core/Templates.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

namespace {

// Each run of a build function wrapped by Register adds one, so a count that stays the same across
// GetObject shows that a stored copy was handed out again instead of a new one being built.
int made = 0;  // copies built by the test templates

// Switches `switchOff` off when enabled, as a hook of the game might.
struct Piece : host::Component {
  inline static host::GameObject* switchOff = nullptr;
  void OnEnable() override {
    if (host::GameObject* other = std::exchange(switchOff, nullptr)) other->SetActive(false);
  }
};
struct Cell : host::Component {};

// On its first hand-back, takes a copy of each of 16 templates the pool has not seen yet.
struct Spawner : host::Component {
  // Shared by all spawners and not reset, so each registered path is new: four spawners use the
  // numbers of 64 different templates in one pass.
  inline static int next = 0;
  inline static bool armed = false;  // not while the pool makes its free copy
  // Kept per copy and set before the loop, so one copy spawns at most once however often it is
  // disabled.
  bool spawned = false;
  void OnDisable() override {
    if (!armed || spawned || !ObjectPool::Instance()) return;
    spawned = true;
    // Sixteen additions per copy, made while the pool is still handing that copy back. A list that
    // keeps its elements in one block would have to move them during the walk.
    for (int k = 0; k < 16; ++k) {
      const auto* fresh =
          host::Templates::Register("test/pool_fresh_" + std::to_string(next++), [](host::GameObject&) {});
      // With no parent given, the new copy does not land under the pool, which keeps the child
      // count in the test meaningful.
      ObjectPool::Instance()->GetObject(fresh, nullptr);
    }
  }
};

// Waits on a tween the way the game's flows do, from an object that stays active.
struct Waiter : host::Component {
  bool resumed = false;
  // The tween is taken by value, so the suspended coroutine holds its own pointer. The flag is set
  // only if the end of the tween, by completion or by being stopped, resumes the routine.
  host::Routine Wait(host::TweenPtr tween) {
    co_await tween;
    resumed = true;
  }
};

// Wraps the build function so that each copy made from the template is counted. The function is
// captured by value because the template runs it long after this call has returned. Registering
// alone builds nothing, so the count stays at zero until the pool needs a copy.
const host::Template* Register(const std::string& path, std::function<void(host::GameObject&)> build) {
  return host::Templates::Register(path, [build](host::GameObject& root) {
    ++made;
    build(root);
  });
}

class ObjectPoolTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same two paths are registered again and again, and each test
  // gets a pool of its own with no copies in it.
  void SetUp() override {
    made = 0;
    piece = Register("test/pool_piece", [](host::GameObject& root) { root.AddComponent<Piece>(); });
    cell = Register("test/pool_cell", [](host::GameObject& root) { root.AddComponent<Cell>(); });
    pool = host::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    // The hook is set on the class, not on one pool, so it would carry over into the next test. It
    // is cleared here and again in TearDown.
    ObjectPool::SetKeepOnRestoreAll(nullptr);
    parent = &host::GameObject::Create("Parent")->transform();
  }

  // A copy counts as handed back only when it is switched off itself and sits directly under the
  // pool. The check uses activeSelf because an inactive parent would also make a copy inactive in
  // the hierarchy.
  bool Pooled(host::GameObject* copy) const {
    return !copy->activeSelf() && copy->transform().parent() == &pool->transform();
  }

  void TearDown() override { ObjectPool::SetKeepOnRestoreAll(nullptr); }

  // As a member it is constructed before SetUp creates the first object and destroyed after
  // TearDown.
  host::testing::Driver driver;
  const host::Template* piece = nullptr;
  const host::Template* cell = nullptr;
  ObjectPool* pool = nullptr;
  host::Transform* parent = nullptr;
};

TEST_F(ObjectPoolTest, GivesFreeCopiesAndReusesRestoredOnes) {
  EXPECT_EQ(ObjectPool::Instance(), pool);
  host::GameObject* first = pool->GetObject(piece, parent);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->transform().parent(), parent);

  // The first copy is still out, so the pool has to build a second one.
  host::GameObject* second = pool->GetObject(piece, parent);
  EXPECT_NE(second, first);
  EXPECT_EQ(made, 2);

  first->transform().SetLocalScale({2, 2, 2});
  first->transform().SetLocalPosition({3, 4, 0});
  pool->Restore(first);
  EXPECT_TRUE(Pooled(first));
  EXPECT_EQ(first->transform().localScale(), host::Vector3::one());

  // The typed form returns the component of the copy it hands out. The restored first copy is the
  // only free one, so the count stays at 2.
  EXPECT_EQ(pool->GetObject<Piece>(piece, nullptr), first->GetComponent<Piece>());
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool->GetObject(nullptr, parent), nullptr);
}

TEST_F(ObjectPoolTest, CreatePoolMakesFreeCopiesOnceOnly) {
  EXPECT_TRUE(pool->CreatePool(piece, 3));
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool->transform().childCount(), 3);
  for (host::Transform* child : pool->transform().children()) EXPECT_TRUE(Pooled(child->gameObject()));
  // The template already has its copies, so the second call is refused and adds nothing: the count
  // stays at 3, not 5.
  EXPECT_FALSE(pool->CreatePool(piece, 2));
  EXPECT_FALSE(pool->CreatePool(nullptr, 2));
  EXPECT_EQ(made, 3);
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreSkipped) {
  ASSERT_TRUE(pool->CreatePool(piece, 3));
  host::GameObject* gone = pool->transform().GetChild(0)->gameObject();
  host::GameObject* dying = pool->transform().GetChild(1)->gameObject();
  host::GameObject* free = pool->transform().GetChild(2)->gameObject();
  host::Object::DestroyImmediate(gone);
  host::Object::Destroy(dying);  // still there until the end of the frame
  // The first child is gone and the second is marked for destruction although it still exists.
  // Handing out the second would give the caller an object that vanishes at the end of the frame.
  EXPECT_EQ(pool->GetObject(piece, parent), free);
  EXPECT_EQ(made, 3);
  driver.Step();
  // The one surviving copy is out and the other two are destroyed, so a fourth has to be built.
  host::GameObject* fresh = pool->GetObject(piece, parent);
  EXPECT_NE(fresh, free);
  EXPECT_EQ(made, 4);
}

// After a run of takes the pool skips the copies it knows are out; a copy freed in any way since
// must still be the one handed out next.
TEST_F(ObjectPoolTest, ACopyFreedAfterARunOfTakesIsHandedOutNext) {
  using Copies = std::vector<host::GameObject*>;
  struct Case {
    const char* name;
    std::function<void(ObjectPool&, Copies&, const host::Template*)> free;
    int next;  // index of the copy handed out next
  };
  const Case cases[] = {
      {"switched off", [](ObjectPool&, Copies& c, const host::Template*) { c[2]->SetActive(false); }, 2},
      {"restored", [](ObjectPool& p, Copies& c, const host::Template*) { p.Restore(c[3]); }, 3},
      {"all restored", [](ObjectPool& p, Copies&, const host::Template* t) { p.Restore_Obj(t); }, 0},
      {"destroyed, then all restored",
       [](ObjectPool& p, Copies& c, const host::Template* t) {
         host::Object::DestroyImmediate(c[0]);
         p.Restore_Obj(t);
       },
       1},
      {"the copies before it destroyed, then all restored",
       [](ObjectPool& p, Copies& c, const host::Template* t) {
         p.Restore(c[3]);
         p.Restore(c[4]);
         EXPECT_EQ(p.GetObject(t, nullptr), c[3]);
         for (int i = 0; i < 4; ++i) host::Object::DestroyImmediate(c[i]);
         p.Restore_Obj(t);  // switches nothing: the one copy left is free already
       },
       4},
      {"switched off by the enable of a new copy",
       [](ObjectPool& p, Copies& c, const host::Template* t) {
         Piece::switchOff = c[1];
         p.GetObject(t, nullptr);
       },
       1},
      {"switched off by the enable of a reused copy",
       [](ObjectPool& p, Copies& c, const host::Template* t) {
         p.Restore(c[4]);
         Piece::switchOff = c[1];
         EXPECT_EQ(p.GetObject(t, nullptr), c[4]);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* own = host::GameObject::Create("Pool")->AddComponent<ObjectPool>();
    Copies taken;
    for (int i = 0; i < 5; ++i) taken.push_back(own->GetObject(piece, parent));
    c.free(*own, taken, piece);
    EXPECT_EQ(own->GetObject(piece, parent), taken[c.next]);
  }
}

TEST_F(ObjectPoolTest, RestoreOfAnObjectThePoolNeverMadeLeavesItAsItWas) {
  LogCapture log;
  host::GameObject* stranger = host::GameObject::Create("Stranger");
  stranger->transform().SetParent(parent);
  stranger->transform().SetLocalScale({2, 2, 2});
  pool->Restore(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->transform().parent(), parent);
  EXPECT_EQ(stranger->transform().localScale(), (host::Vector3{2, 2, 2}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Stranger"), std::string::npos);
  // Nor is it handed out as a free copy later.
  stranger->SetActive(false);
  host::GameObject* later = pool->GetObject(piece, parent);
  EXPECT_NE(later, stranger);
  // A copy made after the stranger is still told as the pool's own.
  pool->Restore(later);
  EXPECT_TRUE(Pooled(later));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ObjectPoolTest, RestoreAllKeepsTheCopiesItsHookKeeps) {
  // Returning true keeps a copy out; here that is each copy with a Cell.
  ObjectPool::SetKeepOnRestoreAll([](const host::GameObject& copy) { return copy.GetComponent<Cell>() != nullptr; });
  host::GameObject* cells[] = {pool->GetObject(cell, parent), pool->GetObject(cell, parent)};
  host::GameObject* pieces[] = {pool->GetObject(piece, parent), pool->GetObject(piece, parent)};
  pool->Restore(pieces[1]);
  // Restore sets the scale back to one, so a changed scale on a copy that is already pooled shows
  // whether Restore_All hands it back a second time. It must still be 2 afterwards.
  pieces[1]->transform().SetLocalScale({2, 2, 2});
  pool->Restore_All();
  for (auto* c : cells) {
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().parent(), parent);
  }
  for (auto* p : pieces) EXPECT_TRUE(Pooled(p));
  EXPECT_EQ(pieces[1]->transform().localScale(), (host::Vector3{2, 2, 2}));
}

TEST_F(ObjectPoolTest, RestoreAllWithoutAHookTakesEveryCopyBack) {
  host::GameObject* copies[] = {pool->GetObject(cell, parent), pool->GetObject(piece, parent)};
  pool->Restore_All();
  for (auto* c : copies) EXPECT_TRUE(Pooled(c));
}

// A copy's OnDisable that takes copies of new templates grows the pool's template list mid-pass.
TEST_F(ObjectPoolTest, RestoreAllSurvivesHandBacksThatAddTemplates) {
  std::vector<host::GameObject*> spawners;
  for (int t = 0; t < 4; ++t) {
    const auto* prefab = Register("test/pool_spawner_" + std::to_string(t),
                                  [](host::GameObject& root) { root.AddComponent<Spawner>(); });
    spawners.push_back(pool->GetObject(prefab, parent));
  }
  // Armed only around the pass, after all four spawners have been handed out, so the new templates
  // appear during Restore_All and not while the spawners are being built.
  Spawner::armed = true;
  pool->Restore_All();
  Spawner::armed = false;
  for (auto* s : spawners) EXPECT_TRUE(Pooled(s));
  // The copies taken during the pass are left active: the pass only covers what was out when it began.
  EXPECT_EQ(pool->transform().childCount(), 4);
}

TEST_F(ObjectPoolTest, EveryRestoreStopsTweensWithoutCompletingThem) {
  struct Case {
    const char* name;
    std::function<void(ObjectPool&, host::GameObject*, const host::Template*)> restore;
  };
  const Case cases[] = {
      {"Restore", [](ObjectPool& p, host::GameObject* c, const host::Template*) { p.Restore(c); }},
      {"Restore_Obj", [](ObjectPool& p, host::GameObject*, const host::Template* t) { p.Restore_Obj(t); }},
      {"Restore_All", [](ObjectPool& p, host::GameObject*, const host::Template*) { p.Restore_All(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host::GameObject* copy = pool->GetObject(piece, parent);
    bool completed = false;
    // The move takes half a second. The callback refers to a flag local to this round, which stays
    // alive until the round's last check.
    auto tween = host::DOLocalMove(copy->transform(), {5, 0, 0}, 0.5f)->OnComplete([&] { completed = true; });
    // A new waiter for each case starts with its flag unset. It sits on the parent because a
    // routine on the copy would be on an object that is about to be switched off.
    auto* waiter = parent->gameObject()->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait(tween));
    driver.Step(5);
    c.restore(*pool, copy, piece);
    // Read after the hand-back, so only movement by a tween that is still running could change it
    // in the following second, which is well past the tween's end.
    const host::Vector3 where = copy->transform().localPosition();
    driver.Advance(1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(waiter->resumed);  // a flow waiting on the tween goes on
    EXPECT_EQ(copy->transform().localPosition(), where);
    EXPECT_TRUE(Pooled(copy));
  }
  pool->Restore_Obj(cell);  // a template without copies of its own: nothing
}

TEST_F(ObjectPoolTest, RestoreComponentsHandTheirObjectBackAfterTheirTime) {
  struct Case {
    const char* path;
    std::function<void(host::GameObject&)> build;
    float seconds;
  };
  const Case cases[] = {
      {"test/pool_effect", [](host::GameObject& r) { r.AddComponent<EffectRestore>()->RestoreTime = 0.5f; }, 0.5f},
      {"test/pool_delay", [](host::GameObject& r) { r.AddComponent<DelayPooling>()->DelayTime = 0.25f; }, 0.25f},
      {"test/pool_anim",
       [](host::GameObject& r) {
         auto* animator = r.AddComponent<host::Animator>();
         host::AnimatorState state;
         state.name = "Burst";
         state.length = 0.75f;
         animator->AddState(state);
         // No time is set on this component: the expected 0.75 seconds is the length of the
         // animator's only state, which is added first.
         r.AddComponent<AnimatorRestore>();
       },
       0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const host::Template* t = Register(c.path, c.build);
    for (int round = 0; round < 2; ++round) {  // the second round reuses the copy
      host::GameObject* copy = pool->GetObject(t, parent);
      // The margins bracket the set time: with 0.5 seconds the copy must be out at 0.45 and back
      // at 0.55. In the second round this also shows that the wait starts afresh on reuse.
      driver.Advance(c.seconds - 0.05f);
      EXPECT_TRUE(copy->activeSelf());
      driver.Advance(0.1f);
      EXPECT_TRUE(Pooled(copy));
    }
  }
}

TEST_F(ObjectPoolTest, SetRestoreTimeReplacesThePendingRestore) {
  const host::Template* t =
      Register("test/pool_effect_long", [](host::GameObject& r) { r.AddComponent<EffectRestore>()->RestoreTime = 2; });
  host::GameObject* early = pool->GetObject(t, parent);
  host::GameObject* late = pool->GetObject(t, parent);
  early->GetComponent<EffectRestore>()->SetRestoreTime(0.25f);
  late->GetComponent<EffectRestore>()->SetRestoreTime(3);
  // The built-in time is 2 seconds. At 0.3 the shortened copy is back; at 2.3 the lengthened one
  // is still out, so its first restore was dropped; at 3.3 it is back too.
  driver.Advance(0.3f);
  EXPECT_TRUE(Pooled(early));
  driver.Advance(2);
  EXPECT_TRUE(late->activeSelf());
  driver.Advance(1);
  EXPECT_TRUE(Pooled(late));
}

}  // namespace

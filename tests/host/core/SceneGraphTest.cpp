// Scene graph: activation hooks, instantiation, destruction, handles, scene loads, transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/MainThreadQueue.h"
#include "host/core/ObjectMemory.h"
#include "host/core/SceneGraph.h"
#include "host/core/SceneManager.h"
#include "host/core/Templates.h"
#include "host/core/Time.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

using namespace host;

namespace {

// Shared by all probes in this file, in the order their hooks run.
std::vector<std::string> calls;

// Records each life-cycle hook as "<object>.<Hook>".
class Probe : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Two probes on one object write the same text, because only the object's name is recorded.
  void Note(const char* hook) { calls.push_back(gameObject()->name() + "." + hook); }
};

class SceneGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  // Hands over the list and leaves it empty, so each expectation sees only the hooks since the
  // last Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  host::testing::Driver driver;
};

using Calls = std::vector<std::string>;

TEST_F(SceneGraphTest, InstantiateWakesTheWholeTreeBeforeReturningAndStartsNextFrame) {
  const Template* t = Templates::Register("test/window", [](GameObject& root) {
    root.AddComponent<Probe>();
    GameObject* child = GameObject::Create("child", &root.transform());
    child->AddComponent<Probe>();
    // Nothing runs while the builder is still filling the tree.
    EXPECT_TRUE(calls.empty());
  });
  GameObject* root = Instantiate(t);
  // The object is named after the last part of the template's path.
  EXPECT_EQ(root->name(), "window");
  // Each object gets Awake and OnEnable together before its child's turn, rather than all Awakes
  // first.
  EXPECT_EQ(Take(), (Calls{"window.Awake", "window.OnEnable", "child.Awake", "child.OnEnable"}));
  driver.Step();
  EXPECT_EQ(Take(), (Calls{"window.Start", "child.Start"}));

  // Under an inactive parent nothing wakes until the parent is activated.
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  // The builder runs at once and the tree exists, but its hooks are held back because of the
  // parent.
  Instantiate(t, &hidden->transform());
  EXPECT_TRUE(Take().empty());
  hidden->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"window.Awake", "window.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(Templates::Register("test/window", nullptr), t) << "re-registering keeps the template";
}

TEST_F(SceneGraphTest, ActiveStateChangesRunHooksOnceParentsFirst) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  GameObject* off = GameObject::Create("off", &parent->transform());
  // Switched off before its probe is added, so that probe doesn't wake now. Its Awake comes with
  // its first activation, in the table below.
  off->SetActive(false);
  parent->AddComponent<Probe>();
  child->AddComponent<Probe>();
  off->AddComponent<Probe>();
  // A second probe on the same object, which is why the c hooks appear twice. Once disabled it
  // takes no part in later changes, and each list below shows c once.
  auto* disabled = child->AddComponent<Probe>();
  EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "c.Awake", "c.OnEnable"}));
  disabled->SetEnabled(false);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));

  struct Case {
    GameObject* object;
    bool active;
    Calls expected;
  };
  const Case cases[] = {
      {parent, false, {"p.OnDisable", "c.OnDisable"}},  // the inactive child is untouched
      {parent, false, {}},                              // same value: nothing
      {parent, true, {"p.OnEnable", "c.OnEnable"}},     // Awake does not run again
      {off, true, {"off.Awake", "off.OnEnable"}},
      {child, false, {"c.OnDisable"}},
  };
  // The cases build on each other: each starts from the active states the one before it left, so
  // their order matters.
  for (const Case& c : cases) {
    c.object->SetActive(c.active);
    EXPECT_EQ(Take(), c.expected) << c.object->name() << " -> " << c.active;
  }
  // Moving under an inactive parent deactivates; moving out activates.
  child->SetActive(true);
  off->SetActive(false);
  Take();
  // The child's own active flag stays true; it goes inactive only because of its new parent.
  child->transform().SetParent(&off->transform());
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
  // As a root the child depends on its own flag alone, so it is active again.
  child->transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Calls{"c.OnEnable"}));
}

// Wakes another tree and destroys a sibling from inside an activation walk.
class Waker : public Component {
 public:
  GameObject* wake = nullptr;
  GameObject* kill = nullptr;
  void OnEnable() override {
    wake->SetActive(true);
    Object::DestroyImmediate(kill);
  }
};

TEST_F(SceneGraphTest, HooksInsideAnActivationWalkMayWakeAnotherTreeAndDestroyWhatIsAhead) {
  GameObject* root = GameObject::Create("r");
  root->SetActive(false);
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* killed = GameObject::Create("k", &root->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  GameObject* other = GameObject::Create("x");
  other->SetActive(false);
  // Enough children that the nested walk outgrows whatever the outer one holds.
  for (int i = 0; i < 40; ++i) GameObject::Create("x" + std::to_string(i), &other->transform())->AddComponent<Probe>();
  for (GameObject* go : {root, a, killed, b, other}) go->AddComponent<Probe>();
  auto* waker = a->AddComponent<Waker>();
  waker->wake = other;
  waker->kill = killed;
  root->SetActive(true);
  Calls expected{"r.Awake", "r.OnEnable", "a.Awake", "a.OnEnable", "x.Awake", "x.OnEnable"};
  for (int i = 0; i < 40; ++i)
    for (const char* hook : {".Awake", ".OnEnable"}) expected.push_back("x" + std::to_string(i) + hook);
  expected.insert(expected.end(), {"b.Awake", "b.OnEnable"});
  EXPECT_EQ(Take(), expected) << "the destroyed sibling is skipped, the one after it wakes";
  root->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"r.OnDisable", "a.OnDisable", "b.OnDisable"}));
}

// Records its hooks as "<label>.<Hook>" and runs what a case gives it inside OnEnable or OnDisable.
class Editor : public Component {
 public:
  explicit Editor(std::string name) : label(std::move(name)) {}
  std::string label;
  std::function<void(Editor&)> onEnable, onDisable;
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override {
    calls.push_back(label + ".OnEnable");
    if (onEnable) std::exchange(onEnable, nullptr)(*this);
  }
  void OnDisable() override {
    calls.push_back(label + ".OnDisable");
    if (onDisable) std::exchange(onDisable, nullptr)(*this);
  }
};

// A walk over an object's components or children must see the list as it was when it came to it,
// whether the list holds one entry or several, whatever a hook adds or destroys along the way.
TEST_F(SceneGraphTest, HooksThatEditTheListBeingWalkedLeaveTheRestOfTheWalkAsItWas) {
  const auto add = [](GameObject* go, const char* label) {
    return go->AddComponent<Editor>(label);
  };
  struct Case {
    const char* name;
    bool activate;  // else the root starts active and is switched off
    std::function<void(GameObject& root)> build;
    Calls expected;
  };
  const Case cases[] = {
      {"a lone component adds a second to its object", true,
       [&](GameObject& r) {
         add(&r, "a")->onEnable = [&](Editor& e) { add(e.gameObject(), "b"); };
         add(GameObject::Create("c", &r.transform()), "c");
       },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
      {"the second of three components destroys the first", true,
       [&](GameObject& r) {
         Editor* a = add(&r, "a");
         add(&r, "b")->onEnable = [a](Editor&) { Object::DestroyImmediate(a); };
         add(&r, "c");
       },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "c.Awake", "c.OnEnable"}},
      {"a lone child makes a sibling with a component", true,
       [&](GameObject& r) {
         add(GameObject::Create("c", &r.transform()), "c")->onEnable = [&](Editor& e) {
           add(GameObject::Create("s", e.transform().parent()), "s");
         };
       },
       {"c.Awake", "c.OnEnable", "s.Awake", "s.OnEnable"}},
      {"a lone component destroys itself, its child goes on", false,
       [&](GameObject& r) {
         add(&r, "a")->onDisable = [](Editor& e) { Object::DestroyImmediate(&e); };
         add(GameObject::Create("c", &r.transform()), "c");
       },
       {"a.OnDisable", "c.OnDisable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = GameObject::Create("r");
    if (c.activate) root->SetActive(false);
    c.build(*root);
    Take();
    root->SetActive(c.activate);
    EXPECT_EQ(Take(), c.expected);
    Object::DestroyImmediate(root);
    Take();
  }
}

// A copy's objects are woken once each, in tree order, however many components queued them; an
// object a hook moves into a part of the tree the walk has passed still wakes from its own entry.
TEST_F(SceneGraphTest, AnInstantiatedObjectMovedBehindTheWalkStillWakes) {
  const Template* t = Templates::Register("test/mover", [](GameObject& root) {
    root.AddComponent<Editor>("r1");
    GameObject* child = GameObject::Create("c", &root.transform());
    GameObject* stray = GameObject::Create("s");  // another root, made by the same copy
    child->AddComponent<Editor>("c")->onEnable = [stray, &root](Editor&) {
      stray->transform().SetParent(&root.transform());  // between two active parents: no walk
    };
    stray->AddComponent<Editor>("s");
  });
  GameObject* root = Instantiate(t);
  EXPECT_EQ(Take(), (Calls{"r1.Awake", "r1.OnEnable", "c.Awake", "c.OnEnable", "s.Awake", "s.OnEnable"}));
  ASSERT_EQ(root->transform().childCount(), 2);
  root->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"r1.OnDisable", "c.OnDisable", "s.OnDisable"}));
}

TEST_F(SceneGraphTest, DestroyWaitsForTheEndOfTheFrameAndHonoursItsDelay) {
  GameObject* now = GameObject::Create("now");
  GameObject* later = GameObject::Create("later");
  now->AddComponent<Probe>();
  later->AddComponent<Probe>();
  GameObject* child = GameObject::Create("kid", &now->transform());
  child->AddComponent<Probe>();
  Ref<GameObject> nowRef(now), laterRef(later), childRef(child);
  // Lets the probes have their Start now, so those entries don't mix with the ones from the
  // destruction. Time stands at 1/60 s afterwards.
  driver.Step();
  Take();

  Object::Destroy(now);
  Object::Destroy(later, 0.5f);
  // Set at once, although the object still works and no hook has run.
  EXPECT_TRUE(now->IsDestroying());
  EXPECT_TRUE(nowRef) << "still there until the end of the frame";
  EXPECT_TRUE(Take().empty());
  driver.Step();
  EXPECT_FALSE(nowRef);
  EXPECT_FALSE(childRef);
  // The whole tree is disabled first, then destroyed, parents before children in both passes.
  EXPECT_EQ(Take(), (Calls{"now.OnDisable", "kid.OnDisable", "now.OnDestroy", "kid.OnDestroy"}));
  EXPECT_EQ(GameObject::Roots(), std::vector<GameObject*>{later});

  // 0.5 s of scaled time from time 0: gone in frame 30, and not before.
  driver.Step(28);
  EXPECT_TRUE(laterRef);
  // The delay was set after the first frame, at 1/60 s, and so falls due at 31/60 s; this is the
  // 31st frame of the test.
  driver.Step();
  EXPECT_FALSE(laterRef);

  // A delayed destroy never comes under time scale 0.
  GameObject* frozen = GameObject::Create("frozen");
  Ref<GameObject> frozenRef(frozen);
  Object::Destroy(frozen, 0.1f);
  Time::SetTimeScale(0);
  driver.Step(60);
  EXPECT_TRUE(frozenRef);
  Time::SetTimeScale(1);
  // The frozen frames counted for nothing, so the full 0.1 s is still to come: six frames at
  // normal speed.
  driver.Step(6);
  EXPECT_FALSE(frozenRef);
}

// Destroys its own object in Update and then uses its members: the memory must outlive the frame.
class SelfDestroyer : public Component {
 public:
  void Update() override {
    Object::DestroyImmediate(gameObject());
    ++updates;
    calls.push_back(name_ + std::to_string(updates));
  }
  int updates = 0;
};

TEST_F(SceneGraphTest, RefsReadNullAfterDestructionAndSelfDestructionIsSafe) {
  GameObject* root = GameObject::Create("root");
  auto* probe = root->AddComponent<Probe>();
  GameObject* child = GameObject::Create("child", &root->transform());
  Ref<GameObject> rootRef(root), childRef(child);
  // Converting a Ref to one of the base type keeps the tracking: both must read null once the
  // probe is gone.
  Ref<Component> probeAsBase = Ref<Probe>(probe);
  Ref<Probe> probeRef(probe);
  EXPECT_EQ(probeAsBase.get(), probe);

  // A single component goes alone.
  Object::DestroyImmediate(probe);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(probeAsBase);
  EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(rootRef);

  // Takes the child along, and both Refs read null without a Step.
  Object::DestroyImmediate(root);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(GameObject::Roots().empty());
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  Object::Destroy(nullptr);  // harmless

  GameObject::Create("self")->AddComponent<SelfDestroyer>();
  Take();
  driver.Step(3);
  EXPECT_EQ(Take(), Calls{"1"}) << "ran once, finished its statement, then never again";
}

// Runs its call in the next Update.
class OnceInUpdate : public Component {
 public:
  std::function<void()> call;
  void Update() override {
    if (call) std::exchange(call, nullptr)();
  }
};

// The memory of destroyed objects serves the next ones: nothing of the old one may show through,
// not its handles and not its place in the queue of components waiting for Start.
TEST_F(SceneGraphTest, AnObjectMadeInTheMemoryOfADestroyedOneStartsCleanOnItsOwnFrame) {
  auto* maker = GameObject::Create("maker")->AddComponent<OnceInUpdate>();
  driver.Step();
  Ref<GameObject> oldObject;
  Ref<Probe> oldProbe;
  const void* oldPlace = nullptr;
  // Made during an Update, so it waits for Start in the next frame, and destroyed before that.
  maker->call = [&] {
    GameObject* gone = GameObject::Create("gone");
    auto* probe = gone->AddComponent<Probe>();
    oldObject = gone;
    oldProbe = probe;
    oldPlace = probe;
    Object::DestroyImmediate(gone);
  };
  driver.Step();
  EXPECT_FALSE(oldObject);
  Probe* fresh = nullptr;
  // Made in the next frame before its starts run: it starts one frame later, like any other.
  MainThreadQueue::Post([&] { fresh = GameObject::Create("fresh")->AddComponent<Probe>(); });
  Take();
  driver.Step();
  ASSERT_NE(fresh, nullptr);
  if (ObjectMemory::Pooled()) {
    EXPECT_EQ(static_cast<const void*>(fresh), oldPlace) << "the block is reused";
  }
  EXPECT_EQ(Take(), (Calls{"fresh.Awake", "fresh.OnEnable"}));
  EXPECT_FALSE(oldProbe) << "an old handle stays null in a reused block";
  EXPECT_TRUE(Ref<Probe>(fresh));
  EXPECT_NE(fresh->GetInstanceID(), 0u);
  driver.Step();
  EXPECT_EQ(Take(), Calls{"fresh.Start"});
}

TEST(ObjectMemory, AReusedBlockComesBackZeroed) {
  if (!ObjectMemory::Pooled()) GTEST_SKIP() << "the sanitizer build uses the general allocator";
  auto* first = static_cast<unsigned char*>(ObjectMemory::Allocate(40));
  std::memset(first, 0xab, 40);
  ObjectMemory::Free(first, 40);
  auto* again = static_cast<unsigned char*>(ObjectMemory::Allocate(40));
  EXPECT_EQ(again, first);
  EXPECT_TRUE(std::all_of(again, again + 40, [](unsigned char b) { return b == 0; }));
  ObjectMemory::Free(again, 40);
}

// Component queries remember each class's answer: they must stay what dynamic_cast says, pointer
// adjustment included, on the first ask and on every ask after it.
struct Shape : Component {};
struct Square : Shape {};
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
// Component is not its first base: the cast moves the pointer.
struct TaggedSquare : Tagged, Square {};
struct Plain : Component {};
// More classes than the casts keep answers for at once, half of them shapes.
template <int N>
struct Numbered : std::conditional_t<N % 2 == 0, Shape, Plain> {};
template <int... N>
std::vector<Component*> AddNumbered(GameObject& go, std::integer_sequence<int, N...>) {
  return {go.AddComponent<Numbered<N>>()...};
}

TEST_F(SceneGraphTest, ComponentQueriesGiveTheSameAnswerOnEveryAsk) {
  GameObject* root = GameObject::Create("root");
  Component* made[] = {root->AddComponent<Plain>(), root->AddComponent<Square>(), root->AddComponent<TaggedSquare>(),
                       root->AddComponent<Shape>()};
  GameObject* child = GameObject::Create("child", &root->transform());
  child->AddComponent<TaggedSquare>();
  for (int ask = 0; ask < 2; ++ask) {
    for (Component* c : made) {
      SCOPED_TRACE(typeid(*c).name());
      EXPECT_EQ(detail::CastComponent<Shape>(c), dynamic_cast<Shape*>(c));
      EXPECT_EQ(detail::CastComponent<Square>(c), dynamic_cast<Square*>(c));
      EXPECT_EQ(detail::CastComponent<TaggedSquare>(c), dynamic_cast<TaggedSquare*>(c));
      EXPECT_EQ(detail::CastComponent<Tagged>(c), dynamic_cast<Tagged*>(c));
    }
    EXPECT_EQ(root->GetComponent<Shape>(), made[1]);
    EXPECT_EQ(root->GetComponent<Tagged>()->tag, 7);
    EXPECT_EQ(root->GetComponents<Shape>().size(), 3u);
    EXPECT_EQ(root->GetComponentsInChildren<Square>().size(), 3u);
    EXPECT_EQ(FindObjectsOfType<TaggedSquare>().size(), 2u);
    EXPECT_EQ(child->GetComponent<Plain>(), nullptr);
  }
  // Classes that share a place among the kept answers still get their own, asked in any order.
  const std::vector<Component*> many = AddNumbered(*child, std::make_integer_sequence<int, 40>());
  for (int ask = 0; ask < 3; ++ask)
    for (std::size_t i = 0; i < many.size(); ++i) {
      Component* c = many[ask == 1 ? many.size() - 1 - i : i];
      EXPECT_EQ(detail::CastComponent<Shape>(c), dynamic_cast<Shape*>(c)) << typeid(*c).name();
    }
}

// A dying object's hook that leaves more to do: a child with a component made under it, or a routine
// started on it.
class Meddler : public Component {
 public:
  enum class Act { AddChild, StartRoutine } act = Act::AddChild;
  bool inDestroy = false;  // in OnDestroy, else in OnDisable
  int* ticks = nullptr;
  void OnDisable() override {
    if (!inDestroy) Meddle();
  }
  void OnDestroy() override {
    if (inDestroy) Meddle();
  }

 private:
  void Meddle() {
    if (act == Act::AddChild) {
      GameObject::Create("late", &transform())->AddComponent<Probe>();
    } else {
      StartCoroutine([t = ticks]() -> Routine {
        for (;;) {
          ++*t;
          co_await NextFrame();
        }
      });
    }
  }
};

TEST_F(SceneGraphTest, WhatADyingObjectsHooksAddIsTornDownWithIt) {
  struct Case {
    const char* name;
    Meddler::Act act;
    bool inDestroy;
  } cases[] = {
      {"a child made in OnDisable", Meddler::Act::AddChild, false},
      {"a child made in OnDestroy", Meddler::Act::AddChild, true},
      {"a routine started in OnDisable", Meddler::Act::StartRoutine, false},
      {"a routine started in OnDestroy", Meddler::Act::StartRoutine, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t routines = detail::Routines::Count();
    int ticks = 0;
    GameObject* root = GameObject::Create("root");
    auto* meddler = GameObject::Create("meddler", &root->transform())->AddComponent<Meddler>();
    meddler->act = c.act;
    meddler->inDestroy = c.inDestroy;
    meddler->ticks = &ticks;
    Take();
    Object::DestroyImmediate(root);
    if (c.act == Meddler::Act::AddChild) {
      EXPECT_EQ(Take(), (Calls{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
      EXPECT_EQ(GameObject::Find("late"), nullptr);
    }
    EXPECT_EQ(detail::Routines::Count(), routines) << "no routine outlives the tree";
    const int ticked = ticks;
    driver.Step(2);
    EXPECT_EQ(ticks, ticked);
    EXPECT_TRUE(GameObject::Roots().empty());
  }
}

// Runs its call in one of its object's destruction hooks.
class DyingCall : public Component {
 public:
  std::function<void()> call;
  bool inDestroy = false;  // in OnDestroy, else in OnDisable
  void OnDisable() override {
    if (!inDestroy && call) std::exchange(call, nullptr)();
  }
  void OnDestroy() override {
    if (inDestroy && call) std::exchange(call, nullptr)();
  }
};

// What dies with a tree is the tree as the hooks leave it: one moved out lives on, one moved in dies.
TEST_F(SceneGraphTest, ADyingTreeTakesWhatItsHooksMoveInAndLeavesWhatTheyMoveOut) {
  struct Case {
    const char* name;
    bool moveIn;
    bool inDestroy;
  } cases[] = {
      {"a child moved out in OnDisable", false, false},
      {"a child moved out in OnDestroy", false, true},
      {"an outside object moved in in OnDisable", true, false},
      {"an outside object moved in in OnDestroy", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", &root->transform());
    GameObject* inside = GameObject::Create("inside", &middle->transform());
    GameObject* outside = GameObject::Create("outside");
    GameObject* moved = c.moveIn ? outside : inside;
    moved->AddComponent<Probe>();
    auto* hook = middle->AddComponent<DyingCall>();
    hook->inDestroy = c.inDestroy;
    hook->call = [moved, to = c.moveIn ? &middle->transform() : nullptr] { moved->transform().SetParent(to); };
    Ref<GameObject> rootRef(root), middleRef(middle), insideRef(inside), outsideRef(outside);
    Take();
    Object::DestroyImmediate(root);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(middleRef);
    EXPECT_EQ(static_cast<bool>(insideRef), !c.moveIn) << "moved out, it lives";
    EXPECT_EQ(static_cast<bool>(outsideRef), !c.moveIn) << "moved in, it dies";
    if (c.moveIn) {
      EXPECT_EQ(Take(), (Calls{"outside.OnDisable", "outside.OnDestroy"}));
      EXPECT_TRUE(GameObject::Roots().empty());
    } else {
      EXPECT_EQ(GameObject::Roots(), (std::vector<GameObject*>{inside, outside}));
      Object::DestroyImmediate(inside);
      Object::DestroyImmediate(outside);
    }
    Take();
  }
}

// A hook of a dying tree that tears down another tree: that one dies inside the hook, and the rest
// of the first tree's hooks run after it as they would have, none twice and none left out.
TEST_F(SceneGraphTest, AHookThatDestroysAnotherTreeLeavesTheRestOfTheFirstTreesHooks) {
  struct Case {
    const char* name;
    bool inDestroy;
    Calls expected;
  } cases[] = {
      {"in OnDisable", false,
       {"root.OnDisable", "x.OnDisable", "x.OnDestroy", "b.OnDisable", "root.OnDestroy", "b.OnDestroy"}},
      {"in OnDestroy", true,
       {"root.OnDisable", "b.OnDisable", "root.OnDestroy", "x.OnDisable", "x.OnDestroy", "b.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Probe>();
    GameObject* a = GameObject::Create("a", &root->transform());
    a->AddComponent<Plain>();
    auto* hook = a->AddComponent<DyingCall>();
    GameObject::Create("b", &root->transform())->AddComponent<Probe>();
    GameObject* other = GameObject::Create("other");
    GameObject::Create("x", &other->transform())->AddComponent<Probe>();
    hook->inDestroy = c.inDestroy;
    hook->call = [other] { Object::DestroyImmediate(other); };
    Take();
    Object::DestroyImmediate(root);
    EXPECT_EQ(Take(), c.expected);
    EXPECT_TRUE(GameObject::Roots().empty());
  }
}

// Reports in OnDestroy whether the other object still lives, and may make one of its own there.
class Witness : public Component {
 public:
  Ref<GameObject> other;
  bool makeOne = false;
  void OnDestroy() override {
    calls.push_back(gameObject()->name() + (other ? " sees it alive" : " sees it dead"));
    if (makeOne) GameObject::Create("late")->AddComponent<Probe>();
  }
};

class Counter : public Component {
 public:
  int* updates = nullptr;
  void Update() override { ++*updates; }
};

// The whole scene at once: roots go one after the other, each seeing those before it gone; what
// their hooks make goes without hooks; the scene after it starts from nothing.
TEST_F(SceneGraphTest, ResetTearsDownRootByRootAndLeavesAnEmptySceneThatRuns) {
  int oldUpdates = 0, newUpdates = 0;
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  GameObject::Create("child", &second->transform())->AddComponent<Counter>()->updates = &oldUpdates;
  first->AddComponent<Counter>()->updates = &oldUpdates;
  first->AddComponent<Witness>()->other = second;
  auto* w = second->AddComponent<Witness>();
  w->other = first;
  w->makeOne = true;
  driver.Step(2);
  ASSERT_EQ(oldUpdates, 4);
  Take();
  SceneGraph::Reset();
  EXPECT_EQ(Take(), (Calls{"first sees it alive", "second sees it dead", "late.Awake", "late.OnEnable"}));
  EXPECT_TRUE(GameObject::Roots().empty());
  EXPECT_EQ(GameObject::Find("late"), nullptr);

  GameObject::Create("fresh")->AddComponent<Counter>()->updates = &newUpdates;
  driver.Step(3);
  EXPECT_EQ(newUpdates, 3);
  EXPECT_EQ(oldUpdates, 4) << "nothing of the old scene runs again";
  Object::Destroy(GameObject::Find("fresh"));
  driver.Step();
  EXPECT_TRUE(GameObject::Roots().empty());
}

// One moved out of a dying tree by its hook is a root the reset did not list: it goes all the same.
TEST_F(SceneGraphTest, ResetAlsoTakesWhatAHookMovesOutOfADyingTree) {
  for (const bool inDestroy : {false, true}) {
    SCOPED_TRACE(inDestroy ? "in OnDestroy" : "in OnDisable");
    GameObject* root = GameObject::Create("root");
    GameObject* moved = GameObject::Create("moved", &root->transform());
    moved->AddComponent<Probe>();
    auto* hook = root->AddComponent<DyingCall>();
    hook->inDestroy = inDestroy;
    hook->call = [moved] { moved->transform().SetParent(nullptr); };
    const Ref<GameObject> movedRef(moved);
    SceneGraph::Reset();
    EXPECT_FALSE(movedRef);
    EXPECT_TRUE(GameObject::Roots().empty());
    driver.Step();
  }
}

TEST_F(SceneGraphTest, DestroyingAnObjectKillsItsTweens) {
  GameObject* mover = GameObject::Create("mover");
  TweenPtr tween = DOMove(mover->transform(), {5, 0, 0}, 1.f);
  // Ten of the sixty frames the tween needs, so it is in the middle of its run.
  driver.Step(10);
  ASSERT_TRUE(tween->IsActive());
  Object::Destroy(mover);
  driver.Step(2);
  EXPECT_FALSE(tween->IsActive());
  // The tween was killed, not finished: it must not look as if the object had arrived.
  EXPECT_FALSE(tween->IsComplete());
}

TEST_F(SceneGraphTest, SceneLoadKeepsOnlySurvivors) {
  // The function fills the new scene when it is loaded, not when it is registered.
  SceneManager::RegisterScene("Next", [] { GameObject::Create("fresh")->AddComponent<Probe>(); });
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* keptChild = GameObject::Create("keptChild", &keeper->transform());
  GameObject* doomed = GameObject::Create("doomed");
  doomed->AddComponent<Probe>();
  GameObject::DontDestroyOnLoad(keptChild);  // marks its root
  Ref<GameObject> keeperRef(keeper), childRef(keptChild), doomedRef(doomed);
  Take();

  // An unknown name is refused at once with a log entry, and the present scene stays as it is.
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(driver.HasLog("Missing"));
  driver.LoadScene("Next");
  EXPECT_EQ(SceneManager::activeSceneName(), "Next");
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(childRef);
  EXPECT_FALSE(doomedRef);
  // The load happens at the end of a frame, so doomed still gets its Start in that frame. The old
  // scene is destroyed completely before the new one is built, and fresh has to wait for the next
  // frame to start.
  EXPECT_EQ(Take(), (Calls{"doomed.Start", "doomed.OnDisable", "doomed.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
  ASSERT_NE(GameObject::Find("fresh"), nullptr);
  driver.Step();
  EXPECT_EQ(Take(), Calls{"fresh.Start"});
}

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
  // A small tolerance, because sines and cosines rarely give exact coordinates.
  if (Vector3::Distance(a, b) < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << ","
                                       << b.z << ")";
}

TEST_F(SceneGraphTest, EulerAnglesApplyZThenXThenY) {
  struct Case {
    Vector3 euler, point, expected;
  };
  // The second and third cases depend on the order. With x first, {90, 0, 90} would leave (1,0,0)
  // alone and then turn it to (0,1,0) instead of (0,0,1). With y first, {0, 90, 90} would end at
  // (0,0,-1).
  const Case cases[] = {
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z first: x -> y, then x turns y -> z
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z first: x -> y, which y leaves alone
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("r");
    go->transform().SetLocalEulerAngles(c.euler);
    EXPECT_TRUE(Near(go->transform().TransformPoint(c.point), c.expected))
        << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
}

TEST_F(SceneGraphTest, SetParentKeepsWorldValuesUnlessTold) {
  struct Case {
    Vector3 parentPos, parentEuler, parentScale;
  };
  // Only the second parent is scaled, and by the same amount in x and y, with all turns about z.
  // Uneven scale across a rotated child would shear it, and no local position, rotation and scale
  // could then keep its world shape.
  const Case cases[] = {
      {{3, -2, 0}, {0, 0, 0}, {1, 1, 1}},
      {{1, 1, 0}, {0, 0, 30}, {2, 2, 1}},
      {{0, 5, 1}, {20, 40, 60}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition(c.parentPos);
    parent->transform().SetLocalEulerAngles(c.parentEuler);
    parent->transform().SetLocalScale(c.parentScale);
    GameObject* go = GameObject::Create("go");
    go->transform().SetLocalPosition({1, 2, 3});
    go->transform().SetLocalEulerAngles({0, 0, 45});
    go->transform().SetLocalScale({2, 2, 2});
    // A point away from the origin, so rotation and scale show in its world place as well as
    // position.
    const Vector3 probe{0.5f, -1, 2};
    const Vector3 before = go->transform().TransformPoint(probe);

    go->transform().SetParent(&parent->transform());
    EXPECT_TRUE(Near(go->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(go->transform().TransformPoint(probe), before)) << "rotation and scale kept";
    EXPECT_TRUE(Near(go->transform().InverseTransformPoint(before), probe));

    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalPosition({1, 2, 3});
    // With false the local values are kept instead, so the object moves in the world.
    other->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(other->transform().localPosition(), {1, 2, 3}));
  }
  // A flat chain sums its z turns exactly.
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  a->transform().SetLocalEulerAngles({0, 0, 30});
  b->transform().SetEulerAngles({0, 0, 100});
  // Compared exactly: 100 - 30 must come out as 70, with no rounding from a detour through sines
  // and cosines.
  EXPECT_EQ(b->transform().localEulerAngles().z, 70.f);
  // No cycles.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().Find(""), nullptr);
  // The refused call leaves the old link in place: b is still a child of a.
  EXPECT_EQ(a->transform().Find("b"), &b->transform());
}

// Per-frame hooks (and OnDestroy) however a class declares them; the passes skip only classes with none.
std::map<std::string, int> hookCalls;  // "<class> <hook>" -> calls
class PublicHooks : public Component {
 public:
  void Update() override { ++hookCalls[Name() + " update"]; }
  void LateUpdate() override { ++hookCalls[Name() + " late"]; }
  void FixedUpdate() override { ++hookCalls[Name() + " fixed"]; }
  void OnDestroy() override { ++hookCalls[Name() + " destroy"]; }
  virtual std::string Name() const { return "public"; }
};
class PrivateHooks : public Component {
  void Update() override { ++hookCalls["private update"]; }
  void LateUpdate() override { ++hookCalls["private late"]; }
  void FixedUpdate() override { ++hookCalls["private fixed"]; }
  void OnDestroy() override { ++hookCalls["private destroy"]; }
};
// Overrides no frame hook itself. Looking only at what the class declares would wrongly skip it.
class InheritedHooks : public PublicHooks {
  std::string Name() const override { return "inherited"; }
};
// On the same object as the others, so a class the passes may skip stands beside those they must
// run.
class NoHooks : public Component {};

TEST_F(SceneGraphTest, EveryOverriddenFrameHookRunsWhereverItIsDeclared) {
  GameObject* go = GameObject::Create("hooks");
  go->AddComponent<PublicHooks>();
  go->AddComponent<PrivateHooks>();
  go->AddComponent<InheritedHooks>();
  go->AddComponent<NoHooks>();
  driver.Step();  // Start
  hookCalls.clear();
  driver.Step(6);
  for (const char* hook : {"update", "late", "fixed"}) {
    SCOPED_TRACE(hook);
    const int expected = std::string(hook) == "fixed" ? 5 : 6;  // 6/60 s after 1/60 s: 5 steps of 0.02 s
    EXPECT_EQ(hookCalls[std::string("public ") + hook], expected);
    EXPECT_EQ(hookCalls[std::string("private ") + hook], expected);
    EXPECT_EQ(hookCalls[std::string("inherited ") + hook], expected);
  }
  // A dying tree's last pass calls only the classes with an OnDestroy: these three have one.
  Object::DestroyImmediate(go);
  for (const char* name : {"public", "private", "inherited"}) EXPECT_EQ(hookCalls[std::string(name) + " destroy"], 1) << name;
}

}  // namespace

#include "host/core/SceneGraph.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"

namespace host {
namespace {

constexpr double kTimeSlack = Time::kTimeSlack;

// Plain pointers: Collect drops the entries of dead components before it frees their memory, and
// a dead one waiting here reads as such through its alive flag.
struct PendingStart {
  Component* component;
  int frame;  // frame in which it was queued; it starts in a later one
};

struct PendingDestroy {
  Ref<Object> object;
  double due;
};

}  // namespace

// The components of one per-frame pass, in creation order, with a bit per entry that is set while
// the pass would call it (started, enabled, active, alive, updating). A frame's pass walks the set
// bits only, so the many idle or inactive components (pooled effects, a board's arrows at rest) cost
// nothing, not even a read of their memory. The bits follow every change at once, so a pass sees
// the same components the full walk with its checks would.
struct SceneGraph::UpdateList {
  std::vector<Component*> list;
  std::vector<std::uint64_t> bits;

  void Add(Component* c, int which) {
    c->slots_[which] = static_cast<int>(list.size());
    list.push_back(c);
    if (bits.size() * 64 < list.size()) bits.push_back(0);
  }
  void Set(std::size_t i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (on)
      bits[i / 64] |= bit;
    else
      bits[i / 64] &= ~bit;
  }
  // After dead entries were dropped: slots and bits again from the list.
  void Renumber(int which) {
    bits.assign((list.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i]->slots_[which] = static_cast<int>(i);
      Set(i, Called(*list[i], which));
    }
  }
  void Clear() {
    list.clear();
    bits.clear();
  }
};

namespace {

struct Graph {
  // Live objects in creation order; these raw pointers own them until they are destroyed.
  std::vector<GameObject*> objects;
  // Live components in creation order (owned by their objects), and those whose class has an
  // Update, LateUpdate or FixedUpdate of its own.
  std::vector<Component*> components;
  // The passes' lists (see UpdateList), indexed by Component::slots_.
  SceneGraph::UpdateList updaters, lateUpdaters, fixedUpdaters;
  std::vector<PendingStart> starts;
  // RunStarts' list of those due, kept for its capacity.
  std::vector<PendingStart> dueStarts;
  std::vector<PendingDestroy> destroys;
  // Destroyed, detached, waiting for the end of the frame to be freed.
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  int instantiateDepth = 0;
  // Trees to activate at the end of the outermost Instantiate. Plain pointers: nothing is freed
  // before the end of the frame, and one destroyed meanwhile reads as dead.
  std::vector<GameObject*> pendingActivation;
  std::vector<GameObject*> activating;  // EndInstantiate's copy, kept for its capacity
  // Scratch stacks of the activation walks (see Snapshot).
  std::vector<Component*> componentStack;
  // DestroyNow's lists of the dying components with an OnDestroy of their own, one above the other
  // when a hook destroys another tree.
  std::vector<Component*> ending;
  std::vector<GameObject*> childStack;
  // Counts every object made, component attached and object moved to a new parent, so a walk
  // can tell whether its hooks added to the tree it walks.
  std::uint64_t additions = 0;
  // Something in `objects` or `components` died since the last Collect.
  bool objectDied = false;
  bool componentDied = false;
  // Inside Reset: every list is dropped whole at its end, so the dead need not be taken out of them.
  bool tearingDown = false;
};
Graph graph;

}  // namespace

// Handles read null from the same moment.
void SceneGraph::MarkDead(Object& o) {
  o.liveness_->object = nullptr;
  o.alive_ = false;
  ++Component::walkVersion_;
}

bool SceneGraph::Alive(const Object* o) { return o && o->alive_; }

bool SceneGraph::Called(const Component& c, int which) {
  return c.alive_ && c.started_ && c.enabled_ && c.objectActive_ && c.updating_ && (which != 1 || c.lateUpdating_);
}

// Most components are in no pass at all (they override no per-frame hook): they leave at once.
void SceneGraph::Refresh(Component& c) {
  const int update = c.slots_[0], late = c.slots_[1], fixed = c.slots_[2];
  if (update < 0 && late < 0 && fixed < 0) return;
  const bool on = Called(c, 0);
  if (update >= 0) graph.updaters.Set(static_cast<std::size_t>(update), on);
  if (late >= 0) graph.lateUpdaters.Set(static_cast<std::size_t>(late), on && c.lateUpdating_);
  if (fixed >= 0) graph.fixedUpdaters.Set(static_cast<std::size_t>(fixed), on);
}

// Snapshots of an object's components or children, so hooks may add or remove them, taken on a
// stack kept between calls: pooled effects switch whole trees on and off every frame and a play's
// end destroys thousands of objects, and a vector per object and pass would allocate each time. A
// walk reads its part by index (a nested walk may grow the stack) and drops it when done. An entry
// destroyed meanwhile reads null, as a handle would: its memory stays until the end of the frame,
// so plain pointers do without a handle's shared count.
template <class T>
class SceneGraph::Snapshot {
 public:
  explicit Snapshot(std::vector<T*>& stack) : stack_(stack), begin_(stack.size()) {}
  ~Snapshot() { stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(begin_), stack_.end()); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  void Add(T* object) { stack_.emplace_back(object); }
  void Close() { end_ = stack_.size(); }
  std::size_t size() const { return end_ - begin_; }
  T* operator[](std::size_t i) const {
    T* object = stack_[begin_ + i];
    return Alive(object) ? object : nullptr;
  }

 private:
  std::vector<T*>& stack_;
  std::size_t begin_, end_ = 0;
};

// Runs the hooks that activation owes one component: Awake once, then OnEnable if enabled.
void SceneGraph::ActivateComponent(Component* c) {
  GameObject* go = c->gameObject_;
  if (!Alive(c) || !go->activeInHierarchy() || go->dying_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (Alive(c) && c->enabled_ && !c->onEnableCalled_ && go->activeInHierarchy()) {
    c->onEnableCalled_ = true;
    if (!c->started_) graph.starts.push_back({c, Time::frameCount()});
    c->OnEnable();
  }
}

namespace {

struct ComponentSnapshot : SceneGraph::Snapshot<Component> {
  explicit ComponentSnapshot(const GameObject& go) : Snapshot(graph.componentStack) {
    for (const auto& c : go.components()) Add(c.get());
    Close();
  }
};

struct ChildSnapshot : SceneGraph::Snapshot<GameObject> {
  explicit ChildSnapshot(const GameObject& go) : Snapshot(graph.childStack) {
    for (Transform* t : go.transform().children()) Add(t->gameObject());
    Close();
  }
};

// An object and everything under it, parents first.
struct TreeSnapshot : SceneGraph::Snapshot<GameObject> {
  explicit TreeSnapshot(GameObject& root) : Snapshot(graph.childStack) {
    AddTree(root);
    Close();
  }
  void AddTree(GameObject& go) {
    Add(&go);
    for (Transform* t : go.transform().children()) AddTree(*t->gameObject());
  }
};

}  // namespace

// A hook may add or remove components or children, so a list of several is copied before the
// first visit. A single entry is visited in place: nothing of the list is read after its hooks.
// Most pooled pieces and effects are chains of one component and one child, and switch every frame.
template <class Visit>
void SceneGraph::EachComponent(const GameObject& go, Visit visit) {
  const auto& components = go.components();
  if (components.size() > 1) {
    const ComponentSnapshot list(go);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (Component* c = list[i]) visit(c);
  } else if (!components.empty()) {
    if (Component* c = components.front().get(); Alive(c)) visit(c);
  }
}

template <class Visit>
void SceneGraph::EachChild(const GameObject& go, Visit visit) {
  const auto& children = go.transform().children();
  if (children.size() > 1) {
    const ChildSnapshot list(go);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (GameObject* child = list[i]) visit(child);
  } else if (!children.empty()) {
    if (GameObject* child = children.front()->gameObject(); Alive(child)) visit(child);
  }
}

// Parents before children; idempotent, so it may run again over a tree that is partly done.
void SceneGraph::ActivateTree(GameObject* go) {
  if (!Alive(go) || !go->activeInHierarchy()) return;
  EachComponent(*go, [](Component* c) { ActivateComponent(c); });
  EachChild(*go, [](GameObject* child) {
    if (child->activeSelf()) ActivateTree(child);
  });
}

void SceneGraph::DisableComponent(Component* c) {
  if (!c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  c->OnDisable();
}

// The subtree just left the active hierarchy: routines stop, OnDisable runs, parents first.
void SceneGraph::DeactivateTree(GameObject* go) {
  EachComponent(*go, [](Component* c) {
    if (!c->routines_.empty()) c->StopAllCoroutines();
  });
  EachComponent(*go, [](Component* c) { DisableComponent(c); });
  EachChild(*go, [](GameObject* child) {
    if (child->activeSelf()) DeactivateTree(child);
  });
}

void SceneGraph::RequestActivation(GameObject* go) {
  if (graph.instantiateDepth > 0) {
    graph.pendingActivation.emplace_back(go);
    return;
  }
  ActivateTree(go);
}

void SceneGraph::Bury(Component* c) {
  MarkDead(*c);
  if (!graph.tearingDown) Refresh(*c);
  graph.componentDied = true;
  TweenEngine::KillTarget(static_cast<const Object*>(c));
}

GameObject* SceneGraph::CreateObject(std::string name, Transform* parent) {
  auto* go = new GameObject(std::move(name));
  ++graph.additions;
  graph.objects.push_back(go);
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  }
  return go;
}

void SceneGraph::ComponentAttached(Component& component) {
  GameObject* go = component.gameObject_;
  if (!Alive(go)) {
    // Attached to an object that is already gone: it goes with it, unannounced.
    Log::Warning("AddComponent on a destroyed object '" + go->name() + "'");
    MarkDead(component);
    return;
  }
  ++graph.additions;
  graph.components.push_back(&component);
  if (component.hooks_ & GameObject::kRunsUpdate) graph.updaters.Add(&component, 0);
  if (component.hooks_ & GameObject::kRunsLateUpdate) graph.lateUpdaters.Add(&component, 1);
  if (component.hooks_ & GameObject::kRunsFixedUpdate) graph.fixedUpdaters.Add(&component, 2);
  if (graph.instantiateDepth > 0) {
    graph.pendingActivation.emplace_back(go);
    return;
  }
  ActivateComponent(&component);
}

void SceneGraph::ActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  const bool now = object.activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  if (now)
    RequestActivation(&object);
  else
    DeactivateTree(&object);
}

void SceneGraph::HierarchyChanged(GameObject& object, bool wasActiveInHierarchy) {
  ++graph.additions;
  ActiveChanged(object, wasActiveInHierarchy);
}

void SceneGraph::EnabledChanged(Component& c) {
  GameObject* go = c.gameObject_;
  if (!Alive(&c) || !go->activeInHierarchy()) return;
  if (c.enabled_) {
    if (graph.instantiateDepth > 0)
      graph.pendingActivation.emplace_back(go);
    else
      ActivateComponent(&c);
  } else {
    DisableComponent(&c);
  }
}

void SceneGraph::BeginInstantiate() { ++graph.instantiateDepth; }

void SceneGraph::EndInstantiate() {
  if (--graph.instantiateDepth > 0) return;
  // Swapped out, so a tree's hooks may queue more (a nested Instantiate) without disturbing the walk.
  std::vector<GameObject*> pending;
  pending.swap(graph.activating);
  pending.swap(graph.pendingActivation);
  // Each component attached queues its object, so a copy's root comes several times and its
  // children after it. A walk over a tree that a finished walk covered, with nothing made, attached
  // or moved since that walk began, would find every hook it owes already run: it is skipped.
  GameObject* walked = nullptr;
  std::uint64_t since = 0;
  for (GameObject* go : pending) {
    if (!Alive(go)) continue;
    if (walked && graph.additions == since && go->transform_.IsChildOf(&walked->transform_)) continue;
    walked = go;
    since = graph.additions;
    ActivateTree(go);
  }
  pending.clear();
  if (graph.activating.capacity() < pending.capacity()) graph.activating.swap(pending);
}

void SceneGraph::ScheduleDestroy(Object* object, float delay) {
  if (!Alive(object)) return;
  object->destroying_ = true;
  graph.destroys.push_back({Ref<Object>(object), Time::timeAsDouble() + std::max(0.f, delay)});
}

void SceneGraph::DestroyNow(Object* object) {
  if (!Alive(object)) return;
  object->destroying_ = true;

  if (auto* c = dynamic_cast<Component*>(object)) {
    c->StopAllCoroutines();
    DisableComponent(c);
    if (c->awoken_ && !c->onDestroyCalled_) {
      c->onDestroyCalled_ = true;
      c->OnDestroy();
    }
    if (!Alive(c)) return;
    c->StopAllCoroutines();
    Bury(c);
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == c) {
        graph.deadComponents.push_back(std::move(*it));
        list.erase(it);
        break;
      }
    return;
  }

  auto* root = static_cast<GameObject*>(object);
  // Hooks may add children or components to the dying tree, or start routines on it; repeat until
  // a pass finds nothing new. Once the hooks of a pass have run, a dying object's components cannot
  // be woken or enabled again, so only an addition or a routine started can leave work for another.
  // The last pass's snapshot is the tree that dies: a child moved out or in counts as an addition
  // and makes another pass, and one destroyed meanwhile reads null.
  //
  // The first pass also lists, in order, the components whose class has an OnDestroy of its own;
  // the OnDestroy pass then visits only those (the rest would call the empty base) instead of the
  // whole tree once more. With nothing added or moved meanwhile, the tree's components are the ones
  // listed or one that died since, so the list is what a walk would meet; otherwise it walks.
  std::optional<TreeSnapshot> last;
  auto& ending = graph.ending;
  const std::size_t listed = ending.size();
  struct Drop {
    std::vector<Component*>& list;
    std::size_t size;
    ~Drop() { list.resize(size); }
  } drop{ending, listed};
  const auto end = [](Component* c) {
    if (!c->awoken_ || c->onDestroyCalled_) return false;
    c->onDestroyCalled_ = true;
    c->OnDestroy();
    return true;
  };
  for (bool again = true; again;) {
    again = false;
    const std::uint64_t before = graph.additions + detail::Routines::Started();
    const std::uint64_t added = graph.additions;
    ending.resize(listed);
    last.reset();
    const TreeSnapshot& tree = last.emplace(*root);
    for (std::size_t i = 0; i < tree.size(); ++i) {
      GameObject* go = tree[i];
      if (!go) continue;
      go->destroying_ = true;
      go->dying_ = true;
      EachComponent(*go, [&](Component* c) {
        if (c->hooks_ & GameObject::kRunsOnDestroy) ending.push_back(c);
        if (!c->onEnableCalled_ && c->routines_.empty()) return;
        c->StopAllCoroutines();
        if (Alive(c)) DisableComponent(c);
        again = true;
      });
    }
    if (graph.additions == added) {
      // By index: an OnDestroy that destroys another tree lists that tree's above this one's.
      const std::size_t count = ending.size();
      for (std::size_t k = listed; k < count; ++k)
        if (Component* c = ending[k]; Alive(c) && end(c)) again = true;
    } else {
      for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* go = tree[i];
        if (!go) continue;
        EachComponent(*go, [&again, &end](Component* c) {
          if (end(c)) again = true;
        });
      }
    }
    if (!Alive(root)) return;  // a hook destroyed it already
    if (again && graph.additions + detail::Routines::Started() == before) again = false;
  }

  if (Transform* p = root->transform_.parent_) {
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform_), siblings.end());
    root->transform_.parent_ = nullptr;
    root->RefreshActiveInHierarchy();
  }
  const TreeSnapshot& tree = *last;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    // Each death writes its handles' shared block, which lies apart from the object: ask for the
    // next ones' blocks while this one goes.
    if (i + 2 < tree.size())
      if (GameObject* ahead = tree[i + 2]) {
        __builtin_prefetch(ahead->liveness_.get(), 1);
        for (const auto& c : ahead->components_) __builtin_prefetch(c->liveness_.get(), 1);
      }
    if (GameObject* go = tree[i]) Kill(go);
  }
}

void SceneGraph::Kill(GameObject* go) {
  for (const auto& c : go->components_) Bury(c.get());
  MarkDead(*go);
  graph.objectDied = true;
  go->dying_ = false;
  TweenEngine::KillTarget(static_cast<const Object*>(go));
  graph.deadObjects.emplace_back(go);
}

// Calls `hook` on every started, enabled component of `list` (an active object's) that existed
// when the pass began.
template <class Hook>
void SceneGraph::RunHook(const UpdateList& list, Hook hook) {
  const std::size_t n = list.list.size();
  const std::size_t words = (n + 63) / 64;
  for (std::size_t k = 0; k < words; ++k) {
    const std::size_t base = k * 64;
    std::uint64_t word = list.bits[k];
    while (word) {
      const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(word));
      if (i >= n) return;  // added during the pass
      hook(list.list[i]);
      // The hook may have switched any entry: the word is read again, past this entry (two shifts,
      // as one of 64 would be undefined).
      word = list.bits[k] & (~std::uint64_t{0} << (i % 64) << 1);
    }
  }
}

void SceneGraph::RunFixedUpdates() {
  RunHook(graph.fixedUpdaters, [](Component* c) { c->FixedUpdate(); });
}

void SceneGraph::RunStarts() {
  if (graph.starts.empty()) return;
  const int frame = Time::frameCount();
  // The due ones leave the queue in order; the rest keep theirs, and Start hooks queue after them.
  std::vector<PendingStart> due;
  due.swap(graph.dueStarts);
  std::size_t kept = 0;
  for (const PendingStart& s : graph.starts)
    if (s.frame < frame)
      due.push_back(s);
    else
      graph.starts[kept++] = s;
  graph.starts.resize(kept);
  for (const PendingStart& s : due) {
    Component* c = s.component;
    if (!Alive(c) || c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
    c->started_ = true;
    Refresh(*c);
    c->Start();
  }
  due.clear();
  if (graph.dueStarts.capacity() < due.capacity()) graph.dueStarts.swap(due);
}

void SceneGraph::RunUpdates() {
  RunHook(graph.updaters, [](Component* c) { c->Update(); });
}

void SceneGraph::RunLateUpdates() {
  RunHook(graph.lateUpdaters, [](Component* c) { c->LateUpdate(); });
}

void SceneGraph::ProcessDestroys() {
  // Destroys requested by OnDestroy hooks during this pass are handled in the same pass.
  for (bool again = true; again;) {
    again = false;
    const double now = Time::timeAsDouble() + kTimeSlack;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (PendingDestroy& d : graph.destroys) {
      if (!d.object) continue;
      (d.due <= now ? due : later).push_back(std::move(d));
    }
    graph.destroys = std::move(later);
    for (const PendingDestroy& d : due) {
      if (!d.object) continue;
      DestroyNow(d.object.get());
      again = true;
    }
  }
}

void SceneGraph::Collect() {
  // Compacted only after a death, so a quiet frame does not walk every object.
  if (graph.objectDied) std::erase_if(graph.objects, [](GameObject* go) { return !Alive(go); });
  if (graph.componentDied) {
    const auto dead = [](Component* c) { return !Alive(c); };
    std::erase_if(graph.components, dead);
    std::erase_if(graph.starts, [](const PendingStart& s) { return !Alive(s.component); });
    int which = 0;
    for (UpdateList* list : {&graph.updaters, &graph.lateUpdaters, &graph.fixedUpdaters}) {
      std::erase_if(list->list, dead);
      list->Renumber(which++);
    }
  }
  graph.objectDied = graph.componentDied = false;
  graph.deadComponents.clear();
  graph.deadObjects.clear();
}

void SceneGraph::ForEachActiveComponent(const std::function<void(Component&)>& call) {
  const std::size_t n = graph.components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = graph.components[i];
    if (Alive(c) && c->enabled_ && c->objectActive_) call(*c);
  }
}

std::vector<GameObject*> SceneGraph::Objects() {
  std::vector<GameObject*> out;
  out.reserve(graph.objects.size());
  for (GameObject* go : graph.objects)
    if (Alive(go)) out.push_back(go);
  return out;
}

std::vector<GameObject*> SceneGraph::Roots() {
  std::vector<GameObject*> out;
  for (GameObject* go : graph.objects)
    if (Alive(go) && !go->transform_.parent_) out.push_back(go);
  return out;
}

void SceneGraph::DestroySceneObjects() {
  for (GameObject* go : Roots())
    if (!go->survivesSceneLoad_) DestroyNow(go);
}

void SceneGraph::Reset() {
  graph.tearingDown = true;
  const std::uint64_t added = graph.additions;
  for (GameObject* go : Roots()) DestroyNow(go);
  // Hooks of the dying may have made new objects, or moved some out of a dying tree; those go
  // without hooks. With neither, every object was in a tree that died.
  if (graph.additions != added)
    for (GameObject* go : graph.objects)
      if (Alive(go)) Kill(go);
  // Everything is dead now: the lists go whole, with no compaction or renumbering on the way.
  graph.objects.clear();
  graph.components.clear();
  graph.updaters.Clear();
  graph.lateUpdaters.Clear();
  graph.fixedUpdaters.Clear();
  graph.starts.clear();
  graph.destroys.clear();
  graph.pendingActivation.clear();
  graph.instantiateDepth = 0;
  graph.objectDied = graph.componentDied = false;
  graph.deadComponents.clear();
  auto& dead = graph.deadObjects;
  for (std::size_t i = 0; i < dead.size(); ++i) {
    if (i + 4 < dead.size()) __builtin_prefetch(dead[i + 4].get());
    dead[i].reset();
  }
  dead.clear();
  graph.tearingDown = false;
}

}  // namespace host

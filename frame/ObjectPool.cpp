#include "frame/ObjectPool.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/TweenEngine.h"

void ObjectPool::Awake() {
  instance = this;
  objectPools.reserve(10);
}

bool ObjectPool::Gone(const host::Ref<host::GameObject>& copy) {
  // An object waiting for its deferred destruction is as good as gone.
  return !copy || copy->IsDestroying();
}

void ObjectPool::Prune(Copies& copies) { std::erase_if(copies, Gone); }

host::GameObject* ObjectPool::MakeCopy(const host::Template* prefab) {
  host::GameObject* copy = host::Instantiate(prefab, nullptr);
  if (copy) {
    made_.push_back(copy->GetInstanceID());
    copy->transform().SetLocalPosition(host::Vector3::zero());
    copy->transform().SetLocalEulerAngles(host::Vector3::zero());
  }
  return copy;
}

bool ObjectPool::CreatePool(const host::Template* prefab, int initialPoolSize) {
  if (!prefab || objectPools.count(prefab)) return false;
  order_.push_back(prefab);
  Copies& copies = objectPools[prefab].copies;
  copies.reserve(10);
  for (int i = 0; i < initialPoolSize; ++i) {
    host::GameObject* copy = MakeCopy(prefab);
    if (!copy) break;
    copy->SetActive(false);
    copy->transform().SetParent(&transform());
    copies.emplace_back(copy);
  }
  return true;
}

host::GameObject* ObjectPool::GetObject(const host::Template* prefab, host::Transform* parent) {
  if (!prefab) return nullptr;
  auto found = objectPools.find(prefab);
  if (found == objectPools.end()) {
    CreatePool(prefab, 1);
    found = objectPools.find(prefab);
  }
  List& list = found->second;
  Copies& copies = list.copies;
  // The copies before activeUpTo were active and nothing has been switched off since: none is free.
  const std::uint64_t seen = host::GameObject::deactivations();
  const std::size_t from = list.seen == seen ? std::min(list.activeUpTo, copies.size()) : 0;
  for (auto it = copies.begin() + static_cast<std::ptrdiff_t>(from); it != copies.end();) {
    if (Gone(*it)) {
      it = copies.erase(it);
      continue;
    }
    host::GameObject* copy = it->get();
    if (!copy->activeSelf()) {
      const std::size_t at = static_cast<std::size_t>(it - copies.begin());
      copy->transform().SetParent(parent);
      Remember(list, TakeAlone(copy, seen), at + 1);
      return copy;
    }
    ++it;
  }
  host::GameObject* copy = MakeCopy(prefab);
  if (!copy) return nullptr;
  copy->transform().SetParent(parent);
  const bool alone = TakeAlone(copy, seen);
  copies.emplace_back(copy);
  Remember(list, alone, copies.size());
  return copy;
}

bool ObjectPool::TakeAlone(host::GameObject* copy, std::uint64_t seen) {
  const std::uint64_t before = host::GameObject::deactivations();
  copy->SetActive(true);
  // A builder, a move or an enable hook that switched any object off may have freed a copy.
  return before == seen && host::GameObject::deactivations() == before;
}

void ObjectPool::Remember(List& list, bool alone, std::size_t activeUpTo) {
  list.activeUpTo = alone ? activeUpTo : 0;
  list.seen = host::GameObject::deactivations();
}

void ObjectPool::TakeBack(host::GameObject* copy) {
  copy->SetActive(false);
  copy->transform().SetParent(&transform());
}

void ObjectPool::Restore(host::GameObject* copy) {
  if (!copy || copy->IsDestroying()) return;
  if (!std::binary_search(made_.begin(), made_.end(), copy->GetInstanceID())) {
    // Taking in an object of someone else's would hide it in no list, never handed out again.
    host::Log::Warning("ObjectPool: " + copy->name() + " is not a copy of the pool; left as it is");
    return;
  }
  TakeBack(copy);
  copy->transform().SetLocalScale(host::Vector3::one());
  host::TweenEngine::KillTarget(copy);
}

void ObjectPool::Restore_Obj(const host::Template* prefab) {
  auto found = objectPools.find(prefab);
  if (found == objectPools.end()) return;
  found->second.activeUpTo = 0;  // pruning moves the copies
  Prune(found->second.copies);
  // A copy's OnDisable may take another copy; work on a snapshot.
  const Copies copies = found->second.copies;
  for (const auto& ref : copies) {
    if (Gone(ref)) continue;
    TakeBack(ref.get());
    host::TweenEngine::KillTarget(ref.get());
  }
}

// An empty function removes the exception, and Restore_All then takes back every template's
// copies.
void ObjectPool::SetKeepOnRestoreAll(std::function<bool(const host::GameObject&)> keep) {
  keepOnRestoreAll = std::move(keep);
}

void ObjectPool::Restore_All() {
  // A copy's OnDisable may take a copy of a template not seen yet, which grows order_: walk a
  // snapshot, so the pass covers what was out when it began.
  const std::vector<const host::Template*> templates = order_;
  for (const host::Template* prefab : templates) {
    objectPools[prefab].activeUpTo = 0;  // pruning moves the copies
    Copies& list = objectPools[prefab].copies;
    Prune(list);
    const bool kept =
        keepOnRestoreAll && std::any_of(list.begin(), list.end(),
                                        [](const host::Ref<host::GameObject>& c) { return keepOnRestoreAll(*c); });
    if (kept) continue;
    const Copies copies = list;
    for (const auto& ref : copies) {
      if (Gone(ref) || !ref->activeSelf()) continue;
      TakeBack(ref.get());
      host::TweenEngine::KillTarget(ref.get());
    }
  }
}

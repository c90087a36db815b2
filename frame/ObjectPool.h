#pragma once
// ObjectPool: the copies of templates that the play field and the heads-up display take and hand
// back instead of making and destroying objects.
//
// The pool keeps, per template, every copy it ever made (in the order made); a copy is free exactly
// while it is inactive, and free copies are children of the pool's object. A copy keeps its last
// position, rotation and component state while pooled; its owner sets them after taking it (Restore
// resets the local scale alone). Handing a copy back stops the tweens whose target is that object
// without completing them. Copies destroyed by someone else are dropped from the lists as they are
// met. One pool exists per scene: the one last created is ObjectPool::Instance().

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Templates.h"

class ObjectPool : public host::Component {
 public:
  // The pool of the scene, or null while there is none.
  static ObjectPool* Instance() { return instance.get(); }

  // Makes the list of a template with `initialPoolSize` free copies at the origin. False for a
  // null template or one that already has a list.
  bool CreatePool(const host::Template* prefab, int initialPoolSize);
  // A free copy (or a new one at the origin) under `parent`, active. Null for a null template.
  host::GameObject* GetObject(const host::Template* prefab, host::Transform* parent);
  // The component T of such a copy (null when the copy has none).
  template <class T>
  T* GetObject(const host::Template* prefab, host::Transform* parent) {
    host::GameObject* copy = GetObject(prefab, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  // Hands a copy back: inactive, under the pool, local scale 1, its tweens stopped. An object the
  // pool never made is left as it is, with a warning.
  void Restore(host::GameObject* copy);
  // Hands back every copy of one template (the local scale is left as it is). Unknown: nothing.
  void Restore_Obj(const host::Template* prefab);
  // Hands back every active copy of every template, except the templates with a copy that the
  // keep hook accepts (the board's cells stay where they are between stages).
  void Restore_All();
  // Sets the test Restore_All uses to keep a template's copies out; null (the default) keeps none.
  static void SetKeepOnRestoreAll(std::function<bool(const host::GameObject&)> keep);

  void Awake() override;

 private:
  using Copies = std::vector<host::Ref<host::GameObject>>;

  host::GameObject* MakeCopy(const host::Template* prefab);
  void TakeBack(host::GameObject* copy);
  struct List;
  // Switches a copy on; true when no other object was switched since the search began.
  static bool TakeAlone(host::GameObject* copy, std::uint64_t seen);
  static void Remember(List& list, bool alone, std::size_t activeUpTo);
  static bool Gone(const host::Ref<host::GameObject>& copy);
  static void Prune(Copies& copies);

  static inline host::Ref<ObjectPool> instance;
  static inline std::function<bool(const host::GameObject&)> keepOnRestoreAll;
  // Templates in the order their lists were made, so a pass over all of them is repeatable.
  std::vector<const host::Template*> order_;
  // A template's copies, with how many at the front were active when last looked at: while no
  // object has been switched off since (`seen`), a search for a free copy starts after them.
  struct List {
    Copies copies;
    std::size_t activeUpTo = 0;
    std::uint64_t seen = 0;
  };
  std::unordered_map<const host::Template*, List> objectPools;
  // Instance ids of every copy the pool made, so a foreign object is told apart. Ids only grow,
  // so the list stays sorted as copies are made.
  std::vector<std::uint64_t> made_;
};

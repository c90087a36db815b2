/*
 * Returns the object to the pool at once or later; without a pool Restore does nothing.
 */
#include "frame/BaseRestore.h"

#include "frame/ObjectPool.h"
#include "host/core/Routine.h"

void BaseRestore::Restore() {
  if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(gameObject());
}

void BaseRestore::SetRestoreTime(float seconds) {
  // Cancelling first lets a new time replace the old one.
  CancelInvoke();
  Invoke([this] { Restore(); }, seconds);
}

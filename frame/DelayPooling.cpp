/*
 * Each activation starts a new wait that ends in ObjectPool::Restore, provided a pool exists by
 * then.
 */
#include "frame/DelayPooling.h"

#include "frame/ObjectPool.h"

void DelayPooling::OnEnable() { StartCoroutine(DelayRestore()); }

host::Routine DelayPooling::DelayRestore() {
  co_await host::Seconds(DelayTime);
  if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(gameObject());
}

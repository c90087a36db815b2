#pragma once
// ViewRegistry: the lists of counting cameras and colliders that input dispatch walks, kept by
// the components themselves (added on enable, removed on disable and on destruction). Internal to
// host/view and the driver.

#include <algorithm>
#include <vector>

namespace host {
class Camera;
class Collider2D;
}  // namespace host

namespace host::detail {

std::vector<Camera*>& Cameras();
std::vector<Collider2D*>& Colliders();

template <class T>
void Register(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Unregister(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace host::detail

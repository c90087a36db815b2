#pragma once
// SpriteMask: a named sprite shape that limits where other sprites show (state only). With a custom
// range it masks only renderers whose sorting order lies in (backSortingOrder, frontSortingOrder].

#include <string>

#include "host/core/Component.h"

namespace host {

class SpriteMask : public Component {
 public:
  ~SpriteMask() override;
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) {
    sprite_ = std::move(name);
    Touch();
  }
  bool isCustomRangeActive() const { return customRange_; }
  void SetCustomRangeActive(bool active) {
    customRange_ = active;
    Touch();
  }
  int frontSortingOrder() const { return front_; }
  void SetFrontSortingOrder(int order) {
    front_ = order;
    Touch();
  }
  int backSortingOrder() const { return back_; }
  void SetBackSortingOrder(int order) {
    back_ = order;
    Touch();
  }
  // Puts it on DrawnChanges' list at its next change (a setter, its destruction), once.
  void Watch() const { watched_ = true; }

 private:
  void Touch() {
    if (watched_) Told();
  }
  void Told() const;
  std::string sprite_;
  bool customRange_ = false;
  int front_ = 0;
  int back_ = 0;
  mutable bool watched_ = false;
};

}  // namespace host

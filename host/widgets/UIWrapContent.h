#pragma once
// UIWrapContent: a long list shown through a handful of row objects (its children) that are
// re-used as the scroll view above moves: a row that leaves the view by more than half the rows'
// span jumps to the other end, and onInitializeItem fills it for its new place.
//
// Rows sit itemSize apart: for a vertical list the first at y 0 and the next below it; for a
// horizontal one the first at x 0 and the next to its right. A row's real index is its position
// over itemSize, rounded: 0, −1, −2, ... going down a vertical list; 0, 1, 2, ... going right on a
// horizontal one. With minIndex < maxIndex a row only wraps to a real index within them (so the
// list ends); with minIndex == maxIndex the list has no ends. The wrap index is the row's place
// among the children.
//
// Start sorts the rows and fills them (SortBasedOnScrollMovement); WrapContent runs on every move
// of the scroll view; Refresh fills every row again where it stands (after the data changed).

#include <functional>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UIScrollView;

class UIWrapContent : public Component {
 public:
  using InitializeItem = std::function<void(GameObject* row, int wrapIndex, int realIndex)>;

  float itemSize = 100;
  int minIndex = 0;
  int maxIndex = 0;
  InitializeItem onInitializeItem;

  // Lines the rows up from the first position and fills them.
  void SortBasedOnScrollMovement();
  // Wraps rows that left the view and fills the ones that moved.
  void WrapContent();
  // Fills every row again at its place.
  void Refresh();
  // The real index of a row at its current position.
  int RealIndex(const Transform& row) const;

  void Start() override;
  void OnDestroy() override;

 private:
  bool Horizontal() const;
  void Hook();
  void UpdateItem(Transform* row, int wrapIndex);

  Ref<UIScrollView> view_;
  bool hooked_ = false;
};

}  // namespace host

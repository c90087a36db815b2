/*
 * Gives each listed child a cell by counting columns and rows, then shifts the whole block to the
 * pivot in a second pass, once the furthest column and row are known. Only x and y change; each
 * child's z stays.
 */
#include "host/widgets/UIGrid.h"

#include <algorithm>

#include "host/core/GameObject.h"

namespace host {

void UIGrid::LateUpdate() {
  if (repositionNow) Reposition();
}

void UIGrid::Reposition() {
  // Cleared first, so onReposition can ask for another layout at the next LateUpdate.
  repositionNow = false;
  std::vector<Transform*> items;
  for (Transform* child : transform().children())
    if (!hideInactive || child->gameObject()->activeSelf()) items.push_back(child);
  if (sorting == Sorting::Alphabetic)
    std::stable_sort(items.begin(), items.end(),
                     [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
  int x = 0, y = 0, maxX = 0, maxY = 0;
  for (Transform* t : items) {
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({float(x) * cellWidth, -float(y) * cellHeight, p.z});
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    if (arrangement == Arrangement::Horizontal) {
      // With maxPerLine 3, the fifth child lands at column 1 of row 1.
      if (++x >= maxPerLine && maxPerLine > 0) x = 0, ++y;
    } else {
      if (++y >= maxPerLine && maxPerLine > 0) y = 0, ++x;
    }
  }
  if (pivot != UIWidget::Pivot::TopLeft && !items.empty()) {
    // The block spans from the first cell's centre to the last one's; shift by the pivot.
    const int i = static_cast<int>(pivot);
    // Reads the pivot as row × 3 + column. Value 4 gives 0.5 both ways: with three columns of 200,
    // maxX is 2 and dx is -200.
    const float px = (i % 3) * 0.5f, py = (i / 3) * 0.5f;
    const float dx = -px * float(maxX) * cellWidth;
    const float dy = py * float(maxY) * cellHeight;
    for (Transform* t : items) t->SetLocalPosition(t->localPosition() + Vector3{dx, dy, 0});
  }
  if (onReposition) onReposition();
}

}  // namespace host

#pragma once
// UIGrid: lays its children out in cells of cellWidth × cellHeight, in rows (Horizontal) or
// columns (Vertical) of at most maxPerLine (0: one line), first child at the origin, rows going
// right and down. The pivot moves the whole block so that point of it sits at the origin (TopLeft
// leaves it as is, Center centres it). Inactive children are skipped when hideInactive is set.
// Sorting by name orders the children alphabetically; otherwise they keep their sibling order.
// Reposition lays out at once; repositionNow asks for it at the next LateUpdate (and Start lays
// out once).

#include <functional>

#include "host/core/Component.h"
#include "host/widgets/UIWidget.h"

namespace host {

class UIGrid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };
  enum class Sorting { None, Alphabetic };

  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  UIWidget::Pivot pivot = UIWidget::Pivot::TopLeft;
  float cellWidth = 200;
  float cellHeight = 200;
  int maxPerLine = 0;
  bool hideInactive = true;
  bool repositionNow = false;
  std::function<void()> onReposition;

  void Reposition();

  void Start() override { Reposition(); }
  void LateUpdate() override;
};

}  // namespace host

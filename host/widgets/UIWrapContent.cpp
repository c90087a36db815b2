/*
 * Recycles child rows along one axis by moving them in whole spans. Hook ties WrapContent to the
 * scroll view's onMove; Start then lines the rows up, fills them and wraps them once. A row's
 * index is not stored but read back from its position, so code that moves rows off the itemSize
 * grid changes what they are filled with.
 */
#include "host/widgets/UIWrapContent.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIScrollView.h"

namespace host {

// Without a scroll view the list counts as vertical.
bool UIWrapContent::Horizontal() const { return view_ && view_->movement == UIScrollView::Movement::Horizontal; }

void UIWrapContent::Hook() {
  // Adds the handler only once. While no scroll view is found the flag stays clear, so later calls
  // try again.
  if (hooked_) return;
  view_ = gameObject()->GetComponentInParent<UIScrollView>();
  if (!view_) return;
  hooked_ = true;
  // The view's handler list can outlive this component, so the handler holds a Ref and checks it
  // before use.
  const Ref<UIWrapContent> self(this);
  view_->onMove.push_back([self] {
    if (self && self->isActiveAndEnabled()) self->WrapContent();
  });
}

void UIWrapContent::Start() {
  Hook();
  SortBasedOnScrollMovement();
}

void UIWrapContent::OnDestroy() { hooked_ = false; }

int UIWrapContent::RealIndex(const Transform& row) const {
  const Vector3 p = row.localPosition();
  return static_cast<int>(std::lround((Horizontal() ? p.x : p.y) / itemSize));
}

void UIWrapContent::SortBasedOnScrollMovement() {
  Hook();
  const bool h = Horizontal();
  int i = 0;
  for (Transform* row : transform().children()) {
    const Vector3 p = row->localPosition();
    row->SetLocalPosition(h ? Vector3{float(i) * itemSize, 0, p.z} : Vector3{0, -float(i) * itemSize, p.z});
    ++i;
  }
  // Fills every row at its starting place first; WrapContent then fills again just those it moves.
  Refresh();
  WrapContent();
}

void UIWrapContent::Refresh() {
  int i = 0;
  for (Transform* row : transform().children()) UpdateItem(row, i++);
}

void UIWrapContent::UpdateItem(Transform* row, int wrapIndex) {
  if (onInitializeItem) onInitializeItem(row->gameObject(), wrapIndex, RealIndex(*row));
}

void UIWrapContent::WrapContent() {
  if (!view_) Hook();
  const UIPanel* panel = view_ ? view_->panel() : UIPanel::Find(transform());
  const auto& rows = transform().children();
  if (!panel || rows.empty() || itemSize <= 0) return;
  const bool h = Horizontal();
  // The view's centre in this object's space.
  Vector3 corners[4];
  panel->GetWorldCorners(corners);
  const Vector3 a = transform().InverseTransformPoint(corners[0]);
  const Vector3 b = transform().InverseTransformPoint(corners[2]);
  const float center = h ? (a.x + b.x) / 2 : (a.y + b.y) / 2;
  // Five rows of 100 give extents 250 and span 500: a row at -260 from the centre moves to 240.
  const float extents = itemSize * float(rows.size()) * 0.5f;
  const float span = extents * 2;
  const bool bounded = minIndex != maxIndex;
  // Children may be reordered by a handler; walk a copy.
  const std::vector<Transform*> list(rows.begin(), rows.end());
  for (std::size_t i = 0; i < list.size(); ++i) {
    Transform* row = list[i];
    bool moved = false;
    // A long jump can leave a row more than one span away.
    for (int guard = 0; guard < 1 << 20; ++guard) {
      const Vector3 p = row->localPosition();
      const float distance = (h ? p.x : p.y) - center;
      float shift = 0;
      if (distance < -extents)
        shift = span;
      else if (distance > extents)
        shift = -span;
      else
        break;
      const Vector3 next = h ? Vector3{p.x + shift, p.y, p.z} : Vector3{p.x, p.y + shift, p.z};
      const int real = static_cast<int>(std::lround((h ? next.x : next.y) / itemSize));
      // Past the end of the list the row stays where it is, still showing its old entry.
      if (bounded && (real < minIndex || real > maxIndex)) break;
      row->SetLocalPosition(next);
      moved = true;
    }
    // Filled once, at its final place, however many spans it jumped.
    if (moved) UpdateItem(row, static_cast<int>(i));
  }
}

}  // namespace host

/*
 * Forwards press, drag and release to a scroll view as screen positions, looking the view up again
 * for each event; when none is found, the event is dropped.
 */
#include "host/widgets/UIDragScrollView.h"

#include "host/core/GameObject.h"
#include "host/widgets/UIScrollView.h"

namespace host {

UIScrollView* UIDragScrollView::scrollView() const {
  if (view_) return view_.get();
  return gameObject()->GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnPointerDown(const PointerEvent& e) {
  if (UIScrollView* v = scrollView()) v->Press(true, e.screenPosition);
}

void UIDragScrollView::OnPointerDrag(const PointerEvent& e) {
  if (UIScrollView* v = scrollView()) v->Drag(e.screenPosition);
}

void UIDragScrollView::OnPointerUp(const PointerEvent& e) {
  if (UIScrollView* v = scrollView()) v->Press(false, e.screenPosition);
}

}  // namespace host

#include "host/widgets/UIBoxCollider.h"

#include "host/core/GameObject.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIWidget.h"
#include "host/widgets/WidgetRegistry.h"

namespace host {

void UIBoxCollider::OnEnable() {
  BoxCollider2D::OnEnable();
  RefreshDepth();
}

void UIBoxCollider::LateUpdate() { RefreshDepth(); }

void UIBoxCollider::RefreshDepth() {
  if (!widget_ && widgetLookedFor_ != Component::walkVersion()) {
    widget_ = gameObject()->GetComponent<UIWidget>();
    widgetLookedFor_ = Component::walkVersion();
  }
  const UIWidget* w = widget_.get();
  if (IsRefreshed(w)) return;
  refreshed_.widget = w;
  refreshed_.changes = detail::WidgetChanges();
  refreshed_.generation = detail::PanelGeneration();
  refreshed_.stamp = transform().worldStamp();
  if (w) {
    SetDepth(w->raycastDepth());
    if (w->autoResizeBoxCollider()) {
      const Rect r = w->localRect();
      SetSize({r.width, r.height});
      SetOffset({r.x + r.width / 2, r.y + r.height / 2});
    }
  } else {
    const std::uint64_t stamp = transform().worldStamp();
    if (panelStamp_ != stamp || panelGeneration_ != detail::PanelGeneration()) {
      panel_ = UIPanel::Find(transform());
      panelStamp_ = stamp;
      panelGeneration_ = detail::PanelGeneration();
    }
    const UIPanel* p = panel_.get();
    SetDepth(p ? p->depth() * 65536 - 32768 : -32768);
  }
  refreshed_.depth = depth();
  refreshed_.size = size();
  refreshed_.offset = offset();
}

// The depth follows the widget's depth and its panel's (counted among the interface's changes) and
// the panel it is under (the panels and this object's stamp); the box the widget's rectangle.
bool UIBoxCollider::IsRefreshed(const UIWidget* w) const {
  const Refreshed& r = refreshed_;
  const Vector2 s = size(), o = offset();
  return r.widget == w && r.changes == detail::WidgetChanges() && r.generation == detail::PanelGeneration() &&
         r.stamp == transform().worldStamp() && r.depth == depth() && r.size.x == s.x && r.size.y == s.y &&
         r.offset.x == o.x && r.offset.y == o.y;
}

bool UIBoxCollider::ContainsLocal(Vector2 local) const {
  if (!BoxCollider2D::ContainsLocal(local)) return false;
  const Vector3 world = transform().TransformPoint(local);
  if (const UIPanel* p = UIPanel::Find(transform()); p && !p->IsVisible(world)) return false;
  // A const method cannot fill widget_, so before the first refresh the widget is looked up here.
  const UIWidget* w = widget_ ? widget_.get() : gameObject()->GetComponent<UIWidget>();
  if (w && w->cutByCutouts() && UICutout::AnyContains(world)) return false;
  return true;
}

}  // namespace host

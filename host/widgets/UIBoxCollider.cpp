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
  if (const UIWidget* w = widget_.get()) {
    SetDepth(w->raycastDepth());
    if (w->autoResizeBoxCollider()) {
      const Rect r = w->localRect();
      SetSize({r.width, r.height});
      SetOffset({r.x + r.width / 2, r.y + r.height / 2});
    }
    return;
  }
  const std::uint64_t stamp = transform().worldStamp();
  if (panelStamp_ != stamp || panelGeneration_ != detail::PanelGeneration()) {
    panel_ = UIPanel::Find(transform());
    panelStamp_ = stamp;
    panelGeneration_ = detail::PanelGeneration();
  }
  const UIPanel* p = panel_.get();
  SetDepth(p ? p->depth() * 65536 - 32768 : -32768);
}

bool UIBoxCollider::ContainsLocal(Vector2 local) const {
  if (!BoxCollider2D::ContainsLocal(local)) return false;
  const Vector3 world = transform().TransformPoint(local);
  if (const UIPanel* p = UIPanel::Find(transform()); p && !p->IsVisible(world)) return false;
  const UIWidget* w = widget_ ? widget_.get() : gameObject()->GetComponent<UIWidget>();
  if (w && w->cutByCutouts() && UICutout::AnyContains(world)) return false;
  return true;
}

}  // namespace host

#include "host/widgets/UIPanel.h"

#include "host/core/GameObject.h"
#include "host/view/ViewRegistry.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UIWidget.h"
#include "host/widgets/WidgetRegistry.h"

namespace host {

UIPanel::~UIPanel() {
  detail::Unregister(detail::EnabledPanels(), this);
  ++detail::PanelGeneration();
  ++detail::WidgetChanges();
}

void UIPanel::OnEnable() {
  order_ = detail::NextWidgetOrder();
  detail::Register(detail::EnabledPanels(), this);
  ++detail::PanelGeneration();
  ++detail::WidgetChanges();
}

void UIPanel::OnDisable() {
  detail::Unregister(detail::EnabledPanels(), this);
  ++detail::PanelGeneration();
  ++detail::WidgetChanges();
}

void UIPanel::SetDepth(int depth) {
  if (depth != depth_) ++detail::WidgetChanges();
  depth_ = depth;
  for (UIWidget* w : widgets()) w->RefreshCollider();
}

// Each setter counts real changes only: scroll views and tweens set the same values frame after frame.
void UIPanel::SetAlpha(float alpha) {
  alpha = Mathf::Clamp01(alpha);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  ++detail::AlphaChanges();
}

void UIPanel::SetClipping(Clipping clipping) {
  if (clipping == clipping_) return;
  clipping_ = clipping;
  ++detail::PanelChanges();
}

void UIPanel::SetBaseClipRegion(Vector2 center, Vector2 size) {
  const Rect clip{center.x, center.y, size.x, size.y};
  if (clip.x == baseClip_.x && clip.y == baseClip_.y && clip.width == baseClip_.width &&
      clip.height == baseClip_.height)
    return;
  baseClip_ = clip;
  ++detail::PanelChanges();
}

void UIPanel::SetClipOffset(Vector2 offset) {
  if (offset.x == clipOffset_.x && offset.y == clipOffset_.y) return;
  clipOffset_ = offset;
  ++detail::PanelChanges();
}

float UIPanel::finalAlpha() const {
  const UIPanel* up = parentPanel();
  return alpha_ * (up ? up->finalAlpha() : 1.f);
}

Rect UIPanel::finalClipRect() const {
  // baseClip_ stores a centre, the result a lower-left corner: centre (0, 0), size 300 by 200 and
  // offset (10, 0) give x = -140, y = -100.
  return {baseClip_.x + clipOffset_.x - baseClip_.width / 2, baseClip_.y + clipOffset_.y - baseClip_.height / 2,
          baseClip_.width, baseClip_.height};
}

UIPanel* UIPanel::parentPanel() const {
  // Starts one object up: Find tests its own argument first and would return this very panel.
  const Transform* up = transform().parent();
  return up ? Find(*up) : nullptr;
}

UIPanel* UIPanel::Find(const Transform& t) {
  // Through the few enabled panels rather than every component up the chain.
  const auto& panels = detail::EnabledPanels();
  if (panels.empty()) return nullptr;
  // Ancestors form the outer loop so that the nearest one wins, whatever the order of the list.
  for (const Transform* at = &t; at; at = at->parent())
    for (UIPanel* p : panels)
      if (p->gameObject() == at->gameObject()) return p;
  return nullptr;
}

bool UIPanel::IsVisible(Vector3 world) const {
  for (const UIPanel* p = this; p; p = p->parentPanel()) {
    if (!p->clips()) continue;
    const Vector3 local = p->transform().InverseTransformPoint(world);
    if (!p->finalClipRect().Contains(local.xy())) return false;
  }
  return true;
}

void UIPanel::GetWorldCorners(Vector3 out[4]) const {
  Rect r{};
  const Transform* space = &transform();
  if (clips()) {
    r = finalClipRect();
  } else if (const UIRoot* root = UIRoot::Find(*gameObject())) {
    r = root->screenRect();
    space = &root->transform();
  }
  out[0] = space->TransformPoint({r.x, r.y, 0});
  out[1] = space->TransformPoint({r.x, r.y + r.height, 0});
  out[2] = space->TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = space->TransformPoint({r.x + r.width, r.y, 0});
}

std::vector<UIWidget*> UIPanel::widgets() const {
  std::vector<UIWidget*> out;
  for (UIWidget* w : detail::EnabledWidgets())
    if (w->panel() == this) out.push_back(w);
  return out;
}

}  // namespace host

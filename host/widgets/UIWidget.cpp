#include "host/widgets/UIWidget.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "host/core/GameObject.h"
#include "host/view/Collider2D.h"
#include "host/view/ViewRegistry.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/WidgetRegistry.h"

namespace host {
namespace {

// A target's rectangle as corners in world space (lower left, upper right); false if it has none.
bool TargetCorners(GameObject* target, Vector3& lowerLeft, Vector3& upperRight) {
  // The first match wins, so an object with both a widget and a panel is measured by its widget.
  // Corners 0 and 2 are the lower left and the upper right.
  if (const auto* w = target->GetComponent<UIWidget>()) {
    const auto c = w->worldCorners();
    lowerLeft = c[0];
    upperRight = c[2];
    return true;
  }
  if (const auto* p = target->GetComponent<UIPanel>()) {
    Vector3 c[4];
    p->GetWorldCorners(c);
    lowerLeft = c[0];
    upperRight = c[2];
    return true;
  }
  if (const auto* root = target->GetComponent<UIRoot>()) {
    const Rect r = root->anchorRect();
    lowerLeft = root->transform().TransformPoint({r.x, r.y, 0});
    upperRight = root->transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
    return true;
  }
  return false;
}

// Widget depths are clamped to -32768..32767, which is 65536 values, so one step of panel depth
// outweighs any difference between widget depths.
constexpr int kPanelStride = 65536;

}  // namespace

UIWidget::Anchor& UIWidget::Anchor::operator=(const Anchor& other) {
  target_ = other.target_;
  relative = other.relative;
  absolute = other.absolute;
  if (owner_ && isSet()) owner_->SetLateUpdating(true);
  return *this;
}

UIWidget::UIWidget() {
  for (Anchor* a : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) a->owner_ = this;
}

UIWidget::~UIWidget() {
  detail::Unregister(detail::EnabledWidgets(), this);
  ++detail::AlphaChanges();
  ++detail::WidgetChanges();
}

void UIWidget::Touch() { version_ = ++detail::WidgetChanges(); }

// A widget coming or going changes the alpha of every widget below it.
void UIWidget::OnEnable() {
  order_ = detail::NextWidgetOrder();
  panelStamp_ = 0;
  detail::Register(detail::EnabledWidgets(), this);
  ++detail::AlphaChanges();
  Touch();
  RefreshCollider();
}

void UIWidget::OnDisable() {
  detail::Unregister(detail::EnabledWidgets(), this);
  ++detail::AlphaChanges();
  Touch();
}

void UIWidget::SetColor(Color c) {
  if (c.a != color_.a) ++detail::AlphaChanges();
  if (c.r != color_.r || c.g != color_.g || c.b != color_.b || c.a != color_.a) Touch();
  color_ = c;
}

void UIWidget::SetAlpha(float a) {
  a = Mathf::Clamp01(a);
  if (a != color_.a) {
    ++detail::AlphaChanges();
    Touch();
  }
  color_.a = a;
}

void UIWidget::SetPivot(Pivot pivot) { Assign(pivot_, pivot); }

void UIWidget::SetDrawsFill(bool fill) { Assign(drawsFill_, fill); }

void UIWidget::SetCutByCutouts(bool cut) { Assign(cutByCutouts_, cut); }

void UIWidget::LateUpdate() {
  UpdateAnchors();
  if (!isAnchored()) SetLateUpdating(false);
}

void UIWidget::SetDepth(int depth) {
  if (depth != depth_) Touch();
  depth_ = depth;
  RefreshCollider();
}

void UIWidget::SetWidth(int w) { SetDimensions(w, height_); }
void UIWidget::SetHeight(int h) { SetDimensions(width_, h); }

void UIWidget::SetDimensions(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  Touch();
  OnResize();
  if (autoResizeCollider_) RefreshCollider();
}

Vector2 UIWidget::pivotOffset() const {
  // Relies on the order of the Pivot values, three per row from the top: Right is 5, so x = 2 *
  // 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5.
  const int i = static_cast<int>(pivot_);
  const float x = (i % 3) * 0.5f;
  const float y = 1.f - (i / 3) * 0.5f;
  return {x, y};
}

namespace {

// The alpha an object passes on to what lies under it: its widget's and its panel's.
float PassedAlpha(const GameObject& object, UIWidget::AlphaMemo* memo) {
  if (memo)
    if (const float* known = memo->Find(&object)) return *known;
  float a = 1;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* w = detail::CastComponent<const UIWidget>(c.get()))
      a *= w->alpha();
    else if (const auto* p = detail::CastComponent<const UIPanel>(c.get()))
      a *= p->alpha();
  }
  const Transform* up = object.transform().parent();
  if (up) a *= PassedAlpha(*up->gameObject(), memo);
  if (memo) memo->Put(&object, a);
  return a;
}

std::size_t SlotOf(const GameObject* object, std::size_t mask) {
  auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
  v ^= v >> 29;
  v *= 0x9e3779b97f4a7c15ull;
  return static_cast<std::size_t>(v >> 32) & mask;
}

}  // namespace

void UIWidget::AlphaMemo::Clear() {
  if (used_ > 0) std::fill(slots_.begin(), slots_.end(), std::pair<const GameObject*, float>{nullptr, 0.f});
  used_ = 0;
}

const float* UIWidget::AlphaMemo::Find(const GameObject* object) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = SlotOf(object, mask);; i = (i + 1) & mask) {
    if (slots_[i].first == object) return &slots_[i].second;
    if (!slots_[i].first) return nullptr;
  }
}

void UIWidget::AlphaMemo::Put(const GameObject* object, float alpha) {
  // Kept at most half full, so every probe ends at an empty slot.
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<std::pair<const GameObject*, float>> old(std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    used_ = 0;
    for (const auto& [o, a] : old)
      if (o) Put(o, a);
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = SlotOf(object, mask);
  while (slots_[i].first && slots_[i].first != object) i = (i + 1) & mask;
  if (!slots_[i].first) ++used_;
  slots_[i] = {object, alpha};
}

float UIWidget::InheritedAlpha(const GameObject& object, AlphaMemo* memo) {
  float own = 1;
  if (const auto* p = object.GetComponent<UIPanel>(); p && p->enabled()) own = p->alpha();
  const Transform* up = object.transform().parent();
  return own * (up ? PassedAlpha(*up->gameObject(), memo) : 1.f);
}

float UIWidget::finalAlpha() const { return color_.a * InheritedAlpha(*gameObject()); }

void UIWidget::SetAnchor(GameObject* target, float left, float bottom, float right, float top) {
  leftAnchor = {target, 0, left};
  bottomAnchor = {target, 0, bottom};
  rightAnchor = {target, 1, right};
  topAnchor = {target, 1, top};
  UpdateAnchors();
}

void UIWidget::ResetAnchors() { leftAnchor = bottomAnchor = rightAnchor = topAnchor = {}; }

bool UIWidget::isAnchored() const {
  return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
}

void UIWidget::UpdateAnchors() {
  if (!isAnchored()) return;
  const Transform* parent = transform().parent();
  auto toParent = [&](Vector3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
  // Current edges in the parent's space.
  const Rect r = localRect();
  const Vector3 pos = transform().localPosition();
  const Vector3 scale = transform().localScale();
  float l = pos.x + r.x * scale.x, b = pos.y + r.y * scale.y;
  float rt = l + r.width * scale.x, t = b + r.height * scale.y;
  auto edge = [&](const Anchor& a, bool horizontal, float& out) {
    if (!a.isSet()) return;
    Vector3 ll, ur;
    if (!TargetCorners(a.target().get(), ll, ur)) return;
    const Vector3 pl = toParent(ll), pu = toParent(ur);
    out = horizontal ? Mathf::LerpUnclamped(pl.x, pu.x, a.relative) + a.absolute
                     : Mathf::LerpUnclamped(pl.y, pu.y, a.relative) + a.absolute;
  };
  edge(leftAnchor, true, l);
  edge(rightAnchor, true, rt);
  edge(bottomAnchor, false, b);
  edge(topAnchor, false, t);
  const float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
  const int w = static_cast<int>(std::lround((rt - l) / sx));
  const int h = static_cast<int>(std::lround((t - b) / sy));
  SetDimensions(w, h);
  const Vector2 po = pivotOffset();
  // Set only when it moved: a set marks everything below as changed, and anchors run every frame.
  const Vector3 place{l + po.x * float(width_) * sx, b + po.y * float(height_) * sy, pos.z};
  auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
  if (!same(place.x, pos.x) || !same(place.y, pos.y)) transform().SetLocalPosition(place);
}

Rect UIWidget::localRect() const {
  const Vector2 po = pivotOffset();
  return {-po.x * float(width_), -po.y * float(height_), float(width_), float(height_)};
}

std::array<Vector3, 4> UIWidget::localCorners() const {
  const Rect r = localRect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
  auto c = localCorners();
  for (auto& p : c) p = transform().TransformPoint(p);
  return c;
}

void UIWidget::SetAutoResizeBoxCollider(bool resize) {
  if (resize != autoResizeCollider_) Touch();
  autoResizeCollider_ = resize;
  RefreshCollider();
}

UIPanel* UIWidget::panel() const {
  if (!gameObject()) return nullptr;
  // Looked up again when panels came or went, or when this object or one above it changed (the
  // stamp moves with every SetParent up the chain): only then can the nearest panel differ.
  const std::uint64_t stamp = transform().worldStamp();
  if (panelStamp_ != stamp || panelGeneration_ != detail::PanelGeneration()) {
    panel_ = UIPanel::Find(transform());
    panelStamp_ = stamp;
    panelGeneration_ = detail::PanelGeneration();
  }
  return panel_.get();
}

int UIWidget::raycastDepth() const {
  const UIPanel* p = panel();
  // The lower limit is -32767, not -32768, so that adding the lowest widget depth still fits a
  // 32-bit int. Panel 1 with widget depth -5 gives 65531, above panel 0 with 32767.
  const int pd = p ? std::clamp(p->depth(), -32767, 32767) : 0;
  return pd * kPanelStride + std::clamp(depth_, -32768, 32767);
}

void UIWidget::RefreshCollider() {
  if (!gameObject()) return;
  auto* c = gameObject()->GetComponent<Collider2D>();
  if (!c) return;
  // Depth is written for any kind of collider, even without auto-resize; only a box can follow the
  // rectangle.
  c->SetDepth(raycastDepth());
  if (!autoResizeCollider_) return;
  if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
    const Rect r = localRect();
    box->SetSize({r.width, r.height});
    // The offset is the rectangle's middle seen from the pivot: for 100 by 40 it is (0, 0) with
    // Center and (50, 20) with BottomLeft.
    box->SetOffset({r.x + r.width / 2, r.y + r.height / 2});
  }
}

bool UIWidget::FillDrawItem(DrawItem& item) const {
  item.kind = DrawItem::Kind::Fill;
  return drawsFill_;
}

}  // namespace host

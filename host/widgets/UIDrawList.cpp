#include "host/widgets/UIDrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "host/core/GameObject.h"
#include "host/view/Camera.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIWidget.h"
#include "host/widgets/WidgetRegistry.h"

namespace host {
namespace {

Vector2 ToScreen(const Camera* camera, Vector3 world) {
  if (!camera) return {};
  const Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

Rect Bounds(const Vector2 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Intersect(const Rect& a, const Rect& b, Rect& out) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  out = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  return x1 > x0 && y1 > y0;
}

// True when the widget's rectangle surely lies outside the panel's clip region: its centre is
// further from the region than the rectangle's half diagonal (in the panel's units).
bool OutsideClip(const UIWidget& w, const UIPanel& p) {
  const Rect r = w.localRect();
  const Vector3 centre =
      p.transform().InverseTransformPoint(w.transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
  const Vector3 s = w.transform().lossyScale();
  const Vector3 ps = p.transform().lossyScale();
  const float reach = 0.5f * std::hypot(r.width * s.x, r.height * s.y) / std::max(1e-6f, std::min(ps.x, ps.y));
  const Rect c = p.finalClipRect();
  return centre.x + reach < c.x || centre.x - reach > c.x + c.width || centre.y + reach < c.y ||
         centre.y - reach > c.y + c.height;
}

// A slot of the last frame's list made ready for another item, keeping the storage of its texts.
void Reuse(DrawItem& item) {
  DrawItem fresh;
  fresh.spriteName.swap(item.spriteName);
  fresh.spriteName.clear();
  fresh.font.swap(item.font);
  fresh.font.clear();
  // Assigned whole by a label; cleared below for anything else.
  fresh.lines.swap(item.lines);
  fresh.glyphs.swap(item.glyphs);
  fresh.glyphs.clear();
  fresh.holes.swap(item.holes);
  fresh.holes.clear();
  item = std::move(fresh);
}

}  // namespace

std::vector<DrawItem> UIDrawList::Collect() {
  std::vector<DrawItem> out;
  Collect(out);
  return out;
}

void UIDrawList::Collect(std::vector<DrawItem>& out) {
  const Camera* camera = Camera::ui();
  struct Entry {
    UIWidget* widget;
    UIPanel* panel;
    int panelDepth;
    std::uint64_t panelOrder;
  };
  // Kept from frame to frame, as the caller's list is: the interface is walked every frame.
  static std::vector<Entry> entries;
  static UIWidget::AlphaMemo alphas;
  entries.clear();
  for (UIWidget* w : detail::EnabledWidgets()) {
    if (!w->isActiveAndEnabled()) continue;
    UIPanel* p = w->panel();
    entries.push_back({w, p, p ? p->depth() : 0, p ? p->order() : 0});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
    if (a.widget->depth() != b.widget->depth()) return a.widget->depth() < b.widget->depth();
    return a.widget->order() < b.widget->order();
  });

  alphas.Clear();
  std::size_t count = 0;
  for (const Entry& e : entries) {
    const Color c = e.widget->color();
    if (c.a <= 0) continue;
    // Widgets wholly outside their panel's clip are dropped before their corners are worked out.
    if (e.panel && e.panel->clips() && OutsideClip(*e.widget, *e.panel)) continue;
    const float alpha = c.a * UIWidget::InheritedAlpha(*e.widget->gameObject(), &alphas);
    if (alpha <= 0) continue;
    if (count == out.size()) out.emplace_back();
    DrawItem& item = out[count];
    Reuse(item);
    if (!e.widget->FillDrawItem(item)) continue;
    if (item.kind != DrawItem::Kind::Label) item.lines.clear();
    item.widget = e.widget;
    item.panelDepth = e.panelDepth;
    item.depth = e.widget->depth();
    item.color = {c.r, c.g, c.b, alpha};
    const auto corners = e.widget->worldCorners();
    for (int i = 0; i < 4; ++i) {
      item.world[i] = corners[i];
      item.screen[i] = ToScreen(camera, corners[i]);
    }
    if (const auto* label = dynamic_cast<const UILabel*>(e.widget); label && label->hasCustomGlyphs()) {
      for (const UILabel::Glyph& g : label->glyphs()) {
        DrawItem::Glyph& out = item.glyphs.emplace_back();
        out.text = g.text;
        for (int i = 0; i < 4; ++i) out.screen[i] = ToScreen(camera, label->transform().TransformPoint(g.v[i]));
      }
    }
    const float units = float(e.widget->height());
    const float pixels = (item.screen[1] - item.screen[0]).magnitude();
    item.pixelsPerUnit = units > 0 ? pixels / units : 1.f;
    // Clip by every clipping panel above.
    for (const UIPanel* p = e.panel; p; p = p->parentPanel()) {
      if (!p->clips()) continue;
      Vector3 pc[4];
      p->GetWorldCorners(pc);
      Vector2 sc[4];
      for (int i = 0; i < 4; ++i) sc[i] = ToScreen(camera, pc[i]);
      const Rect r = Bounds(sc);
      if (item.clipped) {
        Intersect(item.clip, r, item.clip);
      } else {
        item.clip = r;
        item.clipped = true;
      }
    }
    if (item.clipped) {
      Rect visible;
      if (!Intersect(item.clip, Bounds(item.screen), visible)) continue;
    }
    if (e.widget->cutByCutouts()) {
      for (const UICutout* cut : detail::EnabledCutouts()) {
        if (!cut->isActiveAndEnabled()) continue;
        Vector3 hc[4];
        cut->GetWorldCorners(hc);
        Vector2 sc[4];
        for (int i = 0; i < 4; ++i) sc[i] = ToScreen(camera, hc[i]);
        item.holes.push_back(Bounds(sc));
      }
    }
    ++count;
  }
  out.resize(count);
}

}  // namespace host

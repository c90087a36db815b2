#include "host/widgets/UIDrawList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/core/GameObject.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"
#include "host/widgets/TextMeasure.h"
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

// The upright box around a quad; for a rotated panel or hole it is larger than the quad itself.
Rect Bounds(const Vector2 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The four edges are computed before out is written, so out may be a or b, as the clip loop in
// Collect relies on. Rectangles that only touch do not overlap: the result is false and out has no
// area.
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
  // The half diagonal covers the widget at any rotation, and dividing by the smaller panel scale
  // errs towards keeping it. A 60 × 80 widget at scale 1 reaches 50 units in a panel of scale 1,
  // and 25 in one of scale 2. The floor avoids a division by zero.
  const float reach = 0.5f * std::hypot(r.width * s.x, r.height * s.y) / std::max(1e-6f, std::min(ps.x, ps.y));
  const Rect c = p.finalClipRect();
  return centre.x + reach < c.x || centre.x - reach > c.x + c.width || centre.y + reach < c.y ||
         centre.y - reach > c.y + c.height;
}

// A slot of the last frame's list made ready for another item, keeping the storage of its texts
// and lists: every other field as a fresh DrawItem has it.
void Reuse(DrawItem& item) {
  DrawItem fresh;
  fresh.spriteName.swap(item.spriteName);
  fresh.spriteName.clear();
  fresh.font.swap(item.font);
  fresh.font.clear();
  // Assigned whole by a label; cleared by the caller for anything else.
  fresh.lines.swap(item.lines);
  fresh.glyphs.swap(item.glyphs);
  fresh.glyphs.clear();
  fresh.holes.swap(item.holes);
  fresh.holes.clear();
  item = std::move(fresh);
}

// Where the UI camera puts world points on screen, as a number that moves whenever that does.
std::uint64_t ViewStamp(const Camera* camera) {
  static const Camera* lastCamera = nullptr;
  static std::array<std::uint32_t, 5> last{};
  static std::uint64_t stamp = 1;
  std::array<std::uint32_t, 5> now{};
  if (camera) {
    const Vector3 eye = camera->transform().position();
    now = {std::bit_cast<std::uint32_t>(eye.x), std::bit_cast<std::uint32_t>(eye.y),
           std::bit_cast<std::uint32_t>(camera->orthographicSize()), std::uint32_t(Screen::width()),
           std::uint32_t(Screen::height())};
  }
  if (camera != lastCamera || now != last) {
    lastCamera = camera;
    last = now;
    ++stamp;
  }
  return stamp;
}

// A widget's corners in the world and on screen, and the clip of every clipping panel above it;
// `outside` when the clip leaves nothing of it.
void Place(const UIWidget& w, const UIPanel* panel, const Camera* camera, UIWidget::KeptPlace& place) {
  const auto corners = w.worldCorners();
  for (int i = 0; i < 4; ++i) {
    place.world[i] = corners[i];
    place.screen[i] = ToScreen(camera, corners[i]);
  }
  const float units = float(w.height());
  const float pixels = (place.screen[1] - place.screen[0]).magnitude();
  place.pixelsPerUnit = units > 0 ? pixels / units : 1.f;
  for (const UIPanel* p = panel; p; p = p->parentPanel()) {
    if (!p->clips()) continue;
    Vector3 pc[4];
    p->GetWorldCorners(pc);
    Vector2 sc[4];
    for (int i = 0; i < 4; ++i) sc[i] = ToScreen(camera, pc[i]);
    const Rect r = Bounds(sc);
    if (place.clipped) {
      Intersect(place.clip, r, place.clip);
    } else {
      place.clip = r;
      place.clipped = true;
    }
  }
  if (place.clipped) {
    Rect visible;
    place.outside = !Intersect(place.clip, Bounds(place.screen), visible);
  }
}

// Counts Forget calls: a kept list is then filled anew too.
std::uint64_t& Forgets() {
  static std::uint64_t forgets = 0;
  return forgets;
}

// A widget's transform stamp while it is drawn, 0 while it is not.
std::uint64_t StampOf(const UIWidget& w) { return w.isActiveAndEnabled() ? w.transform().worldStamp() : 0; }

}  // namespace

std::vector<DrawItem> UIDrawList::Collect() {
  std::vector<DrawItem> out;
  Collect(out);
  return out;
}

void UIDrawList::Forget() {
  for (UIWidget* w : detail::EnabledWidgets()) {
    w->keptPlace_ = {};
    w->keptAlpha_ = {};
  }
  ++Forgets();
}

void UIDrawList::Collect(std::vector<DrawItem>& out) {
  const Camera* camera = Camera::ui();
  Fill(out, camera, ViewStamp(camera), nullptr);
}

bool UIDrawList::Collect(std::vector<DrawItem>& out, Kept& kept) {
  const Camera* camera = Camera::ui();
  const std::uint64_t view = ViewStamp(camera);
  const auto& widgets = detail::EnabledWidgets();
  const std::size_t cutouts = detail::EnabledCutouts().size();
  auto same = [&] {
    if (!kept.valid_ || kept.changes_ != detail::WidgetChanges() || kept.alphas_ != detail::AlphaChanges() ||
        kept.panels_ != detail::PanelChanges() || kept.generation_ != detail::PanelGeneration() ||
        kept.view_ != view || kept.measures_ != TextMeasure::generation() || kept.items_ != out.size() ||
        kept.cutouts_ != cutouts || (kept.cut_ && cutouts > 0) || kept.forgets_ != Forgets() ||
        kept.widgets_.size() != widgets.size())
      return false;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      const UIWidget* w = widgets[i];
      if (kept.widgets_[i].first != w || kept.widgets_[i].second != StampOf(*w)) return false;
    }
    return true;
  };
  if (same()) return false;
  // Read before the fill: a label laid out while filling counts as a change for the next call.
  kept.changes_ = detail::WidgetChanges();
  kept.alphas_ = detail::AlphaChanges();
  kept.panels_ = detail::PanelChanges();
  kept.generation_ = detail::PanelGeneration();
  kept.view_ = view;
  kept.cutouts_ = cutouts;
  kept.widgets_.clear();
  for (const UIWidget* w : widgets) kept.widgets_.emplace_back(w, StampOf(*w));
  // Items keep what they were filled with only under the same measures (a label's line height).
  const bool measured = kept.valid_ && kept.measures_ == TextMeasure::generation() && kept.forgets_ == Forgets();
  kept.measures_ = TextMeasure::generation();
  kept.forgets_ = Forgets();
  if (!measured) kept.versions_.clear();
  kept.valid_ = false;
  Fill(out, camera, view, &kept);
  kept.items_ = out.size();
  kept.valid_ = true;
  return true;
}

void UIDrawList::Fill(std::vector<DrawItem>& out, const Camera* camera, std::uint64_t view, Kept* kept) {
  const std::uint64_t panels = detail::PanelChanges(), generation = detail::PanelGeneration();
  const std::uint64_t alphaChanges = detail::AlphaChanges();
  struct Entry {
    UIWidget* widget;
    UIPanel* panel;
    int panelDepth;
    std::uint64_t panelOrder;
    int depth;
    std::uint64_t order;
    bool operator==(const Entry&) const = default;
  };
  // Kept from frame to frame, as the caller's list is: the interface is walked every frame. While
  // the widgets and their keys read as last frame, last frame's order is taken again.
  static std::vector<Entry> built, last, entries;
  static UIWidget::AlphaMemo alphas;
  built.clear();
  for (UIWidget* w : detail::EnabledWidgets()) {
    if (!w->isActiveAndEnabled()) continue;
    UIPanel* p = w->panel();
    built.push_back({w, p, p ? p->depth() : 0, p ? p->order() : 0, w->depth(), w->order()});
  }
  if (built != last) {
    last = built;
    entries = built;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
      if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
      if (a.depth != b.depth) return a.depth < b.depth;
      return a.order < b.order;
    });
  }

  alphas.Clear();
  std::size_t count = 0;
  bool cut = false;
  for (const Entry& e : entries) {
    const Color c = e.widget->color();
    if (c.a <= 0) continue;
    const std::uint64_t stamp = e.widget->transform().worldStamp();
    UIWidget::KeptPlace& place = e.widget->keptPlace_;
    const bool placed = place.stamp == stamp && place.view == view && place.panels == panels &&
                        place.generation == generation && place.width == e.widget->width() &&
                        place.height == e.widget->height() && place.pivot == e.widget->pivot();
    // Widgets wholly outside their panel's clip are dropped before their corners are worked out.
    if (placed && place.outside) continue;
    if (!placed) {
      place = {};
      place.outside = e.panel && e.panel->clips() && OutsideClip(*e.widget, *e.panel);
      if (!place.outside) Place(*e.widget, e.panel, camera, place);
      place.stamp = stamp;
      place.view = view;
      place.panels = panels;
      place.generation = generation;
      place.width = e.widget->width();
      place.height = e.widget->height();
      place.pivot = e.widget->pivot();
      if (place.outside) continue;
    }
    UIWidget::KeptAlpha& inherited = e.widget->keptAlpha_;
    if (inherited.stamp != stamp || inherited.alphas != alphaChanges || inherited.generation != generation) {
      inherited.alpha = UIWidget::InheritedAlpha(*e.widget->gameObject(), &alphas);
      inherited.stamp = stamp;
      inherited.alphas = alphaChanges;
      inherited.generation = generation;
    }
    const float alpha = c.a * inherited.alpha;
    if (alpha <= 0) continue;
    if (count == out.size()) out.emplace_back();
    DrawItem& item = out[count];
    bool same = false;
    if (kept && count < kept->versions_.size() && item.widget == e.widget &&
        kept->versions_[count] == e.widget->version()) {
      // Filled from this widget last time, and it has not changed since (a slot readied for a
      // widget that then drew nothing holds no widget). It reads as before if it is placed and
      // coloured as before, to the bit.
      const Color now{c.r, c.g, c.b, alpha};
      same = item.glyphs.empty() && item.holes.empty() && item.panelDepth == e.panelDepth && item.depth == e.depth &&
             item.clipped == place.clipped && std::memcmp(&item.color, &now, sizeof now) == 0 &&
             std::memcmp(item.world, place.world, sizeof item.world) == 0 &&
             std::memcmp(item.screen, place.screen, sizeof item.screen) == 0 &&
             std::memcmp(&item.pixelsPerUnit, &place.pixelsPerUnit, sizeof(float)) == 0 &&
             std::memcmp(&item.clip, &place.clip, sizeof item.clip) == 0;
      item.glyphs.clear();
      item.holes.clear();
    } else {
      Reuse(item);
      if (!e.widget->FillDrawItem(item)) continue;
      if (item.kind != DrawItem::Kind::Label) item.lines.clear();
      if (kept) {
        if (count >= kept->versions_.size()) kept->versions_.resize(count + 1);
        kept->versions_[count] = e.widget->version();
      }
    }
    item.widget = e.widget;
    item.panelDepth = e.panelDepth;
    item.depth = e.depth;
    item.color = {c.r, c.g, c.b, alpha};
    std::copy(std::begin(place.world), std::end(place.world), item.world);
    std::copy(std::begin(place.screen), std::end(place.screen), item.screen);
    item.pixelsPerUnit = place.pixelsPerUnit;
    item.clipped = place.clipped;
    item.clip = place.clip;
    if (const auto* label = dynamic_cast<const UILabel*>(e.widget); label && label->hasCustomGlyphs()) {
      for (const UILabel::Glyph& g : label->glyphs()) {
        DrawItem::Glyph& out = item.glyphs.emplace_back();
        out.text = g.text;
        for (int i = 0; i < 4; ++i) out.screen[i] = ToScreen(camera, label->transform().TransformPoint(g.v[i]));
      }
    }
    if (e.widget->cutByCutouts()) {
      cut = true;
      for (const UICutout* cut : detail::EnabledCutouts()) {
        if (!cut->isActiveAndEnabled()) continue;
        Vector3 hc[4];
        cut->GetWorldCorners(hc);
        Vector2 sc[4];
        for (int i = 0; i < 4; ++i) sc[i] = ToScreen(camera, hc[i]);
        item.holes.push_back(Bounds(sc));
      }
    }
    if (kept) {
      if (count >= kept->same_.size()) kept->same_.resize(count + 1);
      kept->same_[count] = same && item.glyphs.empty() && item.holes.empty();
    }
    ++count;
  }
  out.resize(count);
  if (kept) {
    kept->cut_ = cut;
    if (kept->versions_.size() > count) kept->versions_.resize(count);
    kept->same_.resize(count);
  }
}

}  // namespace host

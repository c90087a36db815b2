#include "host/sdl/WidgetDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "host/sdl/FontBook.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteArt.h"
#include "host/sdl/SpriteBook.h"
#include "host/view/Camera.h"
#include "host/widgets/TextMeasure.h"
#include "host/widgets/UISprite.h"

namespace host::sdl {

// One call to the renderer: for a clip its rectangle, for the rest the item it draws (a label's
// line or glyph by place), with what was worked out from it.
struct WidgetDrawer::Made {
  enum class Kind { Clip, Fill, Fan, Sprite, Line, Glyph };
  Kind kind = Kind::Clip;
  std::uint32_t item = 0, part = 0;
  Rect rect;
  const SpriteFrame* frame = nullptr;
  SpriteStyle sprite;
  TextStyle text;
  std::vector<Vector2> fan;
};

namespace {

// Multiply radians by this to get degrees; divide degrees by it to get radians, as Edge does.
constexpr float kDegrees = 180.f / Mathf::PI;

// Whole-pixel boxes (origin lower left): clip regions less the cut-out holes.
struct Box {
  // x1 and y1 lie one past the last pixel, so boxes that share an edge do not overlap.
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Rounds the edges, not the size, so rectangles that share an edge still meet. With x 10.4 and
// width 5.2 the box runs from 10 to 16, six pixels, where rounding the width alone would give
// five.
Box Round(Rect r) {
  return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.width)),
          int(std::lround(r.y + r.height))};
}

// Replaces a box the hole touches by up to four pieces: full-width bands below and above, then
// left and right pieces between them. In a 100 by 100 box, a hole from 40 to 60 on both axes
// leaves bands at y 0 to 40 and 60 to 100, and side pieces at x 0 to 40 and 60 to 100. The pieces
// must not overlap, or translucent items would blend twice there.
void Subtract(std::vector<Box>& boxes, const Box& hole) {
  std::vector<Box> out;
  for (const Box& b : boxes) {
    if (hole.x0 >= b.x1 || b.x0 >= hole.x1 || hole.y0 >= b.y1 || b.y0 >= hole.y1) {
      out.push_back(b);
      continue;
    }
    const int y0 = std::max(b.y0, hole.y0), y1 = std::min(b.y1, hole.y1);
    // Where the hole reaches past a side of the box, the piece on that side comes out empty or
    // inverted and is dropped.
    for (const Box& p : {Box{b.x0, b.y0, b.x1, hole.y0}, Box{b.x0, hole.y1, b.x1, b.y1}, Box{b.x0, y0, hole.x0, y1},
                         Box{hole.x1, y0, b.x1, y1}})
      if (!p.empty()) out.push_back(p);
  }
  boxes = std::move(out);
}

// A quad's centre, size and turn (counter-clockwise degrees), and whether it is mirrored.
struct Frame {
  Vector2 centre;
  float width, height, rotation;
  bool mirrored;
};

// Corners run lower left, upper left, upper right, lower right. The sign of the cross product
// tells mirroring: across (2, 0) and up (0, 1) give 2, while the left-right mirrored quad has
// across (-2, 0), giving -2 and a turn of 180 degrees. That turn plus a vertical flip equals the
// mirror, so DrawContent only has to toggle flipY.
Frame FrameOf(const Vector2 (&q)[4]) {
  const Vector2 across = q[3] - q[0], up = q[1] - q[0];
  return {(q[0] + q[2]) * 0.5f, across.magnitude(), up.magnitude(), std::atan2(across.y, across.x) * kDegrees,
          across.x * up.y - across.y * up.x < 0};
}

// The point where a ray from `hub` at `degrees` leaves the unit square.
Vector2 Edge(Vector2 hub, float degrees) {
  const Vector2 d{std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)};
  // Larger than any distance from a hub in the square to its edge (at most about 1.41), so a side
  // the ray faces sets the real value. The 1e-6 limits keep near-zero components out of the
  // divisions.
  float t = 4;
  if (d.x > 1e-6f) t = std::min(t, (1 - hub.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -hub.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - hub.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -hub.y / d.y);
  return {Mathf::Clamp01(hub.x + d.x * t), Mathf::Clamp01(hub.y + d.y * t)};
}

// What of the picture a filled sprite shows, as a fan in fractions of its quad.
std::vector<Vector2> FillFan(DrawItem::FillDirection direction, float amount, bool invert) {
  const float a = Mathf::Clamp01(amount);
  using D = DrawItem::FillDirection;
  switch (direction) {
    case D::Horizontal:
      return invert ? std::vector<Vector2>{{1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1}}
                    : std::vector<Vector2>{{0, 0}, {a, 0}, {a, 1}, {0, 1}};
    case D::Vertical:
      return invert ? std::vector<Vector2>{{0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1}}
                    : std::vector<Vector2>{{0, 0}, {1, 0}, {1, a}, {0, a}};
    default: break;
  }
  // Clock wipes: hub, start angle and sweep; clockwise, or anticlockwise from the other edge.
  Vector2 hub{0.5f, 0.5f};
  float start = 90, sweep = 360;
  if (direction == D::Radial90) hub = {0, 0}, start = invert ? 0.f : 90.f, sweep = 90;
  if (direction == D::Radial180) hub = {0.5f, 0}, start = invert ? 0.f : 180.f, sweep = 180;
  const float turn = invert ? 1.f : -1.f, end = a * sweep;
  // Rim points are keyed by degrees travelled from the start in the wipe's own direction, so one
  // ascending order serves both directions.
  std::vector<std::pair<float, Vector2>> rim{{0.f, Edge(hub, start)}, {end, Edge(hub, start + turn * end)}};
  // Between the two ends the outline runs along the square's edges, so only its corners are needed.
  for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    // A hub that is itself a corner, as in Radial90, has no direction from itself.
    if (corner == hub) continue;
    // Adding 720 keeps the value positive for fmod. For Radial360 at 0.25, clockwise, end is 90
    // and corner (1, 1) lies at 45 degrees, so along is 45 and it is kept; the fan is the hub,
    // (0.5, 1), (1, 1), (1, 0.5).
    float along = std::fmod(turn * (std::atan2(corner.y - hub.y, corner.x - hub.x) * kDegrees - start) + 720.f, 360.f);
    if (along > 0 && along < end) rim.emplace_back(along, corner);
  }
  std::sort(rim.begin(), rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Vector2> fan{hub};
  for (const auto& [along, p] : rim) fan.push_back(p);
  return fan;
}

TextAlign AlignOf(DrawItem::Alignment a) {
  switch (a) {
    case DrawItem::Alignment::Left: return TextAlign::Left;
    case DrawItem::Alignment::Right: return TextAlign::Right;
    default: return TextAlign::Center;
  }
}

// Picture pixel sizes as painted before any board scaling, for pixel-perfect widgets.
const std::unordered_map<std::string, std::pair<int, int>>& NaturalSizes() {
  // Built on first use and never freed, so the reference stays good for the whole run. If two
  // recipes share a name, the first one counts.
  static const auto* sizes = [] {
    auto* m = new std::unordered_map<std::string, std::pair<int, int>>;
    for (const SpriteRecipe& r : SpriteRecipes()) m->emplace(r.name, std::pair{r.width, r.height});
    return m;
  }();
  return *sizes;
}

// The frame a sprite item draws, and its picture's own width, through `found` when given.
const WidgetDrawer::Found& FoundFor(Renderer& r, const DrawItem& item, WidgetDrawer::Found* found) {
  static WidgetDrawer::Found scratch;
  WidgetDrawer::Found& f = found ? *found : scratch;
  const SpriteBook& book = r.spriteBook();
  if (found && f.frame && f.build == book.buildId() && f.name == item.spriteName) return f;
  f.frame = &book.Find(item.spriteName);
  f.name = item.spriteName;
  f.build = book.buildId();
  const auto& sizes = NaturalSizes();
  const auto it = sizes.find(f.frame->name);
  f.natural = it != sizes.end() ? float(it->second.first) : float(f.frame->width);
  return f;
}

// The drawer's calls to the renderer, each also written down when `made` is given, so that a
// frame whose list (or an item of it) stayed as it was makes them again without working them out.
class Calls {
 public:
  using Made = WidgetDrawer::Made;
  Calls(Renderer& r, const std::vector<DrawItem>& items, std::vector<Made>* made) : r_(r), items_(items), made_(made) {}

  void Clip(std::uint32_t i, Rect rect) {
    r_.SetClip(rect);
    if (made_) Write(Made::Kind::Clip, i).rect = rect;
  }
  void Fill(std::uint32_t i) {
    FillQuad(items_[i]);
    if (made_) Write(Made::Kind::Fill, i);
  }
  void Fan(std::uint32_t i, std::vector<Vector2> fan, const SpriteStyle& style) {
    const DrawItem& item = items_[i];
    r_.DrawSpriteFan(item.spriteName, item.screen, fan, style);
    if (!made_) return;
    Made& m = Write(Made::Kind::Fan, i);
    m.sprite = style;
    m.fan = std::move(fan);
  }
  void Sprite(std::uint32_t i, const SpriteFrame& frame, Rect rect, const SpriteStyle& style) {
    r_.DrawSprite(frame, items_[i].spriteName, rect, style);
    if (!made_) return;
    Made& m = Write(Made::Kind::Sprite, i);
    m.rect = rect;
    m.frame = &frame;
    m.sprite = style;
  }
  // A label's line (or, when `glyph`, its bent glyph) `part`.
  void Text(std::uint32_t i, std::uint32_t part, bool glyph, Rect rect, const TextStyle& style) {
    r_.DrawText(TextOf(items_[i], part, glyph), rect, style);
    if (!made_) return;
    Made& m = Write(glyph ? Made::Kind::Glyph : Made::Kind::Line, i);
    m.part = part;
    m.rect = rect;
    m.text = style;
  }

  std::size_t written() const { return written_; }
  // A call of the last list, made again and written down again.
  void Copy(const Made& m) {
    Made& now = Write(m.kind, m.item);
    now = m;
    Again(now);
  }

  void Again(const Made& m) {
    const DrawItem& item = items_[m.item];
    switch (m.kind) {
      case Made::Kind::Clip: r_.SetClip(m.rect); break;
      case Made::Kind::Fill: FillQuad(item); break;
      case Made::Kind::Fan: r_.DrawSpriteFan(item.spriteName, item.screen, m.fan, m.sprite); break;
      case Made::Kind::Sprite: r_.DrawSprite(*m.frame, item.spriteName, m.rect, m.sprite); break;
      case Made::Kind::Line:
      case Made::Kind::Glyph:
        r_.DrawText(TextOf(item, m.part, m.kind == Made::Kind::Glyph), m.rect, m.text);
        break;
    }
  }

 private:
  // Into the slot the last list's call left, so that its texts and lists keep their storage.
  Made& Write(Made::Kind kind, std::uint32_t item) {
    Made& m = written_ < made_->size() ? (*made_)[written_] : made_->emplace_back();
    ++written_;
    m.kind = kind;
    m.item = item;
    return m;
  }
  static const std::string& TextOf(const DrawItem& item, std::uint32_t part, bool glyph) {
    return glyph ? item.glyphs[part].text : item.lines[part];
  }
  void FillQuad(const DrawItem& item) {
    static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
    static std::vector<ScreenVertex> v;
    v.clear();
    for (const Vector2& p : item.screen) v.push_back({p, item.color});
    r_.DrawTriangles(v, kQuad);
  }

  Renderer& r_;
  const std::vector<DrawItem>& items_;
  std::vector<Made>* made_;
  std::size_t written_ = 0;
};

void DrawContent(Renderer& r, Calls& calls, const DrawItem& item, std::uint32_t index, WidgetDrawer::Found* found) {
  const float ppu = item.pixelsPerUnit;
  switch (item.kind) {
    case DrawItem::Kind::Fill: calls.Fill(index); break;
    case DrawItem::Kind::Sprite: {
      const Frame f = FrameOf(item.screen);
      SpriteStyle style{item.color, item.flipX, item.flipY != f.mirrored, f.rotation};
      if (item.spriteType == DrawItem::SpriteType::Filled) {
        calls.Fan(index, FillFan(item.fillDirection, item.fillAmount, item.invertFill), style);
        break;
      }
      const WidgetDrawer::Found& look = FoundFor(r, item, found);
      const SpriteFrame& frame = *look.frame;
      if (item.spriteType == DrawItem::SpriteType::Sliced) {
        // Borders stay at the picture's own size in widget units.
        style.borderScale = frame.width > 0 ? look.natural / float(frame.width) * ppu : ppu;
      }
      calls.Sprite(index, frame, {f.centre.x - f.width * 0.5f, f.centre.y - f.height * 0.5f, f.width, f.height},
                   style);
      break;
    }
    case DrawItem::Kind::Label: {
      TextStyle style{item.font, std::max(1, int(std::lround(item.fontSize * ppu))), item.color};
      if (item.outline) {
        style.outline = std::max(1, int(std::lround(item.outlineWidth * ppu)));
        style.outlineColor = item.outlineColor;
      }
      if (!item.glyphs.empty()) {
        for (std::size_t g = 0; g < item.glyphs.size(); ++g) {
          const Frame f = FrameOf(item.glyphs[g].screen);
          style.rotation = f.rotation;
          calls.Text(index, std::uint32_t(g), true,
                     {f.centre.x - f.width * 0.5f, f.centre.y - f.height * 0.5f, f.width, f.height}, style);
        }
        break;
      }
      style.align = AlignOf(item.alignment);
      float x0 = item.screen[0].x, x1 = x0, y0 = item.screen[0].y, y1 = y0;
      for (const Vector2& p : item.screen)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      const float pitch = item.lineHeight * ppu;
      const float top = (y0 + y1) * 0.5f + pitch * float(item.lines.size()) * 0.5f;
      for (std::size_t i = 0; i < item.lines.size(); ++i)
        if (!item.lines[i].empty())
          calls.Text(index, std::uint32_t(i), false, {x0, top - pitch * float(i + 1), x1 - x0, pitch}, style);
      break;
    }
  }
}

}  // namespace

void WidgetDrawer::Draw(Renderer& r, const std::vector<DrawItem>& items) { Draw(r, items, nullptr, nullptr, nullptr); }

void WidgetDrawer::Draw(Renderer& r, const std::vector<DrawItem>& items, std::vector<Found>* found,
                        std::vector<Made>* made, const Last* last) {
  if (found) found->resize(items.size());
  Calls calls(r, items, made);
  std::vector<Box> boxes;
  if (last) last->first->assign(items.size() + 1, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (last) {
      (*last->first)[i] = std::uint32_t(calls.written());
      // An item that reads as the one drawn in its place last time makes the same calls.
      const std::vector<std::uint32_t>& was = *last->lastFirst;
      if (last->kept->Unchanged(i) && i + 1 < was.size()) {
        for (std::uint32_t k = was[i]; k < was[i + 1]; ++k) calls.Copy((*last->last)[k]);
        continue;
      }
    }
    const DrawItem& item = items[i];
    boxes.assign(1, item.clipped ? Round(item.clip) : Box{0, 0, r.width(), r.height()});
    for (const Rect& hole : item.holes) Subtract(boxes, Round(hole));
    for (const Box& b : boxes) {
      if (b.empty()) continue;
      calls.Clip(std::uint32_t(i), {float(b.x0), float(b.y0), float(b.x1 - b.x0), float(b.y1 - b.y0)});
      DrawContent(r, calls, item, std::uint32_t(i), found ? &(*found)[i] : nullptr);
    }
  }
  if (last) last->first->back() = std::uint32_t(calls.written());
  r.ClearClip();
  if (made) made->resize(calls.written());
}

void WidgetDrawer::DrawKept(Renderer& r) {
  const bool changed = UIDrawList::Collect(items_, kept_);
  // The calls hold frames of the book and clips made for this output size.
  const bool valid = madeValid_ && madeWidth_ == r.width() && madeHeight_ == r.height() &&
                     madeBuild_ == r.spriteBook().buildId();
  if (!changed && valid) {
    // The renderer may still hold last frame's calls whole.
    if (!r.RepeatCalls(this)) {
      r.BeginCalls(this);
      Calls calls(r, items_, nullptr);
      for (const Made& m : made_) calls.Again(m);
      r.EndCalls(this);
    }
    r.ClearClip();
    return;
  }
  if (!valid) first_.clear();
  made_.swap(lastMade_);
  first_.swap(lastFirst_);
  const Last last{&kept_, &lastMade_, &lastFirst_, &first_};
  r.BeginCalls(this);
  Draw(r, items_, &found_, &made_, &last);
  r.EndCalls(this);
  madeValid_ = true;
  madeWidth_ = r.width();
  madeHeight_ = r.height();
  madeBuild_ = r.spriteBook().buildId();
}

WidgetDrawer::WidgetDrawer(Renderer& renderer) : renderer_(renderer) {
  FontBook* fonts = &renderer.fontBook();
  TextMeasure::Install({[fonts](std::string_view text, std::string_view font, int size) {
                          return float(fonts->Measure(text, {std::string(font), size}).first);
                        },
                        [fonts](std::string_view font, int size) { return float(fonts->LineSkip(font, size)); }});
  const SpriteBook* book = &renderer.spriteBook();
  UISprite::SetSizeLookup([book](std::string_view name, int& width, int& height) {
    if (!book->Has(name)) return false;
    const auto it = NaturalSizes().find(std::string(name));
    if (it == NaturalSizes().end()) return false;
    width = it->second.first;
    height = it->second.second;
    return true;
  });
  token_ = renderer.AddDrawer([this](Renderer& r, const Camera& camera) {
    if (&camera != Camera::ui()) return;
    DrawKept(r);
  });
}

WidgetDrawer::~WidgetDrawer() {
  // Removed first because the callback captures this and fills items_.
  renderer_.RemoveDrawer(token_);
  TextMeasure::Reset();
  UISprite::SetSizeLookup({});
}

}  // namespace host::sdl

#include "host/sdl/RendererImpl.h"

#include <cstdint>
#include <cstring>

#include "host/core/GameObject.h"
#include "host/core/SceneGraph.h"
#include "host/view/Camera.h"
#include "host/view/LightningBolt.h"
#include "host/view/LineRenderer.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/Screen.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextMesh.h"

namespace host::sdl {

using namespace render;

// Starts the first camera's frame from the kept layer, or from the background when there is none.
//
// The layer holds the background and some of the camera's sprites, drawn in list order. A frame may
// start from it when its draws contain the kept ones, unchanged and in the same order, and no draw
// left out of it lies before a kept one it overlaps (the kept one would then show beneath it). A
// sprite that stayed the same for a few frames joins the layer when nothing left out before it
// overlaps it, nor any kept one after it; one that is kept out only by those after it waits for
// the next redraw. Draws that are not sprites overlap everything, so what follows them stays out.
// A sprite joins only once clear of those before it for a few frames, and a place whose draw left
// the layer soon after joining waits longer: each leaving draws the whole layer anew.
void Renderer::Impl::StartFromLayer() {
  Frame& f = frame;
  const std::size_t n = f.draws.size();
  MarkWholeCopies(f);
  f.ages.assign(n, 0);
  for (std::size_t i = 0; i < n && i < lastFrame.draws.size(); ++i)
    if (SameDraw(f.draws[i], f.clips, lastFrame.draws[i], lastFrame.clips)) f.ages[i] = lastFrame.ages[i] + 1;
  ++layerFrames;
  // How long a draw stays the same, and clear of what is left out before it, before it joins.
  auto settleFrames = [&](std::size_t i) { return Restless(i) ? kRestlessSettled : kSettledFrames; };
  auto settled = [&](std::size_t i) { return f.draws[i].keepable && f.ages[i] >= settleFrames(i); };
  ++framesSinceRedraw;
  bool layerDrawn = false;

  // Which draws the layer holds.
  bool valid = layerValid;
  // Every kept draw found at the place it was kept from: while the layer then takes nothing in and
  // loses nothing, the kept list stays as it is.
  bool inPlace = valid && keptPlace.size() == kept.size();
  if (valid) {
    // The last frame's draws in the layer are the kept ones, at their places: one the same as the
    // last frame's at a kept place is the same as the kept draw, which is then not read.
    const bool placed = keptPlace.size() == kept.size();
    const std::size_t lastCount = lastFrame.draws.size();
    std::size_t k = 0;
    for (std::size_t i = 0; i < n && k < kept.size(); ++i)
      if ((placed && keptPlace[k] == i && i < lastCount && f.ages[i] > 0 && lastFrame.draws[i].inLayer) ||
          SameDraw(f.draws[i], f.clips, kept[k], keptClips)) {
        f.draws[i].inLayer = true;
        inPlace = inPlace && keptPlace[k] == i;
        ++k;
      }
    valid = k == kept.size();
    inPlace = inPlace && valid;
    // The places whose kept draw changed or went.
    if (!valid && keptPlace.size() == kept.size())
      for (std::size_t q = 0; q < kept.size(); ++q) {
        const std::size_t at = keptPlace[q];
        if (at >= n || !SameDraw(f.draws[at], f.clips, kept[q], keptClips)) LeftLayer(at);
      }
  }
  // Left-out draws seen so far, as boxes (a handful normally: what moves and what it overlaps).
  std::vector<Box>& before = outBoxes;
  before.clear();
  // What holds them all: most draws lie clear of it and need no look at each.
  Box hull{0, 0, 0, 0};
  auto overlapsBefore = [&](const Box& b) {
    return std::any_of(before.begin(), before.end(), [&](const Box& o) { return o.Touches(b); });
  };
  // A mesh touches only its quads' boxes: a thin outline round what moves may still be kept.
  auto drawOverlapsBefore = [&](const SpriteDraw& d) {
    if (before.empty() || !d.bounds.Overlaps(hull)) return false;
    if (!d.boxes) return overlapsBefore(d.bounds);
    return std::any_of(f.clips.begin() + d.clipBegin, f.clips.begin() + d.clipBegin + d.clipCount, overlapsBefore);
  };
  // Settled and clear of what is left out before it, for a while: a neighbour of a pulse is clear
  // only while the pulse rests, and joining then would redraw the layer when the pulse grows.
  auto clear = [&](std::size_t i) {
    if (!settled(i)) return false;
    if (drawOverlapsBefore(f.draws[i])) {
      MarkPlace(heldAt, i);
      return false;
    }
    const std::uint64_t held = i < heldAt.size() ? heldAt[i] : 0;
    return layerFrames - held >= std::uint64_t(settleFrames(i));
  };
  auto addBefore = [&](const SpriteDraw& d) {
    const Box& b = d.bounds;
    hull = before.empty() ? b
                          : Box{std::min(hull.x0, b.x0), std::min(hull.y0, b.y0), std::max(hull.x1, b.x1),
                                std::max(hull.y1, b.y1)};
    if (!d.boxes) {
      before.push_back(d.bounds);
      return;
    }
    before.insert(before.end(), f.clips.begin() + d.clipBegin, f.clips.begin() + d.clipBegin + d.clipCount);
  };
  for (std::size_t i = 0; valid && i < n; ++i) {
    if (!f.draws[i].inLayer) {
      addBefore(f.draws[i]);
      continue;
    }
    valid = !drawOverlapsBefore(f.draws[i]);
    if (!valid) LeftLayer(i);
  }

  bool waiting = false;
  std::vector<std::size_t>& joining = joiningDraws;
  joining.clear();
  if (valid) {
    before.clear();
    for (std::size_t i = 0; i < n; ++i) {
      SpriteDraw& d = f.draws[i];
      if (d.inLayer) continue;
      const bool free = clear(i);
      bool joins = free;
      if (joins)
        for (std::size_t j = i + 1; joins && j < n; ++j)
          joins = !(f.draws[j].inLayer && f.draws[j].bounds.Touches(d.bounds));
      if (joins) {
        joining.push_back(i);
        continue;
      }
      waiting = waiting || free;
      addBefore(d);
    }
  }
  // Drawn anew when stale, or now and then for sprites waiting on those above them.
  const bool redraw = !valid || (waiting && framesSinceRedraw >= kRedrawAfter);
  if (redraw) {
    for (SpriteDraw& d : f.draws) d.inLayer = false;
    joining.clear();
    before.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (clear(i))
        joining.push_back(i);
      else
        addBefore(f.draws[i]);
    }
    layerValid = false;
  }

  if (!joining.empty()) {
    bool ready = false;
    if (surface) {
      if (!layerSurface) {
        layerSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (layerSurface) SDL_SetSurfaceBlendMode(layerSurface, SDL_BLENDMODE_NONE);
      }
      ready = layerSurface != nullptr;
      // The software renderer draws into the layer's pixels for a while, so anything drawn there
      // goes through the very path it takes on the output.
      if (ready) {
        SDL_RenderFlush(sdl);
        std::swap(surface->pixels, layerSurface->pixels);
      }
    } else {
      if (!layer) {
        layer = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (layer) SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
      }
      ready = layer && SDL_SetRenderTarget(sdl, layer) == 0;
    }
    if (ready) {
      SDL_RenderSetClipRect(sdl, nullptr);
      clipSet = false;
      if (!layerValid) {
        Background();
        framesSinceRedraw = 0;
      }
      for (std::size_t i : joining) {
        const SpriteDraw& d = f.draws[i];
        if (d.call >= 0) {
          if (!d.bounds.empty()) DrawCall(calls[std::size_t(d.call)]);
        } else if (d.printed) {
          UseClip(false, {});
          DrawItem(*self, items[std::size_t(d.item)]);
        } else {
          UseClip(false, {});
          DrawPrepared(d, f.clips);
        }
        f.draws[i].inLayer = true;
        MarkPlace(joinedAt, i);
      }
      if (surface) {
        SDL_RenderFlush(sdl);
        std::swap(surface->pixels, layerSurface->pixels);
      } else {
        SDL_SetRenderTarget(sdl, nullptr);
      }
      SDL_RenderSetClipRect(sdl, nullptr);
      clipSet = false;
      layerValid = true;
      layerDrawn = true;
    } else {
      for (std::size_t i : joining) f.draws[i].inLayer = false;
    }
  }
  if (!layerValid)
    for (SpriteDraw& d : f.draws) d.inLayer = false;

  // What the layer now holds, in list order, for the next frame.
  const bool keptSame = inPlace && !redraw && !layerDrawn && layerValid;
  if (!keptSame) {
    kept.clear();
    keptClips.clear();
    keptPlace.clear();
  }
  for (std::size_t i = 0; !keptSame && i < n; ++i) {
    const SpriteDraw& d = f.draws[i];
    if (!d.inLayer) continue;
    keptPlace.push_back(static_cast<std::uint32_t>(i));
    SpriteDraw k = d;
    if (k.masked) {
      const auto from = f.clips.begin() + d.clipBegin;
      k.clipBegin = static_cast<std::uint32_t>(keptClips.size());
      keptClips.insert(keptClips.end(), from, from + d.clipCount);
    }
    kept.push_back(k);
  }
  // Offscreen the output may still hold the layer alone: then it needs no copy.
  const bool overdrawn =
      std::any_of(f.draws.begin(), f.draws.end(), [](const SpriteDraw& d) { return !d.inLayer && !d.bounds.empty(); });
  partialFrame = false;
  if (layerValid && surface) {
    if (lastValid && FindPartial()) {
      partialFrame = true;
      outputIsLayer = outputIsLayer && !overdrawn;
    } else {
      if (layerDrawn || !outputIsLayer) CopyLayer({0, 0, width, height});
      outputIsLayer = !overdrawn;
    }
  } else if (layerValid) {
    SDL_RenderCopy(sdl, layer, nullptr, nullptr);
  } else {
    Background();
    outputIsLayer = false;
  }
  std::swap(frame, lastFrame);
}

// The last frame's list against this one's, in order: what only one of them has (new, gone, changed
// or moved) makes the boxes to draw again, kept apart. A draw the layer leaves out that meets a box
// and would not put the same pixels under a cut (a turned or additive copy) gets a box holding it
// whole. Worth it while the boxes stay few and leave out a fair part of the screen: a frame drawn
// whole draws everything again, the bars and windows that did not change among it.
bool Renderer::Impl::FindPartial() {
  constexpr std::size_t kMostBoxes = 400;
  const Frame& now = frame;
  const Frame& before = lastFrame;
  dirty.clear();
  std::vector<char>& holds = diffHolds;  // per box: made to hold a draw whole
  holds.clear();
  auto join = [](const Box& a, const Box& b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  };
  auto area = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
  // Kept apart, so no pixel is drawn twice: a box meeting another takes it in when the two nearly
  // fill the box round them, and otherwise leaves out what the other holds.
  std::vector<Box>& pieces = diffPieces;
  auto add = [&](const Box& b) {
    if (b.empty()) return true;
    if (b.x0 < -1e8f || b.y0 < -1e8f || b.x1 > 1e8f || b.y1 > 1e8f) return false;  // reaches anywhere
    Box in{std::max(b.x0, 0.f), std::max(b.y0, 0.f), std::min(b.x1, float(width)), std::min(b.y1, float(height))};
    if (in.empty()) return true;
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t q = 0; q < dirty.size(); ++q) {
        if (!dirty[q].Overlaps(in)) continue;
        const Box both = join(in, dirty[q]);
        const Box common{std::max(in.x0, dirty[q].x0), std::max(in.y0, dirty[q].y0), std::min(in.x1, dirty[q].x1),
                         std::min(in.y1, dirty[q].y1)};
        if (area(both) > 1.25f * (area(in) + area(dirty[q]) - area(common))) continue;
        in = both;
        dirty[q] = dirty.back();
        dirty.pop_back();
        holds[q] = holds.back();
        holds.pop_back();
        merged = true;
        break;
      }
    }
    pieces.assign(1, in);
    for (const Box& d : dirty)
      if (d.Overlaps(in)) {
        CutInto(pieces, d, cutScratch);
        pieces.swap(cutScratch);
      }
    dirty.insert(dirty.end(), pieces.begin(), pieces.end());
    holds.resize(dirty.size(), 0);
    return dirty.size() <= kMostBoxes;  // past that the frame is drawn whole
  };
  // A draw that touches only its parts' boxes (a mesh's quads, the clusters of an effect's pieces)
  // changes only there.
  auto addDraw = [&](const Frame& f, std::size_t i) {
    const SpriteDraw& d = f.draws[i];
    if (!d.boxes) return add(d.bounds);
    for (std::uint32_t k = 0; k < d.clipCount; ++k)
      if (!add(f.clips[d.clipBegin + k])) return false;
    return true;
  };
  // In order, each draw of this frame against the last one's next: a last one that none of the
  // next few here matches has changed or gone, one that comes later leaves this one new. Draws that
  // touch no pixel play no part.
  std::vector<std::size_t>& n = diffNow;
  std::vector<std::size_t>& l = diffBefore;
  n.clear();
  l.clear();
  for (std::size_t i = 0; i < now.draws.size(); ++i)
    if (!now.draws[i].bounds.empty()) n.push_back(i);
  for (std::size_t i = 0; i < before.draws.size(); ++i)
    if (!before.draws[i].bounds.empty()) l.push_back(i);
  // A draw at the place it had last frame was compared with it already: its age says how that went.
  auto same = [&](std::size_t ni, std::size_t li) {
    if (n[ni] == l[li] && n[ni] < now.ages.size()) return now.ages[n[ni]] > 0;
    return SameDraw(now.draws[n[ni]], now.clips, before.draws[l[li]], before.clips);
  };
  // Where each draw of this frame comes, by a key that equal draws share.
  // Sorted by key, then place; rebuilt every frame in storage kept between frames, so keys that
  // change every frame (what moves) pile up nowhere. Built at the first draw that differs, and only
  // for the places after it: no later question asks about any before.
  std::vector<std::pair<std::uint64_t, std::size_t>>& at = diffAt;
  at.clear();
  bool indexed = false;
  auto ahead = [&](std::size_t li, std::size_t from) {
    if (!indexed) {
      for (std::size_t q = from; q < n.size(); ++q) at.emplace_back(DrawKey(now.draws[n[q]]), q);
      std::sort(at.begin(), at.end());
      indexed = true;
    }
    const std::uint64_t key = DrawKey(before.draws[l[li]]);
    for (auto p = std::lower_bound(at.begin(), at.end(), std::pair{key, from}); p != at.end() && p->first == key; ++p)
      if (same(p->second, li)) return true;
    return false;
  };
  std::size_t j = 0;
  const std::size_t m = l.size();
  for (std::size_t i = 0; i < n.size(); ++i) {
    bool found = false;
    while (j < m) {
      if (same(i, j)) {
        ++j;
        found = true;
        break;
      }
      if (ahead(j, i + 1)) break;  // still to come: this one is new
      if (!addDraw(before, l[j++])) return false;
    }
    if (!found && !addDraw(now, n[i])) return false;
  }
  for (; j < m; ++j)
    if (!addDraw(before, l[j])) return false;
  // A draw that would not put the same pixels under a cut gets a box holding it whole. Boxes
  // holding others it meets join it; the rest leave out what it covers.
  for (bool grown = true; grown;) {
    grown = false;
    for (const SpriteDraw& d : now.draws) {
      if (d.inLayer || d.exact || d.bounds.empty()) continue;
      // A mesh's quads each on their own; anything else whole.
      const Box* parts = d.boxes ? now.clips.data() + d.clipBegin : &d.bounds;
      const std::size_t count = d.boxes ? d.clipCount : 1;
      for (std::size_t q = 0; q < count; ++q) {
        const Box& part = parts[q];
        const Box whole{std::max(part.x0 - 1, 0.f), std::max(part.y0 - 1, 0.f), std::min(part.x1 + 1, float(width)),
                        std::min(part.y1 + 1, float(height))};
        bool touched = false, held = false;
        for (const Box& b : dirty)
          if (part.Touches(b)) {
            touched = true;
            held = held || (b.x0 <= whole.x0 && b.y0 <= whole.y0 && b.x1 >= whole.x1 && b.y1 >= whole.y1);
          }
        if (!touched || held) continue;
        if (whole.x0 < -1e8f || whole.x1 > 1e8f) return false;
        Box j = whole;
        for (bool merged = true; merged;) {
          merged = false;
          for (std::size_t k = 0; k < dirty.size(); ++k)
            if (holds[k] && dirty[k].Overlaps(j)) {
              j = join(j, dirty[k]);
              dirty[k] = dirty.back();
              dirty.pop_back();
              holds[k] = holds.back();
              holds.pop_back();
              merged = true;
              break;
            }
        }
        std::vector<Box>& rest = diffRest;
        std::vector<char>& restHolds = diffRestHolds;
        rest.clear();
        restHolds.clear();
        for (std::size_t k = 0; k < dirty.size(); ++k) {
          if (!dirty[k].Overlaps(j)) {
            rest.push_back(dirty[k]);
            restHolds.push_back(holds[k]);
            continue;
          }
          cutOne.assign(1, dirty[k]);
          CutInto(cutOne, j, cutScratch);
          for (const Box& p : cutScratch) rest.push_back(p), restHolds.push_back(0);
        }
        dirty.swap(rest);
        holds.swap(restHolds);
        dirty.push_back(j);
        holds.push_back(1);
        grown = true;
        if (dirty.size() > kMostBoxes) return false;
      }
    }
  }
  float covered = 0;
  for (const Box& b : dirty) covered += area(b);
  if (covered > 0.8f * float(width) * float(height)) return false;
  partial.clear();
  for (const Box& b : dirty) partial.push_back({int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)});
  return true;
}

void Renderer::Impl::CopyLayer(const SDL_Rect& box) {
  SDL_RenderFlush(sdl);
  SDL_SetClipRect(surface, nullptr);
  if (surface->format->format != layerSurface->format->format || SDL_MUSTLOCK(surface) || SDL_MUSTLOCK(layerSurface)) {
    SDL_Rect from = box, to = box;
    SDL_BlitSurface(layerSurface, &from, surface, &to);
    return;
  }
  // The same format and no blending: whole rows copied, as SDL's copy does, without its set-up.
  const SDL_Rect whole{0, 0, std::min(surface->w, layerSurface->w), std::min(surface->h, layerSurface->h)};
  SDL_Rect cut;
  if (!SDL_IntersectRect(&box, &whole, &cut)) return;
  const int size = surface->format->BytesPerPixel;
  const auto* in = static_cast<const std::uint8_t*>(layerSurface->pixels);
  auto* out = static_cast<std::uint8_t*>(surface->pixels);
  const std::size_t bytes = static_cast<std::size_t>(cut.w) * static_cast<std::size_t>(size);
  for (int y = cut.y; y < cut.y + cut.h; ++y)
    std::memcpy(out + static_cast<std::ptrdiff_t>(y) * surface->pitch + cut.x * size,
                in + static_cast<std::ptrdiff_t>(y) * layerSurface->pitch + cut.x * size, bytes);
}

render::DrawnKind Renderer::Impl::KindOf(const Component& c) {
  const std::type_info* type = &typeid(c);
  if (type == lastType) return lastKind;
  auto [it, added] = kinds.try_emplace(type, DrawnKind::None);
  if (added) {
    // In the order the frame's list has always taken them.
    const Component* p = &c;
    it->second = dynamic_cast<const SpriteRenderer*>(p)   ? DrawnKind::Sprite
                 : dynamic_cast<const MeshFilter*>(p)     ? DrawnKind::Mesh
                 : dynamic_cast<const LineRenderer*>(p)   ? DrawnKind::Line
                 : dynamic_cast<const LightningBolt*>(p)  ? DrawnKind::Bolt
                 : dynamic_cast<const ParticleSystem*>(p) ? DrawnKind::Particles
                 : dynamic_cast<const TextMesh*>(p)       ? DrawnKind::Text
                 : dynamic_cast<const SpriteMask*>(p)     ? DrawnKind::Mask
                                                          : DrawnKind::None;
  }
  lastType = type;
  lastKind = it->second;
  return lastKind;
}

void Renderer::Impl::TakeChanges() {
  changed.clear();
  const bool kept = changes.Read([this](const void* what) {
    if (watching.empty()) return;
    const std::size_t mask = watching.size() - 1;
    for (std::size_t i = WatchSlotOf(what); watching[i].key; i = (i + 1) & mask) {
      if (watching[i].key != what) continue;
      for (std::uint32_t at = watching[i].at; at != kNoDrawable;
           at = watching[i].object ? drawables[at].sameObject : kNoDrawable) {
        if (drawables[at].kind == DrawnKind::Mask) ++maskStale;
        drawables[at].fresh = false;
        changed.push_back(at);
      }
      return;
    }
  });
  if (!kept) {
    for (Drawable& d : drawables) d.fresh = false;
    ++freshLost;
    ++maskStale;
  }
}

void Renderer::Impl::Rewalk() {
  lastDrawables.swap(drawables);
  drawables.clear();
  // Most components draw nothing: what each kind draws is looked up once (casts cost more).
  SceneGraph::ForEachActiveComponent([this](Component& c) {
    if (const DrawnKind kind = KindOf(c); kind != DrawnKind::None)
      drawables.push_back({&c, c.gameObject(), c.gameObject()->layer(), kind});
  });
  walkedAt = Component::walkVersion();
  ++walks;
  // A sprite or mask destroyed since is on the list, so one made at its address is never taken for it.
  std::size_t watched = 0;
  auto watchable = [](const Drawable& d) { return d.kind == DrawnKind::Sprite || d.kind == DrawnKind::Mask; };
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    Drawable& d = drawables[i];
    if (!watchable(d)) continue;
    ++watched;
    if (i < lastDrawables.size() && lastDrawables[i].component == d.component && lastDrawables[i].object == d.object) {
      const Drawable& was = lastDrawables[i];
      d.rank = was.rank;
      d.order = was.order;
      d.z = was.z;
      d.fresh = was.fresh;
    }
  }
  // Each sprite or mask and its transform, at most half full.
  watching.assign(std::bit_ceil(std::max<std::size_t>(16, 4 * watched)), WatchSlot{});
  const std::size_t mask = watching.size() - 1;
  auto slotOf = [&](const void* key) -> WatchSlot& {
    std::size_t i = WatchSlotOf(key);
    while (watching[i].key && watching[i].key != key) i = (i + 1) & mask;
    return watching[i];
  };
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    Drawable& d = drawables[i];
    if (!watchable(d)) continue;
    const auto at = static_cast<std::uint32_t>(i);
    slotOf(d.component) = {d.component, at, false};
    WatchSlot& object = slotOf(&d.object->transform());
    if (object.key) d.sameObject = object.at;
    object = {&d.object->transform(), at, true};
  }
}

// The components the camera sees, sorted back to front and appended to the frame's list, every
// sprite's draw worked out.
void Renderer::Collect(const Camera& camera, float ppu) {
  Impl& m = *impl_;
  auto screen = [&](Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return Vector2{p.x, p.y};
  };
  std::vector<Item>& items = m.items;
  std::vector<Mask>& masks = m.masks;
  const std::size_t first = m.itemsUsed;
  masks.clear();
  // What the camera's view is, for the draws and masks kept by it.
  if (m.keptSprites.size() < m.drawables.size()) m.keptSprites.resize(m.drawables.size());
  if (m.keptMasks.size() < m.drawables.size()) m.keptMasks.resize(m.drawables.size());
  const Vector3 eye = camera.gameObject()->transform().position();
  const std::array<float, 9> view{eye.x,  eye.y, eye.z, camera.orthographicSize(), camera.aspect(), float(Screen::width()),
                                  float(Screen::height()), float(m.height), ppu};
  const std::size_t viewSlot = m.sortSlot;
  if (viewSlot >= m.views.size()) {
    m.views.resize(viewSlot + 1);
    m.viewStamps.resize(viewSlot + 1, 0);
  }
  if (m.viewStamps[viewSlot] == 0 || m.views[viewSlot] != view) {
    m.views[viewSlot] = view;
    m.viewStamps[viewSlot] = ++m.viewsSeen;
  }
  const std::uint64_t viewStamp = m.viewStamps[viewSlot];
  auto inputsOf = [&](const SpriteRenderer& sr, const Transform& t, const SpriteFrame& fr, std::uint64_t masksAt) {
    return Impl::SpriteInputs{&sr, &camera, t.worldStamp(), sr.version(), masksAt, viewStamp, &fr, m.book.buildId()};
  };
  // A sprite's sort keys read again, and its kept draw dropped once anything of its own it was
  // worked out from changed.
  auto readSprite = [&](Impl::Drawable& drawable, std::size_t at) {
    auto* sr = static_cast<SpriteRenderer*>(drawable.component);
    Impl::KeptSprite& kept = m.keptSprites[at];
    if (kept.rankedAt != sr->version()) {
      kept.rank = m.LayerRank(sr->sortingLayerName());
      kept.rankedAt = sr->version();
    }
    const Transform& t = drawable.object->transform();
    drawable.rank = kept.rank;
    drawable.order = sr->sortingOrder();
    drawable.z = t.position().z;
    // A name set since (no frame found yet) is worked out again; only unsliced ones are kept, so a
    // found frame is one.
    const auto* known = sr->sprite().empty() ? nullptr : static_cast<const SpriteFrame*>(sr->found(m.book.buildId()));
    const Impl::SpriteInputs& in = kept.inputs;
    if (!known || in.sprite != sr || in.stamp != t.worldStamp() || in.version != sr->version() ||
        in.frame != known || in.buildId != m.book.buildId())
      kept.inputs.sprite = nullptr;
    // Until the next change of it or its transform.
    drawable.fresh = true;
    sr->Watch();
    t.Watch();
  };
  // What a drawable other than a sprite puts in the list (false: nothing); a mask adds its box.
  auto readOther = [&](Impl::Drawable& drawable, std::size_t at, Item& out) {
    Component& c = *drawable.component;
    GameObject* go = drawable.object;
    const DrawnKind kind = drawable.kind;
    if (kind == DrawnKind::Mask) {
      Impl::KeptMask& kept = m.keptMasks[at];
      // Nothing of it changed since it was kept (the mask itself is not read).
      if (drawable.fresh && kept.mask == &c && kept.camera == &camera && kept.viewStamp == viewStamp &&
          kept.buildId == m.book.buildId()) {
        masks.push_back({kept.box, kept.custom, kept.back, kept.front});
        return false;
      }
      auto* mask = static_cast<SpriteMask*>(&c);
      const Transform& t = go->transform();
      // Until the next change of it or its transform.
      drawable.fresh = true;
      mask->Watch();
      t.Watch();
      if (kept.mask == mask && kept.camera == &camera && kept.stamp == t.worldStamp() &&
          kept.buildId == m.book.buildId() && kept.view == view && kept.sprite == mask->sprite()) {
        kept.viewStamp = viewStamp;
        kept.custom = mask->isCustomRangeActive();
        kept.back = mask->backSortingOrder();
        kept.front = mask->frontSortingOrder();
        masks.push_back({kept.box, kept.custom, kept.back, kept.front});
        return false;
      }
      const SpriteFrame& f = m.book.Find(mask->sprite().empty() ? "mask_square" : mask->sprite());
      const Vector3 s = t.lossyScale();
      const float w = std::fabs(f.worldWidth * s.x), h = std::fabs(f.worldHeight * s.y);
      const float x0 = -w * f.pivotX, y0 = -h * f.pivotY, x1 = x0 + w, y1 = y0 + h;
      Box box{1e9f, 1e9f, -1e9f, -1e9f};
      for (Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}}) {
        const Vector3 local{corner.x / (s.x == 0 ? 1 : s.x), corner.y / (s.y == 0 ? 1 : s.y), 0};
        const Vector2 p = screen(t.TransformPoint(local));
        const float y = static_cast<float>(m.height) - p.y;
        box = {std::min(box.x0, p.x), std::min(box.y0, y), std::max(box.x1, p.x), std::max(box.y1, y)};
      }
      kept = {mask,
              &camera,
              viewStamp,
              m.book.buildId(),
              box,
              mask->isCustomRangeActive(),
              mask->backSortingOrder(),
              mask->frontSortingOrder(),
              t.worldStamp(),
              mask->sprite(),
              view};
      masks.push_back({box, kept.custom, kept.back, kept.front});
      return false;
    }
    const float z = go->transform().position().z;
    if (kind == DrawnKind::Mesh) {
      auto* mf = static_cast<MeshFilter*>(&c);
      out = {Item::Kind::Mesh, mf, 0, mf->sortingOrder(), z, 0};
    } else if (kind == DrawnKind::Line) {
      auto* lr = static_cast<LineRenderer*>(&c);
      // A bolt on the same object draws instead of its line.
      if (go->GetComponent<LightningBolt>()) return false;
      out = {Item::Kind::Line, lr, 0, lr->sortingOrder(), z, 0};
    } else if (kind == DrawnKind::Bolt) {
      auto* bolt = static_cast<LightningBolt*>(&c);
      const LineRenderer* line = go->GetComponent<LineRenderer>();
      out = {Item::Kind::Bolt, bolt, 0, line ? line->sortingOrder() : 0, z, 0};
    } else if (kind == DrawnKind::Particles) {
      auto* ps = static_cast<ParticleSystem*>(&c);
      if (!ps->isPlaying()) return false;
      out = {Item::Kind::Particles, ps, 0, ps->sortingOrder(), z, 0};
    } else if (kind == DrawnKind::Text) {
      auto* text = static_cast<TextMesh*>(&c);
      if (text->text().empty()) return false;
      out = {Item::Kind::Text, text, 0, text->sortingOrder(), z, 0};
    } else {
      return false;
    }
    out.drawable = static_cast<std::uint32_t>(at);
    return true;
  };
  auto sameMask = [](const Mask& a, const Mask& b) {
    return SameBox(a.box, b.box) && a.custom == b.custom && a.back == b.back && a.front == b.front;
  };
  const std::size_t slot = m.sortSlot;
  if (slot >= m.lastMasks.size()) m.lastMasks.resize(slot + 1);
  if (m.sortSlot == m.sorted.size()) m.sorted.emplace_back();
  Impl::SortedOrder& last = m.sorted[m.sortSlot++];
  constexpr std::uint32_t kNone = Impl::kNoDrawable;

  // While the walk, the camera's view and what it sees stay, and nothing the walk reads changed
  // since (only the sprites the pushed changes name, and what is not a sprite, are read), the
  // camera's last sorted items are taken again.
  bool again = last.camera == &camera && last.walks == m.walks && last.freshLost == m.freshLost &&
               last.view == viewStamp && last.masks == m.masksSeen && last.buildId == m.book.buildId() &&
               last.cullingMask == camera.cullingMask() && last.placeOf.size() == m.drawables.size();
  auto keyOf = [](const Item& item) { return Impl::SortKey{item.layer, item.order, std::bit_cast<std::uint32_t>(item.z)}; };
  auto sameKeys = [&](const Item& a, int layer, int order, float z) {
    return keyOf(a) == Impl::SortKey{layer, order, std::bit_cast<std::uint32_t>(z)};
  };
  if (again) {
    for (const std::uint32_t at : m.changed) {
      Impl::Drawable& drawable = m.drawables[at];
      if (drawable.kind != DrawnKind::Sprite || last.placeOf[at] == kNone) continue;
      if (!drawable.fresh) readSprite(drawable, at);
      if (!sameKeys(last.items[last.placeOf[at]], drawable.rank, drawable.order, drawable.z)) again = false;
    }
  }
  if (again) {
    Item read{};
    for (const std::uint32_t at : last.others) {
      const bool made = readOther(m.drawables[at], at, read);
      const std::uint32_t place = last.placeOf[at];
      if (made != (place != kNone) || (made && !sameKeys(last.items[place], read.layer, read.order, read.z))) {
        again = false;
        break;
      }
    }
    // No mask lost its freshness since this camera read them: they are as it last saw them.
    if (again && last.maskStale == m.maskStale) {
      masks = m.lastMasks[slot];
    } else if (again) {
      for (const std::uint32_t at : last.maskPlaces) readOther(m.drawables[at], at, read);
      again = std::equal(masks.begin(), masks.end(), m.lastMasks[slot].begin(), m.lastMasks[slot].end(), sameMask);
    }
  }
  std::size_t itemsEnd = first + last.items.size();
  // The items stand where this camera's last list left them, camera and pixels per unit set.
  bool itemsInPlace = false;
  if (again) {
    // Still in place from this camera's part of the last list, when nothing before it moved.
    itemsInPlace = last.itemsCollect + 1 == m.collects && last.itemsAt == first && items.size() >= itemsEnd;
    if (!itemsInPlace) {
      items.resize(first);
      items.insert(items.end(), last.items.begin(), last.items.end());
    }
  } else {
    items.resize(first);
    masks.clear();
    last.others.clear();
    last.maskPlaces.clear();
    std::size_t sequence = 0;
    for (std::size_t at = 0; at < m.drawables.size(); ++at) {
      Impl::Drawable& drawable = m.drawables[at];
      if (!camera.SeesLayer(drawable.layer)) continue;
      if (drawable.kind == DrawnKind::Sprite) {
        if (!drawable.fresh) readSprite(drawable, at);
        items.push_back({Item::Kind::Sprite, drawable.component, drawable.rank, drawable.order, drawable.z, sequence++});
        items.back().drawable = static_cast<std::uint32_t>(at);
        continue;
      }
      (drawable.kind == DrawnKind::Mask ? last.maskPlaces : last.others).push_back(static_cast<std::uint32_t>(at));
      Item& item = items.emplace_back();
      if (readOther(drawable, at, item))
        item.sequence = sequence++;
      else
        items.pop_back();
    }
    // Sprites keep their draws while the masks they were cut by stay the same.
    if (!std::equal(masks.begin(), masks.end(), m.lastMasks[slot].begin(), m.lastMasks[slot].end(), sameMask)) {
      ++m.masksSeen;
      m.lastMasks[slot] = masks;
    }

    // The order depends on the keys alone: while every item has the same keys as in this camera's
    // last sort, that sort's order is taken again.
    const std::size_t n = items.size() - first;
    bool same = last.keys.size() == n;
    for (std::size_t i = 0; same && i < n; ++i) same = last.keys[i] == keyOf(items[first + i]);
    if (same) {
      m.unsorted.assign(items.begin() + std::ptrdiff_t(first), items.end());
      for (std::size_t i = 0; i < n; ++i) items[first + i] = m.unsorted[last.order[i]];
    } else {
      last.keys.resize(n);
      for (std::size_t i = 0; i < n; ++i) last.keys[i] = keyOf(items[first + i]);
      std::stable_sort(items.begin() + std::ptrdiff_t(first), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
      });
      // `sequence` is each item's place before the sort.
      last.order.resize(n);
      for (std::size_t i = 0; i < n; ++i) last.order[i] = items[first + i].sequence;
    }
    last.items.assign(items.begin() + std::ptrdiff_t(first), items.end());
    last.placeOf.assign(m.drawables.size(), kNone);
    for (std::size_t i = 0; i < n; ++i) last.placeOf[last.items[i].drawable] = static_cast<std::uint32_t>(i);
    last.camera = &camera;
    last.walks = m.walks;
    last.freshLost = m.freshLost;
    last.view = viewStamp;
    last.masks = m.masksSeen;
    last.buildId = m.book.buildId();
    last.cullingMask = camera.cullingMask();
    itemsEnd = items.size();
  }
  last.maskStale = m.maskStale;
  m.itemsUsed = itemsEnd;
  last.itemsAt = first;
  last.itemsCollect = m.collects;

  // Every sprite's draw worked out first; the rest are drawn as they come.
  Impl::Frame& f = m.frame;
  const std::size_t drawsFirst = f.draws.size(), clipsFirst = f.clips.size();
  // Taken again: only the places named as changed, and those worked out every frame, are worked out.
  const bool patching = again && last.drawsValid && last.itemsFirst == first && last.draws.size() == itemsEnd - first;
  std::vector<std::uint32_t>& patch = m.patch;
  patch.clear();
  if (patching) {
    patch = last.redo;
    for (const std::uint32_t at : m.changed)
      if (m.drawables[at].kind == DrawnKind::Sprite && last.placeOf[at] != kNone) patch.push_back(last.placeOf[at]);
    std::sort(patch.begin(), patch.end());
    patch.erase(std::unique(patch.begin(), patch.end()), patch.end());
  }
  // A draw's clips copied to the end of another list of boxes, its start moved with them.
  auto moveClips = [](SpriteDraw& d, const std::vector<render::Box>& from, std::vector<render::Box>& to) {
    if (d.clipCount == 0) return;
    const auto at = from.begin() + d.clipBegin;
    d.clipBegin = static_cast<std::uint32_t>(to.size());
    to.insert(to.end(), at, at + d.clipCount);
  };
  // Taken again: the last draws and their clips come in one copy, and the places worked out are
  // written over where they stand.
  if (patching) {
    const auto clipsAt = static_cast<std::uint32_t>(f.clips.size());
    f.draws.insert(f.draws.end(), last.draws.begin(), last.draws.end());
    f.clips.insert(f.clips.end(), last.clips.begin(), last.clips.end());
    if (clipsAt != 0)
      for (std::size_t k = drawsFirst; k < f.draws.size(); ++k)
        if (f.draws[k].clipCount > 0) f.draws[k].clipBegin += clipsAt;
  }
  auto drawAt = [&](std::size_t index) -> SpriteDraw& {
    if (!patching) return f.draws.emplace_back();
    SpriteDraw& d = f.draws[drawsFirst + (index - first)];
    d = SpriteDraw{};
    return d;
  };
  // Items in place are visited only where a draw is worked out: the others are not touched.
  const bool onlyPatch = patching && itemsInPlace;
  std::size_t nextPatch = 0;
  for (std::size_t index = first; index < itemsEnd; ++index) {
    if (onlyPatch) {
      if (nextPatch == patch.size()) break;
      index = first + patch[nextPatch];
    }
    Item& item = items[index];
    item.camera = &camera;
    item.ppu = ppu;
    item.mesh = nullptr;  // set again below while its geometry is kept
    if (patching) {
      if (nextPatch == patch.size() || patch[nextPatch] != index - first) continue;
      ++nextPatch;
    }
    if (item.kind == Item::Kind::Sprite) {
      // Its kept draw, while the camera and the masks it was worked out under stay.
      const Impl::KeptSprite& kept = m.keptSprites[item.drawable];
      const Impl::SpriteInputs& in = kept.inputs;
      if (in.sprite == item.component && in.camera == &camera && in.view == viewStamp && in.masks == m.masksSeen &&
          in.buildId == m.book.buildId()) {
        SpriteDraw& d = drawAt(index);
        d = kept.draw;
        d.item = static_cast<std::int32_t>(index);
        if (d.masked) {
          d.clipBegin = static_cast<std::uint32_t>(f.clips.size());
          f.clips.insert(f.clips.end(), kept.visible.begin(), kept.visible.end());
        }
        continue;
      }
    }
    SpriteDraw& d = drawAt(index);
    d.item = static_cast<std::int32_t>(index);
    if (item.kind == Item::Kind::Mesh) {
      // A mesh touches the boxes of its quads only (a thin outline leaves the middle to the layer).
      auto* mf = static_cast<MeshFilter*>(item.component);
      const Impl::MeshKept& kept = m.KeepMesh(*mf, camera);
      d.boxes = true;
      d.clipBegin = static_cast<std::uint32_t>(f.clips.size());
      d.clipCount = static_cast<std::uint32_t>(kept.boxes.size());
      d.bounds = {0, 0, 0, 0};
      for (const Rect& r : kept.boxes) {
        const Box b{r.x, r.y, r.x + r.width, r.y + r.height};
        f.clips.push_back(b);
        d.bounds = d.bounds.empty() ? b
                                    : Box{std::min(d.bounds.x0, b.x0), std::min(d.bounds.y0, b.y0),
                                          std::max(d.bounds.x1, b.x1), std::max(d.bounds.y1, b.y1)};
      }
      // One that stays the same joins the layer like a sprite.
      bool pictured = false;
      d.printed = m.MeshPrint(*mf, kept, d.print, pictured);
      d.pictured = pictured;
      d.keepable = d.printed;
      if (d.printed) {
        // Read where it is kept for its draws (in a partial frame it may be drawn in several boxes):
        // nothing changes it before the frame ends.
        item.mesh = &kept;
      }
      // Filled or copied from its picture, pixel by pixel whatever the clip; a change between the
      // two is a changed draw.
      d.exact = m.target != nullptr;
      continue;
    }
    if (item.kind == Item::Kind::Line || item.kind == Item::Kind::Bolt || item.kind == Item::Kind::Particles) {
      m.EffectGeometry(item, d);
      continue;
    }
    if (item.kind != Item::Kind::Sprite) continue;
    auto* sr = static_cast<SpriteRenderer*>(item.component);
    d.keepable = true;
    d.bounds = {0, 0, 0, 0};
    if (sr->sprite().empty()) continue;
    const Transform& t = sr->gameObject()->transform();
    const auto* known = static_cast<const SpriteFrame*>(sr->found(m.book.buildId()));
    const SpriteFrame& fr = known ? *known : m.book.Find(sr->sprite());
    if (!known) sr->KeepFound(m.book.buildId(), &fr);
    const Impl::SpriteInputs inputs = inputsOf(*sr, t, fr, m.masksSeen);
    Impl::KeptSprite& keptSprite = m.keptSprites[item.drawable];
    const Vector3 s = t.lossyScale();
    const bool sized = sr->drawMode() != SpriteRenderer::DrawMode::Simple;
    const Vector2 size = sized ? sr->size() : Vector2{fr.worldWidth, fr.worldHeight};
    const float w = std::fabs(size.x * s.x) * ppu, h = std::fabs(size.y * s.y) * ppu;
    const Vector2 c = screen(t.position());
    d.frame = &fr;
    d.rect = Impl::Snap(fr, {c.x - w * fr.pivotX, c.y - h * fr.pivotY, w, h});
    d.style = {sr->color(), sr->flipX() != (s.x < 0), sr->flipY() != (s.y < 0), t.eulerAngles().z};
    d.style.blend = sr->blendMode();
    d.borderScale = fr.worldWidth > 0 ? fr.worldWidth / float(fr.width) * ppu * std::fabs(s.x) : 1.f;
    // Masks in range whose rectangle meets the sprite's bounds cut it into visible parts.
    // Unturned, a sprite covers its rectangle; turned, at most the circle through its corners.
    const float mx = d.rect.x + d.rect.width * 0.5f, my = d.rect.y + d.rect.height * 0.5f;
    const float dw = d.rect.width, dh = d.rect.height;
    const float rx = d.style.rotation == 0 ? dw * 0.5f : 0.5f * std::sqrt(dw * dw + dh * dh);
    const float ry = d.style.rotation == 0 ? dh * 0.5f : rx;
    const Box bounds{mx - rx, float(m.height) - my - ry, mx + rx, float(m.height) - my + ry};
    d.exact = m.ClipExact(fr, d.rect, d.style, d.borderScale);
    if (!fr.blank && d.style.color.a > 0)
      d.bounds = {std::floor(bounds.x0), std::floor(bounds.y0), std::ceil(bounds.x1), std::ceil(bounds.y1)};
    m.visible.assign(1, bounds);
    const SpriteMaskInteraction interaction = sr->maskInteraction();
    if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
      // Only what the masks in range cover shows (nothing without one).
      m.visible.clear();
      d.masked = true;
    }
    for (const Mask& mk : masks) {
      if (interaction == SpriteMaskInteraction::None) break;
      if (mk.custom && !(sr->sortingOrder() > mk.back && sr->sortingOrder() <= mk.front)) continue;
      if (!mk.box.Overlaps(bounds)) continue;
      if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
        const Box in{std::max(bounds.x0, mk.box.x0), std::max(bounds.y0, mk.box.y0), std::min(bounds.x1, mk.box.x1),
                     std::min(bounds.y1, mk.box.y1)};
        if (!in.empty()) {
          CutInto(m.visible, in, m.cutScratch);
          m.visible.swap(m.cutScratch);
          m.visible.push_back(in);
        }
        continue;
      }
      CutInto(m.visible, mk.box, m.cutScratch);
      m.visible.swap(m.cutScratch);
      d.masked = true;
    }
    if (d.masked) {
      d.clipBegin = static_cast<std::uint32_t>(f.clips.size());
      d.clipCount = static_cast<std::uint32_t>(m.visible.size());
      f.clips.insert(f.clips.end(), m.visible.begin(), m.visible.end());
    } else if (fr.name == SpriteBook::kPlaceholder && sr->sprite() != fr.name) {
      d.keepable = false;  // its name is written over it, wherever that reaches
      d.labelled = true;
      d.bounds = {-1e9f, -1e9f, 1e9f, 1e9f};
    }
    // The probe takes its fold from here on every frame it is kept.
    if (!d.labelled) {
      d.print = m.SpritePrint(d, f.clips);
      d.printedFor = m.PrintedFor();
      m.MarkWholeCopy(d);
    }
    if (!fr.sliced()) {
      keptSprite.inputs = inputs;
      keptSprite.draw = d;
      keptSprite.visible.clear();
      if (d.masked) keptSprite.visible.assign(f.clips.begin() + d.clipBegin, f.clips.end());
    } else {
      keptSprite.inputs.sprite = nullptr;
    }
  }

  // What the next frame may take again.
  auto redoes = [&](const Item& item) {
    return item.kind != Item::Kind::Sprite || m.keptSprites[item.drawable].inputs.sprite != item.component;
  };
  if (!patching) {
    last.draws.assign(f.draws.begin() + std::ptrdiff_t(drawsFirst), f.draws.end());
    last.clips.assign(f.clips.begin() + std::ptrdiff_t(clipsFirst), f.clips.end());
    last.clipRoom.resize(last.draws.size());
    for (std::size_t i = 0; i < last.draws.size(); ++i) {
      SpriteDraw& d = last.draws[i];
      if (d.clipCount > 0) d.clipBegin -= static_cast<std::uint32_t>(clipsFirst);
      last.clipRoom[i] = {d.clipBegin, d.clipCount};
    }
    last.clipsBuilt = last.clips.size();
    last.redo.clear();
    for (std::size_t index = first; index < itemsEnd; ++index)
      if (redoes(items[index])) last.redo.push_back(static_cast<std::uint32_t>(index - first));
    last.itemsFirst = first;
    last.drawsValid = last.draws.size() == itemsEnd - first;
    return;
  }
  // Only the places worked out change; their clips go in the place's room, or after the others
  // when there are more (the room they had is then left unused until the next whole build).
  for (const std::uint32_t place : patch) {
    SpriteDraw& d = last.draws[place];
    d = f.draws[drawsFirst + place];
    auto& [roomBegin, room] = last.clipRoom[place];
    if (d.clipCount > 0 && d.clipCount <= room) {
      std::copy_n(f.clips.begin() + d.clipBegin, d.clipCount, last.clips.begin() + roomBegin);
      d.clipBegin = roomBegin;
    } else {
      moveClips(d, f.clips, last.clips);
      if (d.clipCount > 0) {
        roomBegin = d.clipBegin;
        room = d.clipCount;
      }
    }
    // A sprite whose draw is no longer kept is worked out every frame from a whole build on.
    if (redoes(items[first + place]) && !std::binary_search(last.redo.begin(), last.redo.end(), place))
      last.drawsValid = false;
  }
  if (last.clips.size() > 2 * last.clipsBuilt + 256) last.drawsValid = false;
}

}  // namespace host::sdl

#include "host/sdl/RendererImpl.h"

#include <cstring>

#include "host/core/GameObject.h"
#include "host/sdl/SpriteCanvas.h"
#include "host/view/Camera.h"
#include "host/view/LightningBolt.h"
#include "host/view/LineRenderer.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/Screen.h"

namespace host::sdl {

using namespace render;

namespace {

// Folds a call's arguments into one number: equal calls give equal prints.
struct Print {
  std::uint64_t value = 0xcbf29ce484222325ull;
  void Add(std::uint64_t v) {
    value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
    value *= 0x100000001b3ull;
  }
  void Add(float v) { Add(std::uint64_t(std::bit_cast<std::uint32_t>(v))); }
  void Add(Rect r) {
    for (float v : {r.x, r.y, r.width, r.height}) Add(v);
  }
  void Add(Color c) {
    for (float v : {c.r, c.g, c.b, c.a}) Add(v);
  }
  void Add(Vector2 p) {
    Add(p.x);
    Add(p.y);
  }
  void Add(std::string_view text) {
    Add(std::uint64_t(std::hash<std::string_view>{}(text)));
    Add(std::uint64_t(text.size()));
  }
  void Add(const SpriteStyle& st) {
    Add(st.color);
    Add(std::uint64_t(st.flipX) | std::uint64_t(st.flipY) << 1 | std::uint64_t(st.blend) << 2);
    Add(st.rotation);
    Add(st.borderScale);
  }
};

// The whole pixels a box touches, with a pixel to spare for rounding.
Box Widen(float x0, float y0, float x1, float y1) {
  return {std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) + 1, std::ceil(y1) + 1};
}

Box Around(const SDL_FRect& r) { return Widen(r.x, r.y, r.x + r.w, r.y + r.h); }

// A box turned by any angle about `centre` stays inside the circle through its farthest corner.
Box Turned(const SDL_FRect& r, SDL_FPoint centre) {
  float reach = 0;
  for (float x : {r.x, r.x + r.w})
    for (float y : {r.y, r.y + r.h}) reach = std::max(reach, std::hypot(x - centre.x, y - centre.y));
  return Widen(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach);
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The text each call slot of the frame drew last time, and what the cache gave for it: a frame
// like the last finds every line's picture without building and hashing its key. Good while the
// same renderer (its book's build is never given twice) has not cleared its cache since.
struct KeptLine {
  const void* owner = nullptr;
  std::uint64_t build = 0, generation = 0;
  std::string text;
  TextStyle style;
  void* cached = nullptr;
};

}  // namespace

Call& Renderer::Impl::Record(Call::Kind kind) {
  if (callCount == calls.size()) calls.emplace_back();
  Call& c = calls[callCount++];
  c.kind = kind;
  c.clipped = recordClipped;
  c.clip = recordClip;
  c.textCache = nullptr;
  return c;
}

void Renderer::Impl::EndRecord(Call& c) {
  Print p;
  p.Add(std::uint64_t(c.kind));
  bool exact = false;
  Box box{0, 0, 0, 0};
  switch (c.kind) {
    case Call::Kind::Sprite: {
      p.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(c.frame)));
      p.Add(c.rect);
      p.Add(c.style);
      p.Add(c.borderScale);
      exact = ClipExact(*c.frame, c.rect, c.style, c.borderScale);
      if (host::sdl::ToSdl(c.style.color).a == 0) break;
      const SDL_FRect dst = ToSdl(Snap(*c.frame, c.rect));
      box = c.style.rotation == 0 ? Around(dst) : Turned(dst, {dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f});
      break;
    }
    case Call::Kind::Fan: {
      p.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(c.frame)));
      for (Vector2 q : c.quad) p.Add(q);
      for (Vector2 q : c.fan) p.Add(q);
      p.Add(c.style);
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (Vector2 q : c.quad) {
        const float y = float(height) - q.y;
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      box = Widen(x0, y0, x1, y1);
      break;
    }
    case Call::Kind::Text: {
      const TextStyle& st = c.textStyle;
      p.Add(std::string_view(c.text));
      p.Add(c.rect);
      p.Add(std::string_view(st.font));
      p.Add(std::uint64_t(std::uint32_t(st.size)) << 32 | std::uint32_t(st.outline));
      p.Add(st.color);
      p.Add(st.outlineColor);
      p.Add(std::uint64_t(st.align));
      p.Add(st.rotation);
      exact = st.rotation == 0;
      // Looked up by the slot's kept line while it is the same text in the same style.
      static std::vector<KeptLine> keptLines;
      if (callCount > keptLines.size()) keptLines.resize(callCount);
      KeptLine& k = keptLines[callCount - 1];
      const std::uint64_t build = book.buildId();
      CachedText* t = nullptr;
      if (k.cached && k.owner == this && build != 0 && k.build == build && k.generation == textGeneration &&
          k.text == c.text && k.style.font == st.font && k.style.size == st.size && k.style.outline == st.outline &&
          SameColor(k.style.color, st.color) && SameColor(k.style.outlineColor, st.outlineColor)) {
        t = static_cast<CachedText*>(k.cached);
      } else {
        t = Text(c.text, st);
        k.owner = this;
        k.build = build;
        k.generation = textGeneration;
        k.text = c.text;
        k.style = st;
        k.cached = t;
      }
      c.textCache = t;
      c.textGeneration = textGeneration;
      if (!t || !t->texture) break;
      const SDL_FRect dst = TextBox(*t, c.rect, st);
      box = st.rotation == 0
                ? Around(dst)
                : Turned(dst, {c.rect.x + c.rect.width * 0.5f, float(height) - c.rect.y - c.rect.height * 0.5f});
      break;
    }
    case Call::Kind::Triangles: {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const SDL_Vertex& v : c.vertices) {
        p.Add(v.position.x);
        p.Add(v.position.y);
        p.Add(std::uint64_t(std::bit_cast<std::uint32_t>(v.color)));
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
      }
      for (int i : c.indices) p.Add(std::uint64_t(std::uint32_t(i)));
      exact = true;
      box = Widen(x0, y0, x1, y1);
      break;
    }
  }
  // What it may touch: inside the output and its clip.
  box = {std::max(box.x0, 0.f), std::max(box.y0, 0.f), std::min(box.x1, float(width)), std::min(box.y1, float(height))};
  if (c.clipped) {
    p.Add(std::uint64_t(std::uint32_t(c.clip.x)) << 32 | std::uint32_t(c.clip.y));
    p.Add(std::uint64_t(std::uint32_t(c.clip.w)) << 32 | std::uint32_t(c.clip.h));
    box = {std::max(box.x0, float(c.clip.x)), std::max(box.y0, float(c.clip.y)),
           std::min(box.x1, float(c.clip.x + c.clip.w)), std::min(box.y1, float(c.clip.y + c.clip.h))};
  }
  if (box.empty()) box = {0, 0, 0, 0};
  SpriteDraw& d = frame.draws.emplace_back();
  d.call = static_cast<std::int32_t>(callCount - 1);
  d.keepable = true;
  d.bounds = box;
  d.print = p.value;
  d.exact = exact;
}

Renderer::Impl::CallRun& Renderer::Impl::RunOf(const void* owner) {
  for (CallRun& run : callRuns)
    if (run.owner == owner) return run;
  CallRun& run = callRuns.emplace_back();
  run.owner = owner;
  return run;
}

void Renderer::BeginCalls(const void* owner) {
  Impl& m = *impl_;
  Impl::CallRun& run = m.RunOf(owner);
  run.collect = 0;
  run.open = m.recording;
  if (!run.open) return;
  run.begin = m.callCount;
  run.drawsBegin = m.frame.draws.size();
  run.clippedBefore = m.recordClipped;
  run.clipBefore = m.recordClip;
}

void Renderer::EndCalls(const void* owner) {
  Impl& m = *impl_;
  Impl::CallRun& run = m.RunOf(owner);
  if (!run.open || !m.recording) return;
  run.open = false;
  run.collect = m.collects;
  run.end = m.callCount;
  run.clippedAfter = m.recordClipped;
  run.clipAfter = m.recordClip;
  run.width = m.width;
  run.height = m.height;
  run.buildId = m.book.buildId();
  run.textGeneration = m.textGeneration;
  run.draws.assign(m.frame.draws.begin() + std::ptrdiff_t(run.drawsBegin), m.frame.draws.end());
  run.sliced.clear();
  for (std::size_t i = 0; i < run.draws.size(); ++i) {
    const Call& c = m.calls[std::size_t(run.draws[i].call)];
    if (c.kind == Call::Kind::Sprite && c.frame->sliced()) run.sliced.push_back(static_cast<std::uint32_t>(i));
  }
}

bool Renderer::RepeatCalls(const void* owner) {
  Impl& m = *impl_;
  if (!m.recording) return false;
  Impl::CallRun& run = m.RunOf(owner);
  // Its slots still hold its calls only if it ran in the last list, from this very slot: what came
  // after it there took later slots.
  if (run.open || run.collect == 0 || run.collect + 1 != m.collects || run.begin != m.callCount ||
      run.end > m.calls.size() || run.clippedBefore != m.recordClipped ||
      (run.clippedBefore && !SDL_RectEquals(&run.clipBefore, &m.recordClip)) || run.width != m.width ||
      run.height != m.height || run.buildId != m.book.buildId() || run.textGeneration != m.textGeneration)
    return false;
  for (const std::uint32_t i : run.sliced) {
    const Call& c = m.calls[std::size_t(run.draws[i].call)];
    if (m.ClipExact(*c.frame, c.rect, c.style, c.borderScale) != run.draws[i].exact) return false;
  }
  m.callCount = run.end;
  m.frame.draws.insert(m.frame.draws.end(), run.draws.begin(), run.draws.end());
  m.recordClipped = run.clippedAfter;
  m.recordClip = run.clipAfter;
  run.collect = m.collects;
  return true;
}

Renderer::Impl::MeshKept& Renderer::Impl::KeepMesh(const MeshFilter& mf, const Camera& camera) {
  MeshKept& k = keptMeshes[{&mf, &camera}];
  k.used = true;
  const Mesh* mesh = mf.mesh().get();
  const SpriteFrame* picture = mf.sprite().empty() ? nullptr : &book.Find(mf.sprite());
  // Read against what it was kept from as it goes: nothing is copied out up to the first difference.
  std::vector<std::uint32_t>& from = meshFrom;
  from.clear();
  std::size_t same = 0;  // words of k.from read alike so far
  bool differs = false;
  auto put = [&](const void* data, std::size_t words) {
    if (words == 0) return;
    if (!differs) {
      if (same + words <= k.from.size() && std::memcmp(k.from.data() + same, data, words * 4) == 0) {
        same += words;
        return;
      }
      differs = true;
      from.assign(k.from.begin(), k.from.begin() + std::ptrdiff_t(same));
    }
    const std::size_t at = from.size();
    from.resize(at + words);
    std::memcpy(from.data() + at, data, words * 4);
  };
  auto putWord = [&](std::uint32_t w) { put(&w, 1); };
  auto add = [&](const auto* data, std::size_t count) {
    putWord(static_cast<std::uint32_t>(count));
    put(data, count * sizeof(*data) / 4);
  };
  auto addWord = [&](std::uint64_t w) {
    putWord(static_cast<std::uint32_t>(w));
    putWord(static_cast<std::uint32_t>(w >> 32));
  };
  static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Color) == 16);
  addWord(reinterpret_cast<std::uintptr_t>(mesh));
  if (mesh) {
    add(mesh->vertices.data(), mesh->vertices.size());
    add(mesh->uv.data(), mesh->uv.size());
    add(mesh->colors.data(), mesh->colors.size());
    add(mesh->indices.data(), mesh->indices.size());
  }
  const Color tint = mf.color();
  add(&tint, 1);
  addWord(reinterpret_cast<std::uintptr_t>(picture));
  if (picture) {
    for (int v : {picture->x, picture->y, picture->width, picture->height}) putWord(std::uint32_t(v));
  }
  for (int v : {book.atlasWidth(), book.atlasHeight(), height, Screen::width(), Screen::height(), int(mf.blendMode())})
    putWord(std::uint32_t(v));
  for (const Transform* t = &mf.gameObject()->transform(); t; t = t->parent()) {
    const Vector3 local[3] = {t->localPosition(), t->localEulerAngles(), t->localScale()};
    add(local, 3);
  }
  const Vector3 eye = camera.transform().position();
  const float lens[2] = {camera.orthographicSize(), camera.aspect()};
  add(&eye, 1);
  add(lens, 2);
  if (!differs && same == k.from.size()) return k;
  if (!differs) from.assign(k.from.begin(), k.from.begin() + std::ptrdiff_t(same));  // the kept one was longer
  k.from.swap(from);
  k.boxes.clear();
  k.vertices.clear();
  k.indices.clear();
  k.drawn = false;
  EffectDraw::MeshBoxes(mesh, mf.gameObject()->transform(), camera, height, k.boxes);
  if (!mesh || mesh->vertices.empty()) return k;
  if (!EffectDraw::MeshGeometry(*mesh, mf.gameObject()->transform(), camera, height, picture, book.atlasWidth(),
                                book.atlasHeight(), tint, k.vertices, k.indices))
    return k;
  k.drawn = true;
  Print p;
  p.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(picture)));
  p.Add(std::uint64_t(mf.blendMode()));
  for (const SDL_Vertex& v : k.vertices) {
    p.Add(v.position.x);
    p.Add(v.position.y);
    p.Add(v.tex_coord.x);
    p.Add(v.tex_coord.y);
    p.Add(std::uint64_t(std::bit_cast<std::uint32_t>(v.color)));
  }
  for (int i : k.indices) p.Add(std::uint64_t(std::uint32_t(i)));
  k.print = p.value;
  SDL_Texture* texture = picture ? atlas : nullptr;
  k.effectPrint = EffectDraw::PrintOf(texture, k.vertices, k.indices);
  k.effectTextured = texture != nullptr;
  return k;
}

bool Renderer::Impl::MeshPrint(const MeshFilter& mf, const MeshKept& k, std::uint64_t& out, bool& pictured) {
  if (!k.drawn) return false;
  out = k.print;
  const bool textured = !mf.sprite().empty();
  SDL_Texture* texture = textured ? atlas : nullptr;
  pictured = effects.SettleMesh(target, texture, k.vertices, k.indices, mf.blendMode(), k.EffectPrint(texture));
  return true;
}

void Renderer::Impl::EffectGeometry(Item& item, SpriteDraw& d) {
  const Camera& camera = *item.camera;
  const float ppu = item.ppu;
  auto screen = [&](Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return Vector2{p.x, p.y};
  };
  std::vector<SDL_Vertex>& v = effectVertices;
  std::vector<int>& idx = effectIndices;
  const std::size_t v0 = v.size(), i0 = idx.size();
  const int first = static_cast<int>(v0);
  GameObject* go = item.component->gameObject();
  const Transform& t = go->transform();
  bool textured = false;
  BlendMode blend = BlendMode::Normal;
  switch (item.kind) {
    case Item::Kind::Line: {
      auto* lr = static_cast<LineRenderer*>(item.component);
      linePoints.clear();
      for (const Vector3& p : lr->positions())
        linePoints.push_back(screen(lr->useWorldSpace() ? p : t.TransformPoint(p)));
      PolylineInto(linePoints, lr->startWidth() * ppu, lr->endWidth() * ppu, lr->startColor(), lr->endColor(), v, idx,
                   first);
      break;
    }
    case Item::Kind::Bolt: {
      auto* bolt = static_cast<LightningBolt*>(item.component);
      const Vector3 a = bolt->worldStart(), b = bolt->worldEnd();
      if (bolt->triggerCount() == 0 || Vector3::Distance(a, b) < 1e-4f) break;
      BoltShape& shape = bolts[bolt];
      shape.used = true;
      if (shape.trigger != bolt->triggerCount()) {
        shape.trigger = bolt->triggerCount();
        std::vector<Vector2> pts{{0, 0}, {1, 0}};
        float spread = 0.18f;
        const int generations = Mathf::Clamp(bolt->generations(), 0, 8);
        std::uint64_t seed = reinterpret_cast<std::uintptr_t>(bolt) * 31 + static_cast<std::uint64_t>(shape.trigger);
        for (int g = 0; g < generations; ++g) {
          std::vector<Vector2> next;
          for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            next.push_back(pts[i]);
            const Vector2 mid = (pts[i] + pts[i + 1]) * 0.5f;
            next.push_back({mid.x, mid.y + (Unit(seed++) * 2.f - 1.f) * spread});
          }
          next.push_back(pts.back());
          pts = std::move(next);
          spread *= 0.5f;
        }
        shape.offsets = std::move(pts);
      }
      const Vector2 sa = screen(a), sb = screen(b);
      const Vector2 along = sb - sa, across{-along.y, along.x};
      std::vector<Vector2>& pts = linePoints;
      pts.clear();
      for (Vector2 o : shape.offsets) pts.push_back(sa + along * o.x + across * o.y);
      const int n = bolt->colorNumber();
      const Color colour = n >= 0 && n <= 5 ? PieceColor(6 - n) : Color::white();
      const LineRenderer* line = go->GetComponent<LineRenderer>();
      const float wpx = (line ? line->startWidth() : kDefaultBoltWidth) * ppu;
      // The glow follows a coarser path: wide quads on every short jag overlap into stripes.
      std::vector<Vector2>& glow = boltGlow;
      glow.clear();
      for (std::size_t i = 0; i < pts.size(); i += 8) glow.push_back(pts[i]);
      if (pts.size() > 1 && (pts.size() - 1) % 8 != 0) glow.push_back(pts.back());
      PolylineInto(glow, wpx * 3.f, wpx * 3.f, WithAlpha(colour, 0.35f), WithAlpha(colour, 0.35f), v, idx, first);
      PolylineInto(pts, wpx, wpx, Lighten(colour, 0.6f), Lighten(colour, 0.6f), v, idx, first);
      break;
    }
    case Item::Kind::Particles: {
      auto* ps = static_cast<ParticleSystem*>(item.component);
      effects.Particles(*ps, camera, ppu, quads);
      EffectDraw::ParticleGeometry(quads, height, book.atlasWidth(), book.atlasHeight(), meshPrintVertices,
                                   meshPrintIndices);
      v.insert(v.end(), meshPrintVertices.begin(), meshPrintVertices.end());
      idx.insert(idx.end(), meshPrintIndices.begin(), meshPrintIndices.end());
      textured = true;
      blend = ps->blendMode();
      break;
    }
    default: break;
  }
  item.vertexBegin = static_cast<std::uint32_t>(v0);
  item.vertexCount = static_cast<std::uint32_t>(v.size() - v0);
  item.indexBegin = static_cast<std::uint32_t>(i0);
  item.indexCount = static_cast<std::uint32_t>(idx.size() - i0);
  d.keepable = true;
  d.bounds = {0, 0, 0, 0};
  if (item.indexCount == 0) return;
  // Filled pixel by pixel whatever the clip offscreen, so a cut changes nothing.
  d.exact = target != nullptr;
  d.printed = true;
  Print p;
  p.Add(std::uint64_t(item.kind) << 8 | std::uint64_t(blend) << 1 | std::uint64_t(textured));
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (std::size_t k = v0; k < v.size(); ++k) {
    const SDL_Vertex& q = v[k];
    p.Add(q.position.x);
    p.Add(q.position.y);
    p.Add(q.tex_coord.x);
    p.Add(q.tex_coord.y);
    p.Add(std::uint64_t(std::bit_cast<std::uint32_t>(q.color)));
    x0 = std::min(x0, q.position.x), x1 = std::max(x1, q.position.x);
    y0 = std::min(y0, q.position.y), y1 = std::max(y1, q.position.y);
  }
  for (std::size_t k = i0; k < idx.size(); ++k) p.Add(std::uint64_t(std::uint32_t(idx[k])));
  d.print = p.value;
  auto inside = [&](const Box& b) {
    return Box{std::max(b.x0, 0.f), std::max(b.y0, 0.f), std::min(b.x1, float(width)), std::min(b.y1, float(height))};
  };
  d.bounds = inside(Widen(x0, y0, x1, y1));
  if (d.bounds.empty()) {
    d.bounds = {0, 0, 0, 0};
    return;
  }
  // A burst spread over the board touches little of it: the pieces (four corners each, a particle
  // or a segment) are gathered into a few boxes, and only those count as changed.
  constexpr std::size_t kMostParts = 16;
  auto area = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
  auto join = [](const Box& a, const Box& b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  };
  std::vector<Box>& parts = effectParts;
  parts.clear();
  for (std::size_t k = v0; k + 3 < v.size(); k += 4) {
    float a0 = 1e9f, b0 = 1e9f, a1 = -1e9f, b1 = -1e9f;
    for (std::size_t c = k; c < k + 4; ++c) {
      a0 = std::min(a0, v[c].position.x), a1 = std::max(a1, v[c].position.x);
      b0 = std::min(b0, v[c].position.y), b1 = std::max(b1, v[c].position.y);
    }
    Box b = inside(Widen(a0, b0, a1, b1));
    if (b.empty()) continue;
    // Into a box it nearly fills with it (or, past the most, the one it grows least); the grown
    // box may then take in others.
    for (bool merged = true; merged;) {
      merged = false;
      std::size_t best = parts.size();
      float growth = 1e30f;
      for (std::size_t q = 0; q < parts.size(); ++q) {
        const float both = area(join(parts[q], b));
        if (both <= 1.25f * (area(parts[q]) + area(b))) {
          best = q;
          break;
        }
        if (parts.size() >= kMostParts && both - area(parts[q]) < growth) growth = both - area(parts[q]), best = q;
      }
      if (best == parts.size()) break;
      b = join(parts[best], b);
      parts[best] = parts.back();
      parts.pop_back();
      merged = true;
    }
    parts.push_back(b);
  }
  d.boxes = true;
  d.clipBegin = static_cast<std::uint32_t>(frame.clips.size());
  d.clipCount = static_cast<std::uint32_t>(parts.size());
  frame.clips.insert(frame.clips.end(), parts.begin(), parts.end());
}

bool Renderer::Impl::UseClip(bool clipped, const SDL_Rect& clip) {
  SDL_Rect want = clip;
  if (limitSet) {
    if (!clipped)
      want = limit;
    else if (!SDL_IntersectRect(&clip, &limit, &want))
      return false;
    clipped = true;
  }
  if (!clipped) {
    if (clipSet) SDL_RenderSetClipRect(sdl, nullptr);
    clipSet = false;
    return true;
  }
  if (clipSet && clipNow.x == want.x && clipNow.y == want.y && clipNow.w == want.w && clipNow.h == want.h) return true;
  SDL_RenderSetClipRect(sdl, &want);
  clipSet = true;
  clipNow = want;
  return true;
}

void Renderer::Impl::DrawCall(const Call& c) {
  if (!UseClip(c.clipped, c.clip)) return;
  switch (c.kind) {
    case Call::Kind::Sprite: Blit(*c.frame, c.rect, c.style, c.borderScale); break;
    case Call::Kind::Fan: Fan(*c.frame, c.quad, c.fan, c.style); break;
    case Call::Kind::Text: {
      const CachedText* t =
          c.textGeneration == textGeneration ? static_cast<const CachedText*>(c.textCache) : Text(c.text, c.textStyle);
      if (t) TextAt(*t, c.rect, c.textStyle);
      break;
    }
    case Call::Kind::Triangles: {
      const int vertexCount = static_cast<int>(c.vertices.size()), indexCount = static_cast<int>(c.indices.size());
      // Offscreen, a one-colour rectangle (a dim between cut-outs) is looked up per channel instead of
      // SDL dividing for every pixel: the same pixels, cut or whole.
      SDL_Rect covered, clip;
      std::uint32_t argb = 0;
      SDL_BlendMode mode = SDL_BLENDMODE_NONE;
      if (target && SDL_GetRenderDrawBlendMode(sdl, &mode) == 0 && mode == SDL_BLENDMODE_BLEND &&
          UniformFill::Rectangle(c.vertices.data(), vertexCount, c.indices.data(), indexCount, covered, argb)) {
        SDL_RenderFlush(sdl);
        SDL_RenderGetClipRect(sdl, &clip);
        if (uniformFill.FillGeometry(target, covered, SDL_RenderIsClipEnabled(sdl) ? &clip : nullptr, argb)) break;
      }
      SDL_RenderGeometry(sdl, nullptr, c.vertices.data(), vertexCount, c.indices.data(), indexCount);
      break;
    }
  }
}

}  // namespace host::sdl

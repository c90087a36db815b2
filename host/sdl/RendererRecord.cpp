#include "host/sdl/RendererImpl.h"

#include "host/core/GameObject.h"
#include "host/view/MeshFilter.h"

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
      CachedText* t = Text(c.text, st);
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

bool Renderer::Impl::MeshPrint(const MeshFilter& mf, const Camera& camera, std::uint64_t& out, bool& pictured) {
  const auto& mesh = mf.mesh();
  if (!mesh || mesh->vertices.empty()) return false;
  const SpriteFrame* picture = mf.sprite().empty() ? nullptr : &book.Find(mf.sprite());
  if (!EffectDraw::MeshGeometry(*mesh, mf.gameObject()->transform(), camera, height, picture, book.atlasWidth(),
                                book.atlasHeight(), mf.color(), meshPrintVertices, meshPrintIndices))
    return false;
  Print p;
  p.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(picture)));
  p.Add(std::uint64_t(mf.blendMode()));
  for (const SDL_Vertex& v : meshPrintVertices) {
    p.Add(v.position.x);
    p.Add(v.position.y);
    p.Add(v.tex_coord.x);
    p.Add(v.tex_coord.y);
    p.Add(std::uint64_t(std::bit_cast<std::uint32_t>(v.color)));
  }
  for (int i : meshPrintIndices) p.Add(std::uint64_t(std::uint32_t(i)));
  out = p.value;
  pictured = effects.SettleMesh(target, picture ? atlas : nullptr, meshPrintVertices, meshPrintIndices, mf.blendMode());
  return true;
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
    case Call::Kind::Triangles:
      SDL_RenderGeometry(sdl, nullptr, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                         static_cast<int>(c.indices.size()));
      break;
  }
}

}  // namespace host::sdl

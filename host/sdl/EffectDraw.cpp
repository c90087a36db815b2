#include "host/sdl/EffectDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/core/Transform.h"
#include "host/sdl/SpriteBook.h"
#include "host/view/Camera.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"

namespace host::sdl {
namespace {

std::uint32_t Mix(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return static_cast<std::uint32_t>(v);
}
float Unit(std::uint64_t v) { return static_cast<float>(Mix(v) & 0xffffff) / static_cast<float>(0x1000000); }

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// A corner of a triangle being cut: pixels, texture coordinates and colour.
struct Corner {
  float x, y, u, v;
  Color c;
};

Corner Between(const Corner& a, const Corner& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
          Color::Lerp(a.c, b.c, t)};
}

// The part of the polygon on the kept side of u = edge (keepAbove: u >= edge).
int ClipU(const Corner* in, int n, float edge, bool keepAbove, Corner* out) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    const float da = keepAbove ? a.u - edge : edge - a.u;
    const float db = keepAbove ? b.u - edge : edge - b.u;
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) out[m++] = Between(a, b, da / (da - db));
  }
  return m;
}

}  // namespace

const std::vector<const SpriteFrame*>& EffectDraw::Sheet(std::string_view sprite, int frames) {
  auto it = sheets_.find(sprite);
  if (it == sheets_.end()) it = sheets_.emplace(std::string(sprite), std::vector<const SpriteFrame*>{}).first;
  std::vector<const SpriteFrame*>& list = it->second;
  if (static_cast<int>(list.size()) != frames) {
    list.clear();
    for (int k = 0; k < frames; ++k) list.push_back(&book_.Find(std::string(sprite) + "_" + std::to_string(k)));
  }
  return list;
}

void EffectDraw::Particles(const ParticleSystem& ps, const Camera& camera, float ppu, std::vector<ParticleQuad>& out) {
  out.clear();
  const float et = ps.emissionTime();
  if (et < 0 || !ps.IsAlive()) return;
  const float life = std::max(ps.startLifetime(), 1e-3f);
  const float rate = std::max(ps.emissionRate(), 0.f);
  const int burst = std::max(ps.burst(), 0);
  const float window = ps.loop() ? life : ps.duration();
  const int fromRate = rate > 0 ? static_cast<int>(std::ceil(window * rate)) : 0;
  const int count = std::min(std::max(ps.maxParticles(), 0), burst + fromRate);
  const float period = std::max(rate > 0 ? static_cast<float>(count - burst) / rate : 0.f, life);
  const ParticleSystem::TextureSheet& sheet = ps.textureSheet();
  const int frames = std::max(sheet.frames, 1);
  const std::vector<const SpriteFrame*>* sheetFrames = sheet.enabled ? &Sheet(ps.sprite(), frames) : nullptr;
  const SpriteFrame* plain = sheetFrames ? nullptr : &book_.Find(ps.sprite());
  const Vector3 origin = ps.gameObject()->transform().position();
  const Vector3 shape = ps.shapeScale();
  const Color start = ps.startColor();
  const std::uint64_t seed = reinterpret_cast<std::uintptr_t>(&ps);
  for (int k = 0; k < count; ++k) {
    const float birth = k < burst ? 0.f : static_cast<float>(k - burst) / std::max(rate, 1e-6f);
    if (et < birth) continue;
    float age = et - birth;
    std::uint64_t cycle = 0;
    if (ps.loop()) {
      cycle = static_cast<std::uint64_t>(age / period);
      age = std::fmod(age, period);
    }
    if (age >= life) continue;
    const float u = age / life;
    const std::uint64_t r = seed * 2654435761ULL + (static_cast<std::uint64_t>(k) << 20) + cycle * 8;
    const float angle = Unit(r) * 2.f * Mathf::PI;
    const float spread = Unit(r + 1);
    const float reach = ps.startSpeed() >= 0 ? ps.shapeRadius() * spread + ps.startSpeed() * age
                                             : ps.startSize() * (0.8f + 0.8f * spread) * u + ps.shapeRadius() * spread;
    const Vector3 at = origin + Vector3{std::cos(angle) * reach * shape.x, std::sin(angle) * reach * shape.y, 0};
    const Vector3 p = camera.WorldToScreenPoint(at);
    const float grow =
        ps.sizeOverLifetime().keys().empty() ? 0.35f * (1.f - 0.6f * u) : ps.sizeOverLifetime().Evaluate(u);
    const float fade = ps.alphaOverLifetime().keys().empty() ? 1.f - u : ps.alphaOverLifetime().Evaluate(u);
    ParticleQuad q;
    q.frame = sheetFrames ? (*sheetFrames)[ps.SheetFrame(Unit(r + 2))] : plain;
    q.centre = {p.x, p.y};
    q.size = ps.startSize() * grow * ppu;
    q.color = {start.r, start.g, start.b, start.a * std::clamp(fade, 0.f, 1.f)};
    if (q.size >= 0.5f && q.color.a > 0) out.push_back(q);
  }
}

bool EffectDraw::MeshGeometry(const Mesh& mesh, const Transform& t, const Camera& camera, int height,
                              const SpriteFrame* frame, int atlasWidth, int atlasHeight, Color tint,
                              std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  const int n = static_cast<int>(mesh.vertices.size());
  if (mesh.indices.size() % 3 != 0) return false;
  for (int i : mesh.indices)
    if (i < 0 || i >= n) return false;
  auto corner = [&](int i) {
    const Vector3 p = camera.WorldToScreenPoint(t.TransformPoint(mesh.vertices[i]));
    const Vector2 uv = i < static_cast<int>(mesh.uv.size()) ? mesh.uv[i] : Vector2{};
    const Color c = i < static_cast<int>(mesh.colors.size()) ? mesh.colors[i] : Color::white();
    return Corner{
        p.x, static_cast<float>(height) - p.y, uv.x, uv.y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}};
  };
  auto emit = [&](const Corner& c, float u, float tu, float tv) {
    (void)u;
    vertices.push_back({{c.x, c.y}, {Byte(c.c.r), Byte(c.c.g), Byte(c.c.b), Byte(c.c.a)}, {tu, tv}});
  };
  if (!frame) {
    for (int i = 0; i < n; ++i) {
      const Corner c = corner(i);
      emit(c, 0, 0, 0);
    }
    indices = mesh.indices;
    return true;
  }
  // Half a texel in from the frame's edges, so its neighbours in the atlas never bleed in.
  const float aw = static_cast<float>(std::max(atlasWidth, 1)), ah = static_cast<float>(std::max(atlasHeight, 1));
  const float fx = static_cast<float>(frame->x) + 0.5f, fw = static_cast<float>(std::max(frame->width - 1, 0));
  const float fy = static_cast<float>(frame->y) + 0.5f, fh = static_cast<float>(std::max(frame->height - 1, 0));
  for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
    const Corner tri[3] = {corner(mesh.indices[k]), corner(mesh.indices[k + 1]), corner(mesh.indices[k + 2])};
    const float lo = std::min({tri[0].u, tri[1].u, tri[2].u}), hi = std::max({tri[0].u, tri[1].u, tri[2].u});
    const int first = static_cast<int>(std::floor(lo));
    const int last = std::max(first, static_cast<int>(std::ceil(hi)) - 1);
    for (int band = first; band <= last; ++band) {
      Corner a[8], b[8];
      int m = ClipU(tri, 3, static_cast<float>(band), true, a);
      m = ClipU(a, m, static_cast<float>(band + 1), false, b);
      if (m < 3) continue;
      const int base = static_cast<int>(vertices.size());
      for (int i = 0; i < m; ++i) {
        const float u = std::clamp(b[i].u - static_cast<float>(band), 0.f, 1.f);
        const float v = std::clamp(b[i].v, 0.f, 1.f);
        // Atlas rows run down; v runs up the picture.
        emit(b[i], u, (fx + u * fw) / aw, (fy + (1.f - v) * fh) / ah);
      }
      for (int i = 1; i + 1 < m; ++i)
        for (int j : {0, i, i + 1}) indices.push_back(base + j);
    }
  }
  return true;
}

void EffectDraw::MeshBoxes(const Mesh* mesh, const Transform& t, const Camera& camera, int height,
                           std::vector<Rect>& out) {
  out.clear();
  if (!mesh) return;
  const int n = static_cast<int>(mesh->vertices.size());
  const std::size_t count = mesh->indices.size() - mesh->indices.size() % 3;
  // Two triangles at a time: a strip's quad.
  for (std::size_t k = 0; k < count; k += 6) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::size_t j = k; j < std::min(count, k + 6); ++j) {
      const int i = mesh->indices[j];
      if (i < 0 || i >= n) {
        out.clear();
        return;
      }
      const Vector3 p = camera.WorldToScreenPoint(t.TransformPoint(mesh->vertices[i]));
      const float y = static_cast<float>(height) - p.y;
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
    x0 = std::floor(x0);
    y0 = std::floor(y0);
    out.push_back({x0, y0, std::ceil(x1) - x0, std::ceil(y1) - y0});
  }
}

void EffectDraw::ParticleGeometry(const std::vector<ParticleQuad>& quads, int height, int atlasWidth, int atlasHeight,
                                  std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  const float aw = static_cast<float>(std::max(atlasWidth, 1)), ah = static_cast<float>(std::max(atlasHeight, 1));
  for (const ParticleQuad& q : quads) {
    const SpriteFrame& f = *q.frame;
    if (f.width <= 0 || f.blank) continue;
    const float big = static_cast<float>(std::max(f.width, f.height));
    const float hw = q.size * static_cast<float>(f.width) / big * 0.5f;
    const float hh = q.size * static_cast<float>(f.height) / big * 0.5f;
    const float x = q.centre.x, y = static_cast<float>(height) - q.centre.y;
    const SDL_Color c{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
    const float u0 = static_cast<float>(f.x) / aw, u1 = static_cast<float>(f.x + f.width) / aw;
    const float v0 = static_cast<float>(f.y) / ah, v1 = static_cast<float>(f.y + f.height) / ah;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{x - hw, y - hh}, c, {u0, v0}});
    vertices.push_back({{x + hw, y - hh}, c, {u1, v0}});
    vertices.push_back({{x + hw, y + hh}, c, {u1, v1}});
    vertices.push_back({{x - hw, y + hh}, c, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
}

void EffectDraw::Geometry(SDL_Renderer* sdl, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices, BlendMode blend) {
  if (vertices.empty() || indices.empty()) return;
  const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_BlendMode before = SDL_BLENDMODE_BLEND;
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, mode);
  } else {
    SDL_GetRenderDrawBlendMode(sdl, &before);
    SDL_SetRenderDrawBlendMode(sdl, mode);
  }
  SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  if (texture)
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  else
    SDL_SetRenderDrawBlendMode(sdl, before);
}

void EffectDraw::Additive(SDL_Renderer* sdl, SDL_Texture* atlas, const SpriteFrame& f, float x, float y, float w,
                          float h, Color color, float rotation, int flip) {
  if (f.width <= 0 || f.blank || w <= 0 || h <= 0 || color.a <= 0) return;
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_ADD);
  SDL_SetTextureColorMod(atlas, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(atlas, Byte(color.a));
  const SDL_Rect src{f.x, f.y, f.width, f.height};
  const SDL_FRect dst{x, y, w, h};
  // Unturned, the plain copy: the software renderer's turning path copies the picture aside first.
  if (rotation == 0 && flip == 0)
    SDL_RenderCopyF(sdl, atlas, &src, &dst);
  else
    SDL_RenderCopyExF(sdl, atlas, &src, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
}

}  // namespace host::sdl

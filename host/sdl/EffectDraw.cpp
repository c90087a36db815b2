#include "host/sdl/EffectDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// One source colour (straight alpha, 0..255) over an ARGB pixel. `straight` composes onto a picture
// of its own (kept in straight alpha) rather than onto the output.
inline void Put(std::uint32_t& d, int r, int g, int b, int a, bool additive, bool straight = false) {
  const int dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
  int nr, ng, nb, na;
  if (straight) {
    const int below = da * (255 - a) / 255;
    na = a + below;
    if (na == 0) return;
    nr = (r * a + dr * below) / na, ng = (g * a + dg * below) / na, nb = (b * a + db * below) / na;
  } else if (additive) {
    nr = std::min(255, dr + r * a / 255), ng = std::min(255, dg + g * a / 255), nb = std::min(255, db + b * a / 255);
    na = da;
  } else {
    const int k = 255 - a;
    nr = (r * a + dr * k) / 255, ng = (g * a + dg * k) / 255, nb = (b * a + db * k) / 255;
    na = a + da * k / 255;
  }
  d = (static_cast<std::uint32_t>(na) << 24) | (static_cast<std::uint32_t>(nr) << 16) |
      (static_cast<std::uint32_t>(ng) << 8) | static_cast<std::uint32_t>(nb);
}

// Eight 16-bit channels: two pixels.
typedef std::uint16_t U16x8 __attribute__((vector_size(16)));
typedef std::uint8_t U8x8 __attribute__((vector_size(8)));
typedef std::uint32_t U32x4 __attribute__((vector_size(16)));
typedef std::uint8_t U8x16 __attribute__((vector_size(16)));

// v / 255 rounded down in every channel, for v up to 255 * 255 + 255.
inline U16x8 Div255(U16x8 v) { return (v + 1 + (v >> 8)) >> 8; }

// Put's normal blend of two atlas texels (R, G, B, A bytes), tinted by `tint` (B, G, R, A twice),
// over two ARGB pixels: each channel c * a + d * (255 - a), and alpha a + da * (255 - a), over 255
// rounded down. A clear texel leaves its pixel as it was.
inline void BlendPair(std::uint32_t* pixels, const std::uint32_t (&texels)[2], U16x8 tint) {
  U8x8 t, d;
  std::memcpy(&t, texels, 8);
  std::memcpy(&d, pixels, 8);
  U16x8 src = __builtin_convertvector(t, U16x8);
  const U16x8 dst = __builtin_convertvector(d, U16x8);  // B, G, R, A in memory
  src = Div255(__builtin_shufflevector(src, src, 2, 1, 0, 3, 6, 5, 4, 7) * tint);
  const U16x8 a = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
  const U16x8 k = 255 - a;
  const U16x8 colour = Div255(src * a + dst * k), alpha = a + Div255(dst * k);
  const U8x8 out = __builtin_convertvector(__builtin_shufflevector(colour, alpha, 0, 1, 2, 11, 4, 5, 6, 15), U8x8);
  std::memcpy(pixels, &out, 8);
}

// BlendPair's blend over four pixels. Kept to 128-bit steps SSE2 has (R and B swapped as words,
// halves widened, lanes masked): wider vectors or free shuffles fall back to single lanes.
template <bool Added>
inline U16x8 BlendHalf(U16x8 src, U16x8 dst, U16x8 tint) {
  src = Div255(src * tint);
  const U16x8 a = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
  const U16x8 colours{0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
  if constexpr (Added) {
    // Put's additive blend: colours added, at most 255 (a sum of 256 or more has bit 8 set), alpha kept.
    U16x8 sum = dst + Div255(src * a);
    sum = (sum | (0 - (sum >> 8))) & 0xff;
    return (sum & colours) | (dst & ~colours);
  } else {
    const U16x8 k = 255 - a;
    return (Div255(src * a + dst * k) & colours) | ((a + Div255(dst * k)) & ~colours);
  }
}

template <bool Added = false>
inline void BlendQuad(std::uint32_t* pixels, const std::uint32_t (&texels)[4], U16x8 tint) {
  U32x4 t;
  std::memcpy(&t, texels, 16);
  t = (t & 0xff00ff00u) | ((t >> 16) & 0xffu) | ((t & 0xffu) << 16);
  auto widen = [](const void* from) {
    U8x8 h;
    std::memcpy(&h, from, 8);
    return __builtin_convertvector(h, U16x8);
  };
  const auto* tb = reinterpret_cast<const std::uint8_t*>(&t);
  const U16x8 lo = BlendHalf<Added>(widen(tb), widen(pixels), tint);
  const U16x8 hi = BlendHalf<Added>(widen(tb + 8), widen(pixels + 2), tint);
  const U8x16 out = __builtin_shufflevector(reinterpret_cast<U8x16>(lo), reinterpret_cast<U8x16>(hi), 0, 2, 4, 6, 8, 10,
                                            12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  std::memcpy(pixels, &out, 16);
}

// Two triangles (p, q, r) and (p, r, s) making an unturned rectangle of one colour whose texture
// runs with it, as ParticleGeometry lays them out.
bool IsRectangle(const SDL_Vertex* v, const int* i) {
  if (i[3] != i[0] || i[4] != i[2]) return false;
  const SDL_Vertex &p = v[i[0]], &q = v[i[1]], &r = v[i[2]], &s = v[i[5]];
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  return p.position.y == q.position.y && q.position.x == r.position.x && r.position.y == s.position.y &&
         s.position.x == p.position.x && p.tex_coord.y == q.tex_coord.y && q.tex_coord.x == r.tex_coord.x &&
         r.tex_coord.y == s.tex_coord.y && s.tex_coord.x == p.tex_coord.x && same(p.color, q.color) &&
         same(p.color, r.color) && same(p.color, s.color);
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
  // Each vertex worked out once: triangles share them.
  static std::vector<Corner> corners;
  corners.clear();
  for (int i = 0; i < n; ++i) {
    const Vector3 p = camera.WorldToScreenPoint(t.TransformPoint(mesh.vertices[i]));
    const Vector2 uv = i < static_cast<int>(mesh.uv.size()) ? mesh.uv[i] : Vector2{};
    const Color c = i < static_cast<int>(mesh.colors.size()) ? mesh.colors[i] : Color::white();
    corners.push_back(
        {p.x, static_cast<float>(height) - p.y, uv.x, uv.y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
  }
  auto corner = [&](int i) { return corners[static_cast<std::size_t>(i)]; };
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
  // Each vertex worked out once: quads share them.
  static std::vector<Vector2> points;
  points.clear();
  for (const Vector3& v : mesh->vertices) {
    const Vector3 p = camera.WorldToScreenPoint(t.TransformPoint(v));
    points.push_back({p.x, static_cast<float>(height) - p.y});
  }
  // Two triangles at a time: a strip's quad.
  for (std::size_t k = 0; k < count; k += 6) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::size_t j = k; j < std::min(count, k + 6); ++j) {
      const int i = mesh->indices[j];
      if (i < 0 || i >= n) {
        out.clear();
        return;
      }
      const Vector2 p = points[static_cast<std::size_t>(i)];
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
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

bool EffectDraw::Direct(SDL_Surface* target, SDL_Texture* texture) const {
  return target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target) &&
         (!texture || !book_.atlas().empty());
}

SDL_Rect EffectDraw::ClipOf(SDL_Renderer* sdl, SDL_Surface* target) {
  SDL_Rect out{0, 0, target->w, target->h};
  if (SDL_RenderIsClipEnabled(sdl)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl, &clip);
    SDL_IntersectRect(&out, &clip, &out);
  }
  return out;
}

void EffectDraw::FillAll(SDL_Surface* target, const SDL_Rect& clip, bool textured,
                         const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, BlendMode blend) {
  const int x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
  if (x0 >= x1 || y0 >= y1) return;
  const int n = static_cast<int>(vertices.size());
  for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
    const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
    if (textured && k + 5 < indices.size() &&
        std::all_of(&indices[k], &indices[k] + 6, [n](int i) { return i >= 0 && i < n; }) &&
        IsRectangle(vertices.data(), &indices[k])) {
      FillRectangle(target, vertices[a], vertices[c], blend, x0, y0, x1, y1);
      k += 3;
      continue;
    }
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    const SDL_Vertex corners[3] = {vertices[a], vertices[b], vertices[c]};
    Fill(target, corners, textured, blend, x0, y0, x1, y1);
  }
}

EffectDraw::EffectDraw(SpriteBook& book) : book_(book) {}

EffectDraw::~EffectDraw() { Reset(); }

void EffectDraw::Reset() {
  sheets_.clear();
  for (KeptMesh& k : kept_)
    if (k.picture) SDL_FreeSurface(k.picture);
  kept_.clear();
}

std::uint64_t EffectDraw::PrintOf(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                  const std::vector<int>& indices) {
  // A fingerprint of exactly what would be drawn.
  std::uint64_t print = 0xcbf29ce484222325ull ^ (texture ? 1u : 0u);
  // A word at a time: every field is a whole number of 32-bit words.
  auto mix = [&](const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
      std::uint32_t w;
      std::memcpy(&w, p + i, 4);
      print = (print ^ w) * 0x9e3779b97f4a7c15ull;
      print ^= print >> 29;
    }
  };
  for (const SDL_Vertex& v : vertices) {
    mix(&v.position, sizeof v.position);
    mix(&v.color, sizeof v.color);
    mix(&v.tex_coord, sizeof v.tex_coord);
  }
  mix(indices.data(), indices.size() * sizeof(int));
  return print;
}

bool EffectDraw::Picture(KeptMesh& k, SDL_Surface* target, SDL_Texture* texture,
                         const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, BlendMode blend) {
  if (k.picture) return true;
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const SDL_Vertex& v : vertices) {
    left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
  }
  SDL_Rect box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
  box.w = static_cast<int>(std::ceil(right)) + 1 - box.x;
  box.h = static_cast<int>(std::ceil(bottom)) + 1 - box.y;
  const SDL_Rect screen{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&box, &screen, &box)) return false;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return false;
  SDL_FillRect(picture, nullptr, 0);
  shifted_.assign(vertices.begin(), vertices.end());
  for (SDL_Vertex& v : shifted_) {
    v.position.x -= static_cast<float>(box.x);
    v.position.y -= static_cast<float>(box.y);
  }
  // Laid onto clear pixels with their own alpha, so copying the picture over blends as drawing would.
  straight_ = true;
  FillAll(picture, {0, 0, box.w, box.h}, texture != nullptr, shifted_, indices, blend);
  straight_ = false;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(picture, 1);
  k.picture = picture;
  k.x = box.x;
  k.y = box.y;
  return true;
}

bool EffectDraw::SettleMesh(SDL_Surface* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                            const std::vector<int>& indices, BlendMode blend, const std::uint64_t* given) {
  if (vertices.empty() || indices.empty() || !Direct(target, texture) || blend != BlendMode::Normal) return false;
  const std::uint64_t print = given ? *given : PrintOf(texture, vertices, indices);
  auto it = std::find_if(kept_.begin(), kept_.end(), [&](const KeptMesh& k) { return k.print == print; });
  if (it == kept_.end()) {
    if (kept_.size() >= kKeptMeshes) {
      // Never one this frame has settled: its draws would no longer agree.
      auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                     [](const KeptMesh& a, const KeptMesh& b) { return a.lastUse < b.lastUse; });
      if (oldest->settled == frame_) return false;
      if (oldest->picture) SDL_FreeSurface(oldest->picture);
      kept_.erase(oldest);
    }
    kept_.push_back({print, nullptr, 0, 0, ++uses_, frame_});
    return false;
  }
  it->lastUse = ++uses_;
  if (it->settled != frame_ && !it->picture) Picture(*it, target, texture, vertices, indices, blend);
  it->settled = frame_;
  return it->picture != nullptr;
}

void EffectDraw::DrawMesh(SDL_Renderer* sdl, SDL_Surface* target, SDL_Texture* texture,
                          const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, BlendMode blend,
                          const std::uint64_t* given) {
  if (vertices.empty() || indices.empty()) return;
  if (!Direct(target, texture) || blend != BlendMode::Normal) {
    Geometry(sdl, target, texture, vertices, indices, blend);
    return;
  }
  const std::uint64_t print = given ? *given : PrintOf(texture, vertices, indices);
  ++uses_;
  auto it = std::find_if(kept_.begin(), kept_.end(), [&](const KeptMesh& k) { return k.print == print; });
  if (settling_) {
    // Settled this frame: drawn as settled.
    if (it == kept_.end() || it->settled != frame_ || !it->picture) {
      Geometry(sdl, target, texture, vertices, indices, blend);
      return;
    }
  } else if (it == kept_.end()) {
    // Seen once: drawn as it is; a second time the same, it gets its picture.
    if (kept_.size() >= kKeptMeshes) {
      auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                     [](const KeptMesh& a, const KeptMesh& b) { return a.lastUse < b.lastUse; });
      if (oldest->picture) SDL_FreeSurface(oldest->picture);
      kept_.erase(oldest);
    }
    kept_.push_back({print, nullptr, 0, 0, uses_, 0});
    Geometry(sdl, target, texture, vertices, indices, blend);
    return;
  } else {
    it->lastUse = uses_;
    if (!Picture(*it, target, texture, vertices, indices, blend)) {
      Geometry(sdl, target, texture, vertices, indices, blend);
      return;
    }
  }
  SDL_RenderFlush(sdl);
  const SDL_Rect clip = ClipOf(sdl, target);
  SDL_SetClipRect(target, &clip);
  SDL_Rect dst{it->x, it->y, it->picture->w, it->picture->h};
  SDL_BlitSurface(it->picture, nullptr, target, &dst);
  SDL_SetClipRect(target, nullptr);
}

void EffectDraw::Geometry(SDL_Renderer* sdl, SDL_Surface* target, SDL_Texture* texture,
                          const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, BlendMode blend) {
  if (vertices.empty() || indices.empty()) return;
  if (Direct(target, texture)) {
    // What SDL has queued lands first; then only the clip's pixels are touched.
    SDL_RenderFlush(sdl);
    FillAll(target, ClipOf(sdl, target), texture != nullptr, vertices, indices, blend);
    return;
  }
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

// An unturned textured rectangle from corner p to the opposite corner r: the pixels whose centres
// it covers, each taking the texel under its centre.
void EffectDraw::FillRectangle(SDL_Surface* target, const SDL_Vertex& p, const SDL_Vertex& r, BlendMode blend, int x0,
                               int y0, int x1, int y1) {
  const SDL_Color c = p.color;
  if (c.a == 0) return;
  const float px = std::min(p.position.x, r.position.x), rx = std::max(p.position.x, r.position.x);
  const float py = std::min(p.position.y, r.position.y), ry = std::max(p.position.y, r.position.y);
  const int left = std::max(x0, static_cast<int>(std::ceil(px - 0.5f)));
  const int right = std::min(x1, static_cast<int>(std::ceil(rx - 0.5f)));
  const int top = std::max(y0, static_cast<int>(std::ceil(py - 0.5f)));
  const int bottom = std::min(y1, static_cast<int>(std::ceil(ry - 0.5f)));
  if (left >= right || top >= bottom) return;
  const int aw = book_.atlasWidth(), ah = book_.atlasHeight();
  // Texture coordinates run with the corners' order, whichever way the rectangle faces.
  const bool xFlip = p.position.x > r.position.x, yFlip = p.position.y > r.position.y;
  const float u0 = xFlip ? r.tex_coord.x : p.tex_coord.x, u1 = xFlip ? p.tex_coord.x : r.tex_coord.x;
  const float v0 = yFlip ? r.tex_coord.y : p.tex_coord.y, v1 = yFlip ? p.tex_coord.y : r.tex_coord.y;
  columns_.resize(static_cast<std::size_t>(right - left));
  for (int x = left; x < right; ++x) {
    const float t = (static_cast<float>(x) + 0.5f - px) / (rx - px);
    columns_[static_cast<std::size_t>(x - left)] =
        std::clamp(static_cast<int>((u0 + (u1 - u0) * t) * static_cast<float>(aw)), 0, aw - 1);
  }
  const std::uint8_t* atlas = book_.atlas().data();
  auto* pixels = static_cast<std::uint8_t*>(target->pixels);
  const bool additive = blend == BlendMode::Additive, straight = straight_;
  const int* columns = columns_.data();
  const int cr = c.r, cg = c.g, cb = c.b, ca = c.a;
  // Untinted and opaque, an opaque texel is simply copied.
  const bool copies = !additive && cr == 255 && cg == 255 && cb == 255 && ca == 255;
  for (int y = top; y < bottom; ++y) {
    const float t = (static_cast<float>(y) + 0.5f - py) / (ry - py);
    const int ty = std::clamp(static_cast<int>((v0 + (v1 - v0) * t) * static_cast<float>(ah)), 0, ah - 1);
    const std::uint8_t* texels = atlas + static_cast<std::size_t>(ty) * static_cast<std::size_t>(aw) * 4;
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * target->pitch) + left;
    const auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    const U16x8 tint{u16(cb), u16(cg), u16(cr), u16(ca), u16(cb), u16(cg), u16(cr), u16(ca)};
    const int n = right - left;
    int x = 0;
    if (additive && !straight) {
      for (; x + 3 < n; x += 4) {
        std::uint32_t four[4];
        for (int i = 0; i < 4; ++i) std::memcpy(&four[i], texels + static_cast<std::size_t>(columns[x + i]) * 4, 4);
        if (((four[0] | four[1] | four[2] | four[3]) >> 24) == 0) continue;
        BlendQuad<true>(row + x, four, tint);
      }
    } else if (!straight) {
      // Put's normal blend, four or two pixels at a time; the same pixels, in fewer steps.
      for (; x + 3 < n; x += 4) {
        std::uint32_t four[4];
        for (int i = 0; i < 4; ++i) std::memcpy(&four[i], texels + static_cast<std::size_t>(columns[x + i]) * 4, 4);
        if (((four[0] | four[1] | four[2] | four[3]) >> 24) == 0) continue;
        BlendQuad(row + x, four, tint);
      }
      for (; x + 1 < n; x += 2) {
        std::uint32_t two[2];  // R, G, B, A bytes each
        std::memcpy(&two[0], texels + static_cast<std::size_t>(columns[x]) * 4, 4);
        std::memcpy(&two[1], texels + static_cast<std::size_t>(columns[x + 1]) * 4, 4);
        if (((two[0] | two[1]) >> 24) == 0) continue;
        BlendPair(row + x, two, tint);
      }
      if (x < n) {
        std::uint32_t two[2] = {0, 0}, out[2] = {row[x], 0};
        std::memcpy(&two[0], texels + static_cast<std::size_t>(columns[x]) * 4, 4);
        BlendPair(out, two, tint);
        row[x] = out[0];
      }
      continue;
    }
    for (; x < n; ++x) {
      const std::uint8_t* texel = texels + static_cast<std::size_t>(columns[x]) * 4;
      const int ta = texel[3];
      if (ta == 0) continue;
      if (copies && ta == 255) {
        row[x] = 0xff000000u | std::uint32_t(texel[0]) << 16 | std::uint32_t(texel[1]) << 8 | texel[2];
        continue;
      }
      Put(row[x], cr * texel[0] / 255, cg * texel[1] / 255, cb * texel[2] / 255, ca * ta / 255, additive, straight);
    }
  }
}

// One triangle into the ARGB surface, inside [x0, x1) x [y0, y1).
void EffectDraw::Fill(SDL_Surface* target, const SDL_Vertex* v, bool textured, BlendMode blend, int x0, int y0,
                      int x1, int y1) {
  const float ax = v[0].position.x, ay = v[0].position.y;
  const float bx = v[1].position.x, by = v[1].position.y;
  const float cx = v[2].position.x, cy = v[2].position.y;
  float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  if (!(std::fabs(area) > 1e-6f)) return;
  // Both sides: a clockwise triangle is walked as its mirror.
  const float sign = area > 0 ? 1.f : -1.f;
  area *= sign;
  // Each row is walked from the triangle's own left, whatever the clip: the steps summed along it
  // then give the same pixels cut or whole.
  const int left = static_cast<int>(std::floor(std::min({ax, bx, cx})));
  const int right = static_cast<int>(std::ceil(std::max({ax, bx, cx}))) + 1;
  if (std::max(left, x0) >= std::min(right, x1)) return;
  const int top = std::max(y0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
  const int bottom = std::min(y1, static_cast<int>(std::ceil(std::max({ay, by, cy}))) + 1);
  if (top >= bottom) return;
  // Edge functions, positive inside; a pixel centre on an edge belongs to a top or left edge only,
  // so the two triangles of a quad never both draw their shared edge.
  struct Edge {
    float dx, dy, c;
    bool owns;
    float At(float x, float y) const { return dx * y - dy * x + c; }
  };
  auto edge = [&](float px, float py, float qx, float qy) {
    const float dx = (qx - px) * sign, dy = (qy - py) * sign;
    return Edge{dx, dy, -(dx * py - dy * px), dy < 0 || (dy == 0 && dx > 0)};
  };
  const Edge e0 = edge(bx, by, cx, cy), e1 = edge(cx, cy, ax, ay), e2 = edge(ax, ay, bx, by);
  const std::uint8_t* atlas = book_.atlas().data();
  const int aw = book_.atlasWidth(), ah = book_.atlasHeight();
  const float inv = 1.f / area;
  auto* pixels = static_cast<std::uint8_t*>(target->pixels);
  const bool additive = blend == BlendMode::Additive;
  // Copied out of the vertices: the pixel stores could alias them.
  const int rs[3] = {v[0].color.r, v[1].color.r, v[2].color.r}, gs[3] = {v[0].color.g, v[1].color.g, v[2].color.g};
  const int bs[3] = {v[0].color.b, v[1].color.b, v[2].color.b}, as[3] = {v[0].color.a, v[1].color.a, v[2].color.a};
  const bool flat = rs[0] == rs[1] && rs[1] == rs[2] && gs[0] == gs[1] && gs[1] == gs[2] && bs[0] == bs[1] &&
                    bs[1] == bs[2] && as[0] == as[1] && as[1] == as[2];
  const int cr = rs[0], cg = gs[0], cb = bs[0], ca = as[0];
  // Texture coordinates in texels as barycentric sums: u = u2 + (w0 (u0 - u2) + w1 (u1 - u2)) / area.
  const float fw = static_cast<float>(aw), fh = static_cast<float>(ah);
  const float u2 = v[2].tex_coord.x, t2 = v[2].tex_coord.y;
  const float du0 = v[0].tex_coord.x - u2, du1 = v[1].tex_coord.x - u2;
  const float dt0 = v[0].tex_coord.y - t2, dt1 = v[1].tex_coord.y - t2;
  const float uStep = -(e0.dy * du0 + e1.dy * du1) * inv * fw, tStep = -(e0.dy * dt0 + e1.dy * dt1) * inv * fh;
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * target->pitch);
    const float py = static_cast<float>(y) + 0.5f;
    // The row's run between the edges (each is linear along the row), a pixel wider each side;
    // the test below decides the pixels at its ends.
    float from = static_cast<float>(left), to = static_cast<float>(right);
    bool empty = false;
    for (const Edge* e : {&e0, &e1, &e2}) {
      const float at0 = e->At(0, py);  // w(x) = at0 - dy * x
      if (e->dy == 0) {
        empty = empty || at0 < 0;
      } else if (e->dy < 0) {
        from = std::max(from, at0 / e->dy - 1.f);
      } else {
        to = std::min(to, at0 / e->dy + 1.f);
      }
    }
    if (empty || from >= to) continue;
    const int first = std::max(left, static_cast<int>(std::floor(from)));
    const int last = std::min({right, static_cast<int>(std::ceil(to)) + 1, x1});
    // Along the row every edge value and texture coordinate changes by a fixed step.
    const float px0 = static_cast<float>(first) + 0.5f;
    float w0 = e0.At(px0, py), w1 = e1.At(px0, py), w2 = e2.At(px0, py);
    float u = (u2 + (w0 * du0 + w1 * du1) * inv) * fw, t = (t2 + (w0 * dt0 + w1 * dt1) * inv) * fh;
    for (int x = first; x < last; ++x, w0 -= e0.dy, w1 -= e1.dy, w2 -= e2.dy, u += uStep, t += tStep) {
      if (x < x0 || w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !e0.owns) || (w1 == 0 && !e1.owns) || (w2 == 0 && !e2.owns)) continue;
      int r = cr, g = cg, b = cb, a = ca;
      if (!flat) {
        const float l0 = w0 * inv, l1 = w1 * inv, l2 = 1.f - l0 - l1;
        auto mix = [&](const int* c) { return std::clamp(static_cast<int>(l0 * c[0] + l1 * c[1] + l2 * c[2] + 0.5f), 0, 255); };
        r = mix(rs), g = mix(gs), b = mix(bs), a = mix(as);
      }
      if (textured) {
        const int tx = std::clamp(static_cast<int>(u), 0, aw - 1);
        const int ty = std::clamp(static_cast<int>(t), 0, ah - 1);
        const std::uint8_t* texel = atlas + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(aw) + tx) * 4;
        if (texel[3] == 0) continue;
        r = r * texel[0] / 255, g = g * texel[1] / 255, b = b * texel[2] / 255, a = a * texel[3] / 255;
      }
      if (a == 0) continue;
      Put(row[x], r, g, b, a, additive, straight_);
    }
  }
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

#include "host/sdl/RendererImpl.h"

#include "host/core/Log.h"
#include "host/sdl/BmpWriter.h"
#include "host/sdl/JpegWriter.h"

namespace host::sdl {

using namespace render;

void Renderer::Impl::Geometry() {
  if (vertices.empty() || indices.empty()) return;
  if (recording) {
    Call& c = Record(Call::Kind::Triangles);
    c.vertices = vertices;
    c.indices = indices;
    EndRecord(c);
    return;
  }
  if (probing) {
    for (const SDL_Vertex& v : vertices) {
      Mix(v.position.x);
      Mix(v.position.y);
      Mix(std::uint64_t(std::bit_cast<std::uint32_t>(v.color)));
    }
    for (int i : indices) Mix(std::uint64_t(i));
    return;
  }
  Touched();
  SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

SDL_Vertex Renderer::Impl::Vertex(Vector2 p, Color c) const {
  return {{p.x, static_cast<float>(height) - p.y}, host::sdl::ToSdl(c), {0, 0}};
}

void Renderer::Impl::Polyline(const std::vector<Vector2>& pts, float w0, float w1, Color c0, Color c1) {
  vertices.clear();
  indices.clear();
  PolylineInto(pts, w0, w1, c0, c1, vertices, indices, 0);
  Geometry();
}

void Renderer::Impl::PolylineInto(const std::vector<Vector2>& pts, float w0, float w1, Color c0, Color c1,
                                  std::vector<SDL_Vertex>& out, std::vector<int>& outIndices, int first) const {
  const std::size_t n = pts.size();
  if (n < 2) return;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vector2 a = pts[i], b = pts[i + 1];
    const Vector2 d = b - a;
    const float len = d.magnitude();
    if (len < 1e-4f) continue;
    const float ta = float(i) / float(n - 1), tb = float(i + 1) / float(n - 1);
    const Vector2 nrm{-d.y / len, d.x / len};
    const float ha = Mathf::LerpUnclamped(w0, w1, ta) * 0.5f, hb = Mathf::LerpUnclamped(w0, w1, tb) * 0.5f;
    const Color ca = Color::Lerp(c0, c1, ta), cb = Color::Lerp(c0, c1, tb);
    const int base = static_cast<int>(out.size()) - first;
    out.push_back(Vertex(a + nrm * ha, ca));
    out.push_back(Vertex(a - nrm * ha, ca));
    out.push_back(Vertex(b + nrm * hb, cb));
    out.push_back(Vertex(b - nrm * hb, cb));
    for (int k : {0, 1, 2, 1, 3, 2}) outIndices.push_back(base + k);
  }
}

Renderer::Impl::CachedText* Renderer::Impl::Text(std::string_view utf8, const TextStyle& s) {
  // Every label line is looked up on every frame: the key is packed into one kept buffer, the
  // text's length first so that no text and font can read as another pair.
  static std::string key;
  auto put = [](std::uint32_t v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  key.clear();
  put(std::uint32_t(utf8.size()));
  key.append(utf8);
  key.append(s.font);
  put(std::uint32_t(s.size));
  put(std::uint32_t(s.outline));
  for (Color c : {s.color, s.outlineColor})
    put(std::uint32_t(Byte(c.r)) << 24 | std::uint32_t(Byte(c.g)) << 16 | std::uint32_t(Byte(c.b)) << 8 | Byte(c.a));
  if (auto it = texts.find(key); it != texts.end()) return &it->second;
  if (texts.size() >= kTextCacheLimit) {
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
    texts.clear();
    ++textGeneration;
  }
  const TextImage img = fonts.Render(utf8, s);
  CachedText cached;
  if (img.width > 0 && img.height > 0) {
    cached.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (cached.texture) {
      SDL_UpdateTexture(cached.texture, nullptr, ToArgb(img.rgba).data(), img.width * 4);
      SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    }
    cached.width = img.width;
    cached.height = img.height;
  }
  return &texts.emplace(key, cached).first->second;
}

void Renderer::DrawSprite(std::string_view name, Rect rect, const SpriteStyle& style) {
  DrawSprite(impl_->book.Find(name), name, rect, style);
}

void Renderer::DrawSprite(const SpriteFrame& f, std::string_view name, Rect rect, const SpriteStyle& style) {
  if (!impl_->recording) impl_->Touched();
  impl_->Blit(f, rect, style, style.borderScale);
  if (f.name == SpriteBook::kPlaceholder && name != f.name) LabelPlaceholder(name, rect);
}

void Renderer::DrawSpriteFan(std::string_view name, const Vector2 (&quad)[4], const std::vector<Vector2>& fan,
                             const SpriteStyle& style) {
  Impl& m = *impl_;
  if (fan.size() < 3 || style.color.a <= 0) return;
  const SpriteFrame& f = m.book.Find(name);
  if (m.recording) {
    Call& c = m.Record(Call::Kind::Fan);
    c.frame = &f;
    std::copy(std::begin(quad), std::end(quad), c.quad);
    c.fan = fan;
    c.style = style;
    m.EndRecord(c);
    return;
  }
  if (m.probing) {
    m.Mix(&f);
    for (const Vector2& q : quad) m.Mix(Rect{q.x, q.y, 0, 0});
    for (const Vector2& p : fan) m.Mix(Rect{p.x, p.y, 0, 0});
    m.Mix(style);
    return;
  }
  m.Touched();
  m.Fan(f, quad, fan, style);
}

void Renderer::Impl::Fan(const SpriteFrame& f, const Vector2 (&quad)[4], const std::vector<Vector2>& fan,
                         const SpriteStyle& style) {
  const float aw = float(book.atlasWidth()), ah = float(book.atlasHeight());
  const SDL_Color c = host::sdl::ToSdl(style.color);
  vertices.clear();
  indices.clear();
  for (const Vector2& p : fan) {
    const Vector2 at = quad[0] + (quad[3] - quad[0]) * p.x + (quad[1] - quad[0]) * p.y;
    const float u = style.flipX ? 1.f - p.x : p.x, v = style.flipY ? p.y : 1.f - p.y;  // atlas rows run down
    vertices.push_back({{at.x, float(height) - at.y},
                        c,
                        {(float(f.x) + u * float(f.width)) / aw, (float(f.y) + v * float(f.height)) / ah}});
  }
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
    for (int k : {0, i, i + 1}) indices.push_back(k);
  NotExact();  // a quad of it may become a scaled copy
  SDL_RenderGeometry(sdl, atlas, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void Renderer::SetClip(Rect rect) {
  Impl& m = *impl_;
  const int x0 = int(std::lround(rect.x)), x1 = int(std::lround(rect.x + rect.width));
  const int y0 = int(std::lround(rect.y)), y1 = int(std::lround(rect.y + rect.height));
  // SDL takes an empty rectangle as no clip at all; one pixel off screen clips everything away.
  const SDL_Rect clip = x1 > x0 && y1 > y0 ? SDL_Rect{x0, m.height - y1, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  if (m.recording) {
    m.recordClipped = true;
    m.recordClip = clip;
    return;
  }
  if (m.probing) {
    m.Mix(std::uint64_t(std::uint32_t(clip.x)) << 32 | std::uint32_t(clip.y));
    m.Mix(std::uint64_t(std::uint32_t(clip.w)) << 32 | std::uint32_t(clip.h));
    return;
  }
  SDL_RenderSetClipRect(m.sdl, &clip);
}

void Renderer::ClearClip() {
  if (impl_->recording)
    impl_->recordClipped = false;
  else if (impl_->probing)
    impl_->Mix(std::uint64_t(0xc1));
  else
    SDL_RenderSetClipRect(impl_->sdl, nullptr);
}

void Renderer::LabelPlaceholder(std::string_view name, Rect rect) {
  // The missing name over the checks, so whoever sees it knows what to add to the book.
  TextStyle style{"Font/Body", std::clamp(static_cast<int>(rect.height / 6), 8, 24)};
  style.outline = 1;
  style.outlineColor = Color::black();
  DrawText(name, rect, style);
}

void Renderer::DrawText(std::string_view utf8, Rect rect, const TextStyle& style) {
  Impl& m = *impl_;
  if (m.recording) {
    Call& c = m.Record(Call::Kind::Text);
    c.text.assign(utf8);
    c.rect = rect;
    c.textStyle = style;
    m.EndRecord(c);
    return;
  }
  if (m.probing) {
    m.Mix(utf8);
    m.Mix(rect);
    m.Mix(std::string_view(style.font));
    m.Mix(std::uint64_t(std::uint32_t(style.size)) << 32 | std::uint32_t(style.outline));
    m.Mix(style.color);
    m.Mix(style.outlineColor);
    m.Mix(std::uint64_t(style.align));
    m.Mix(style.rotation);
    return;
  }
  m.Touched();
  if (Impl::CachedText* t = m.Text(utf8, style)) m.TextAt(*t, rect, style);
}

SDL_FRect Renderer::Impl::TextBox(const CachedText& t, Rect rect, const TextStyle& style) const {
  float x = rect.x;
  if (style.align == TextAlign::Center) x = rect.x + (rect.width - float(t.width)) * 0.5f;
  if (style.align == TextAlign::Right) x = rect.x + rect.width - float(t.width);
  const float y = rect.y + (rect.height - float(t.height)) * 0.5f;
  return ToSdl({std::round(x), std::round(y), float(t.width), float(t.height)});
}

void Renderer::Impl::TextAt(const CachedText& t, Rect rect, const TextStyle& style) {
  if (!t.texture) return;
  const SDL_FRect dst = TextBox(t, rect, style);
  if (style.rotation == 0) {
    SDL_RenderCopyF(sdl, t.texture, nullptr, &dst);
    return;
  }
  NotExact();
  // About the rectangle's centre, so each glyph of a bent label turns in its own box.
  const SDL_FPoint centre{rect.x + rect.width * 0.5f - dst.x, float(height) - rect.y - rect.height * 0.5f - dst.y};
  SDL_RenderCopyExF(sdl, t.texture, nullptr, &dst, -style.rotation, &centre, SDL_FLIP_NONE);
}

Vector2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style) {
  Impl::CachedText* t = impl_->Text(utf8, style);
  return t ? Vector2{float(t->width), float(t->height)} : Vector2{};
}

std::vector<GlyphBox> Renderer::LayoutGlyphs(std::string_view utf8, const TextStyle& style) {
  std::vector<GlyphBox> glyphs;
  impl_->fonts.Render(utf8, style, &glyphs);
  return glyphs;
}

void Renderer::DrawTriangles(const std::vector<ScreenVertex>& vertices, const std::vector<int>& indices) {
  Impl& m = *impl_;
  const int n = static_cast<int>(vertices.size());
  if (indices.size() % 3 != 0 || std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) {
    Log::Warning("Renderer: triangles with indices outside their vertices");
    return;
  }
  m.vertices.clear();
  for (const ScreenVertex& v : vertices) m.vertices.push_back(m.Vertex(v.position, v.color));
  m.indices = indices;
  m.Geometry();
}

void Renderer::DrawLine(const std::vector<Vector2>& points, float width, Color from, Color to) {
  impl_->Polyline(points, width, width, from, to);
}

Color Renderer::PixelAt(int x, int y) {
  Impl& m = *impl_;
  std::uint8_t px[4] = {};
  const SDL_Rect r{x, m.height - 1 - y, 1, 1};
  if (SDL_RenderReadPixels(m.sdl, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Color::clear();
  return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
}

std::vector<std::uint8_t> Renderer::ReadRgb() {
  Impl& m = *impl_;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(m.width) * m.height * 3);
  if (SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), m.width * 3) != 0) {
    Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
    return {};
  }
  return rgb;
}

bool Renderer::SaveJpeg(const std::filesystem::path& file, int quality) {
  const std::vector<std::uint8_t> rgb = ReadRgb();
  if (rgb.empty()) return false;
  return JpegWriter::Write(file, rgb, impl_->width, impl_->height, quality);
}

bool Renderer::SaveBmp(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> rgb = ReadRgb();
  return !rgb.empty() && BmpWriter::Write(file, rgb, impl_->width, impl_->height);
}

}  // namespace host::sdl

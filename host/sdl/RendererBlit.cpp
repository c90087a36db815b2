#include "host/sdl/RendererImpl.h"

namespace host::sdl {

using namespace render;

Renderer::Impl::CachedSlice* Renderer::Impl::Slice(const SpriteFrame& f, const SliceKey& key) {
  const int w = key[2], h = key[3];
  if (auto it = slices.find(key); it != slices.end()) {
    if (it->second.texture || it->second.surface) return &it->second;
    // Counted once a frame, so a sprite drawn in two boxes of a partial frame is kept no sooner.
    if (it->second.frame != drawnFrames) it->second.requests++, it->second.frame = drawnFrames;
    if (it->second.requests < kSliceCacheAfter) return nullptr;
  } else {
    if (slices.size() >= kSliceCacheLimit) DropSlices();
    slices[key].requests = 1;
    slices[key].frame = drawnFrames;
    return nullptr;
  }
  if (slicePixels + std::size_t(w) * std::size_t(h) > kSliceCachePixels) {
    DropSlices();
    return nullptr;
  }
  CachedSlice& c = slices[key];
  const int dxs[4] = {0, key[4], w - key[6], w}, dys[4] = {0, key[7], h - key[5], h};
  const int sxs[4] = {0, f.borderLeft, f.width - f.borderRight, f.width};
  const int sys[4] = {0, f.borderTop, f.height - f.borderBottom, f.height};
  // Per column (and row): the two source texels and the weight of the second.
  struct Tap {
    int a, b;
    float t;
  };
  auto taps = [](const int(&d)[4], const int(&src)[4], int n) {
    std::vector<Tap> out(static_cast<std::size_t>(n));
    for (int k = 0; k < 3; ++k) {
      const int len = d[k + 1] - d[k], slen = src[k + 1] - src[k];
      for (int i = 0; i < len; ++i) {
        if (slen <= 0) {
          out[std::size_t(d[k] + i)] = {std::max(src[k] - 1, 0), std::max(src[k] - 1, 0), 0};
          continue;
        }
        const float u = std::clamp((float(i) + 0.5f) * float(slen) / float(len) - 0.5f, 0.f, float(slen - 1));
        const int a = int(u);
        out[std::size_t(d[k] + i)] = {src[k] + a, src[k] + std::min(a + 1, slen - 1), u - float(a)};
      }
    }
    return out;
  };
  const std::vector<Tap> cols = taps(dxs, sxs, w), rows = taps(dys, sys, h);
  const std::vector<std::uint8_t>& atlasPixels = book.atlas();
  const int stride = book.atlasWidth() * 4;
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
  bool opaqueMiddle = dxs[2] > dxs[1] && dys[2] > dys[1];
  for (int y = 0; y < h; ++y) {
    const Tap ty = rows[std::size_t(y)];
    const std::uint8_t* r0 = &atlasPixels[std::size_t((f.y + ty.a) * stride)];
    const std::uint8_t* r1 = &atlasPixels[std::size_t((f.y + ty.b) * stride)];
    for (int x = 0; x < w; ++x) {
      const Tap tx = cols[std::size_t(x)];
      const std::size_t a = std::size_t((f.x + tx.a) * 4), b = std::size_t((f.x + tx.b) * 4);
      std::uint32_t px = 0;
      for (int ch = 0; ch < 4; ++ch) {
        const float top = float(r0[a + ch]) + (float(r0[b + ch]) - float(r0[a + ch])) * tx.t;
        const float bottom = float(r1[a + ch]) + (float(r1[b + ch]) - float(r1[a + ch])) * tx.t;
        const std::uint32_t v = std::uint32_t(std::lround(top + (bottom - top) * ty.t));
        px |= ch == 3 ? v << 24 : v << (16 - 8 * ch);
      }
      argb[std::size_t(y) * w + x] = px;
      if ((px >> 24) != 255 && x >= dxs[1] && x < dxs[2] && y >= dys[1] && y < dys[2]) opaqueMiddle = false;
    }
  }
  if (target) {
    // Offscreen it is blitted as the software renderer blits a texture, tinted ones by TintedBlit.
    c.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!c.surface) return nullptr;
    for (int y = 0; y < h; ++y)
      std::copy_n(&argb[std::size_t(y) * w], w,
                  reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(c.surface->pixels) + y * c.surface->pitch));
  } else {
    c.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!c.texture) return nullptr;
    SDL_UpdateTexture(c.texture, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  }
  slicePixels += std::size_t(w) * std::size_t(h);
  if (opaqueMiddle) c.opaque = {dxs[1], dys[1], dxs[2] - dxs[1], dys[2] - dys[1]};
  return &c;
}

void Renderer::Impl::CopySlice(CachedSlice& c, int x, int y, int w, int h, SDL_Color colour) {
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  const bool plain = same(colour, {255, 255, 255, 255});
  if (c.surface && !plain) {
    if (c.tinted && !same(c.tint, colour)) c.tinted.reset();
    // A second tint in a row the same as the first (a bar, not a tween): tinted once from now on.
    if (!c.tinted && same(c.tint, colour)) c.tinted.reset(TintedBlit::Tint(c.surface.get(), colour));
    c.tint = colour;
  }
  // One piece of the slice: blended, or (the opaque middle at full alpha) copied.
  auto copy = [&](const SDL_Rect& part, bool blend) {
    const SDL_Rect dst{x + part.x, y + part.y, part.w, part.h};
    if (c.surface) {
      BlitPart(c.surface.get(), &part, dst, colour, blend, plain ? nullptr : c.tinted.get());
      return;
    }
    SDL_SetTextureBlendMode(c.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(c.texture, colour.a);
    SDL_RenderCopy(sdl, c.texture, &part, &dst);
  };
  const SDL_Rect& o = c.opaque;
  if (colour.a < 255 || o.w <= 0 || o.h <= 0) {
    copy({0, 0, w, h}, true);
    return;
  }
  copy(o, false);
  const SDL_Rect bands[4] = {
      {0, 0, w, o.y}, {0, o.y + o.h, w, h - o.y - o.h}, {0, o.y, o.x, o.h}, {o.x + o.w, o.y, w - o.x - o.w, o.h}};
  for (const SDL_Rect& b : bands)
    if (b.w > 0 && b.h > 0) copy(b, true);
}

Rect Renderer::Impl::Snap(const SpriteFrame& f, Rect rect) {
  if (f.sliced() || std::fabs(rect.width - float(f.width)) >= 1.5f || std::fabs(rect.height - float(f.height)) >= 1.5f)
    return rect;
  return {std::round(rect.x + (rect.width - float(f.width)) * 0.5f),
          std::round(rect.y + (rect.height - float(f.height)) * 0.5f), float(f.width), float(f.height)};
}

bool Renderer::Impl::BlitDirect(const SpriteFrame& f, int x, int y) {
  if (!target || f.coverWidth <= 0) return false;
  SDL_Surface*& run = runs[&f];
  if (!run) {
    run = SDL_CreateRGBSurfaceWithFormat(0, f.coverWidth, f.coverHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!run) return false;
    const std::vector<std::uint8_t>& px = book.atlas();
    for (int row = 0; row < f.coverHeight; ++row) {
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(run->pixels) + row * run->pitch);
      const std::uint8_t* in =
          &px[(static_cast<std::size_t>(f.y + f.coverY + row) * book.atlasWidth() + f.x + f.coverX) * 4];
      for (int col = 0; col < f.coverWidth; ++col, in += 4)
        out[col] = (std::uint32_t(in[3]) << 24) | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
    }
    SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(run, 1);
  }
  SDL_RenderFlush(sdl);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl, &clip);
  SDL_SetClipRect(target, SDL_RenderIsClipEnabled(sdl) ? &clip : nullptr);
  SDL_Rect dst{x + f.coverX, y + f.coverY, f.coverWidth, f.coverHeight};
  const bool drawn = SDL_BlitSurface(run, nullptr, target, &dst) == 0;
  SDL_SetClipRect(target, nullptr);
  return drawn;
}

bool Renderer::Impl::FillUniform(const SpriteFrame& f, const SDL_FRect& dst, SDL_Color colour) {
  if (!f.uniform || !target) return false;
  SDL_RenderFlush(sdl);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(sdl);
  // The software renderer truncates the copy's rectangle to whole pixels.
  const SDL_Rect covered{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  const std::uint8_t* px = &book.atlas()[(std::size_t(f.y) * std::size_t(book.atlasWidth()) + std::size_t(f.x)) * 4];
  const std::uint32_t argb = std::uint32_t(px[3]) << 24 | std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2];
  const std::uint32_t mod = std::uint32_t(colour.r) << 24 | std::uint32_t(colour.g) << 16 |
                            std::uint32_t(colour.b) << 8 | colour.a;
  return uniformFill.Fill(target, covered, clipped ? &clip : nullptr, argb, mod);
}

SDL_Surface* Renderer::Impl::StretchFrame(const SpriteFrame& f, int w, int h) {
  std::vector<std::uint32_t> argb(std::size_t(f.width) * std::size_t(f.height));
  const std::vector<std::uint8_t>& px = book.atlas();
  for (int row = 0; row < f.height; ++row)
    for (int col = 0; col < f.width; ++col) {
      const std::uint8_t* in = &px[(std::size_t(f.y + row) * std::size_t(book.atlasWidth()) + std::size_t(f.x + col)) * 4];
      argb[std::size_t(row * f.width + col)] =
          std::uint32_t(in[3]) << 24 | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
    }
  return TurnedCache::Stretch(argb.data(), f.width, f.height, w, h);
}

bool Renderer::Impl::BlitPart(SDL_Surface* picture, const SDL_Rect* part, SDL_Rect at, SDL_Color colour, bool blend,
                              SDL_Surface* tinted) {
  SDL_RenderFlush(sdl);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl, &clip);
  SDL_SetClipRect(target, SDL_RenderIsClipEnabled(sdl) ? &clip : nullptr);
  const bool plain = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
  bool drawn = tinted  ? TintedBlit::DrawTinted(tinted, part, target, at, blend)
               : plain ? TintedBlit::DrawPlain(picture, part, target, at, blend)
                       : TintedBlit::Draw(picture, part, target, at, colour, blend);
  if (!drawn) {
    SDL_SetSurfaceBlendMode(picture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(picture, colour.r, colour.g, colour.b);
    SDL_SetSurfaceAlphaMod(picture, colour.a);
    drawn = SDL_BlitSurface(picture, part, target, &at) == 0;
  }
  SDL_SetClipRect(target, nullptr);
  return drawn;
}

bool Renderer::Impl::BlitCover(SDL_Surface* picture, SDL_Rect at, SDL_Color colour) {
  const SDL_Rect cover = picture->clip_rect;
  if (cover.w <= 0 || cover.h <= 0) return true;
  return BlitPart(picture, &cover, {at.x + cover.x, at.y + cover.y, cover.w, cover.h}, colour, true);
}

bool Renderer::Impl::CopyStretched(const SpriteFrame& f, const SDL_FRect& dst, SDL_Color colour) {
  if (!target) return false;
  SDL_Rect covered{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (covered.w <= 0 || covered.h <= 0) return false;
  const std::size_t pixels = std::size_t(covered.w) * std::size_t(covered.h);
  const auto key = std::make_tuple(&f, covered.w, covered.h);
  if (!stretched.count(key)) {
    if (pixels > kSliceCachePixels / 4) return false;
    if (stretchedPixels + pixels > kSliceCachePixels / 2 || stretched.size() >= 64) DropStretched();
  }
  SDL_Surface*& picture = stretched[key];
  if (!picture) {
    picture = StretchFrame(f, covered.w, covered.h);
    if (!picture) {
      stretched.erase(key);
      return false;
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    TurnedCache::MarkCover(picture);
    stretchedPixels += pixels;
  }
  return BlitCover(picture, covered, colour);
}

bool Renderer::Impl::CopyTurned(const SpriteFrame& f, const SDL_FRect& dst, double angle, int flip, SDL_Color colour) {
  SDL_Rect at;
  if (!target || !TurnedCache::Place(dst, angle, flip, at)) return false;
  SDL_Surface* picture = turned.Find(&f, dst, angle, flip, [&](int w, int h) { return StretchFrame(f, w, h); });
  return picture && BlitCover(picture, at, colour);
}

bool Renderer::Impl::DrawTurned(const SpriteFrame& f, const SDL_FRect& dst, double angle, int flip, SDL_Color colour,
                                bool additive) {
  if (!target) return false;
  SDL_RenderFlush(sdl);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl, &clip);
  const std::uint8_t* px = &book.atlas()[(std::size_t(f.y) * std::size_t(book.atlasWidth()) + std::size_t(f.x)) * 4];
  return TurnedBlit::Draw(px, book.atlasWidth() * 4, f.width, f.height, dst, angle, flip, colour, target,
                          SDL_RenderIsClipEnabled(sdl) ? &clip : nullptr, additive);
}

void Renderer::Impl::CopyUnscaled(const SpriteFrame& f, int x, int y, SDL_Color colour) {
  const Uint8 alpha = colour.a;
  if (alpha == 255 && colour.r == 255 && colour.g == 255 && colour.b == 255 && BlitDirect(f, x, y)) return;
  auto copy = [&](int fx, int fy, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const SDL_Rect src{f.x + fx, f.y + fy, w, h}, dst{x + fx, y + fy, w, h};
    SDL_RenderCopy(sdl, atlas, &src, &dst);
  };
  const int cx = f.coverX, cy = f.coverY, cw = f.coverWidth, ch = f.coverHeight;
  if (alpha < 255 || f.solidWidth <= 0) {
    copy(cx, cy, cw, ch);
    return;
  }
  const int sx = f.solidX, sy = f.solidY, sw = f.solidWidth, sh = f.solidHeight;
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
  copy(sx, sy, sw, sh);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  copy(cx, cy, cw, sy - cy);
  copy(cx, sy + sh, cw, cy + ch - sy - sh);
  copy(cx, sy, sx - cx, sh);
  copy(sx + sw, sy, cx + cw - sx - sw, sh);
}

bool Renderer::Impl::Direct(const SpriteFrame& f, Rect rect, const SpriteStyle& style) {
  const SDL_Color c = host::sdl::ToSdl(style.color);
  return !f.sliced() && f.coverWidth > 0 && style.rotation == 0 && !style.flipX && !style.flipY &&
         style.blend == BlendMode::Normal && rect.width == float(f.width) && rect.height == float(f.height) &&
         rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) && c.r == 255 && c.g == 255 && c.b == 255 &&
         c.a == 255;
}

void Renderer::Impl::Blit(const SpriteFrame& f, Rect rect, const SpriteStyle& style, float borderScale) {
  if (f.width <= 0 || f.blank || rect.width <= 0 || rect.height <= 0) return;
  if (recording) {
    Call& c = Record(Call::Kind::Sprite);
    c.frame = &f;
    c.rect = rect;
    c.style = style;
    c.borderScale = borderScale;
    EndRecord(c);
    return;
  }
  const SDL_Color c = host::sdl::ToSdl(style.color);
  if (probing) {
    SDL_Rect at;
    const WholeCopy whole = c.a == 0 ? WholeCopy::None : WholeCopyOf(f, Snap(f, rect), style, at);
    Mix(&f);
    // Two frames that put the same pixels here print the same, whatever their floats: a pulse
    // that moves no whole pixel is neither drawn nor presented.
    if (whole != WholeCopy::None) {
      Mix(std::uint64_t(whole) << 32 | std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | std::uint64_t(c.b) << 8 | c.a);
      Mix(std::uint64_t(std::uint32_t(at.x)) << 32 | std::uint32_t(at.y));
      Mix(std::uint64_t(std::uint32_t(at.w)) << 32 | std::uint32_t(at.h));
      return;
    }
    Mix(rect);
    Mix(style);
    Mix(borderScale);
    return;
  }
  if (c.a == 0) return;
  SDL_SetTextureColorMod(atlas, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(atlas, c.a);
  const int flip = (style.flipX ? SDL_FLIP_HORIZONTAL : 0) | (style.flipY ? SDL_FLIP_VERTICAL : 0);
  rect = Snap(f, rect);
  const SDL_FRect dst = ToSdl(rect);
  if (style.blend == BlendMode::Additive) {
    if (DrawTurned(f, dst, -double(style.rotation), flip, c, true)) return;
    NotExact();
    EffectDraw::Additive(sdl, atlas, f, dst.x, dst.y, dst.w, dst.h, style.color, style.rotation, flip);
    return;
  }
  if (!f.sliced()) {
    const SDL_Rect src{f.x, f.y, f.width, f.height};
    if (style.rotation != 0 || flip != 0) {
      if (CopyTurned(f, dst, -double(style.rotation), flip, c) || DrawTurned(f, dst, -double(style.rotation), flip, c))
        return;
      NotExact();
      SDL_RenderCopyExF(sdl, atlas, &src, &dst, -style.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
    // The plain copy: the software renderer's turning path first copies the picture aside.
    if (rect.width == float(f.width) && rect.height == float(f.height) && dst.x == std::floor(dst.x) &&
        dst.y == std::floor(dst.y)) {
      CopyUnscaled(f, int(dst.x), int(dst.y), c);
      return;
    }
    if (FillUniform(f, dst, c) || CopyStretched(f, dst, c)) return;
    NotExact();
    SDL_RenderCopyF(sdl, atlas, &src, &dst);
    return;
  }
  // Nine pieces: corners keep their size (scaled by borderScale), edges and centre stretch.
  SliceKey key;
  if (style.rotation == 0 && flip == 0 && SliceKeyFor(f, dst, borderScale, key))
    if (CachedSlice* cached = Slice(f, key)) {
      CopySlice(*cached, int(std::lround(dst.x)), int(std::lround(dst.y)), key[2], key[3], c);
      return;
    }
  NotExact();
  const float sx[4] = {0, float(f.borderLeft), float(f.width - f.borderRight), float(f.width)};
  const float sy[4] = {0, float(f.borderTop), float(f.height - f.borderBottom), float(f.height)};
  float bx = borderScale, by = borderScale;
  if ((f.borderLeft + f.borderRight) * bx > dst.w) bx = dst.w / float(f.borderLeft + f.borderRight);
  if ((f.borderTop + f.borderBottom) * by > dst.h) by = dst.h / float(f.borderTop + f.borderBottom);
  float dx[4] = {0, f.borderLeft * bx, dst.w - f.borderRight * bx, dst.w};
  float dy[4] = {0, f.borderTop * by, dst.h - f.borderBottom * by, dst.h};
  // Unturned pieces meet on whole pixels: each piece is rounded on its own when drawn, and
  // fractional edges would leave a seam of background between them.
  if (style.rotation == 0)
    for (int k = 0; k < 4; ++k) {
      dx[k] = std::round(dst.x + dx[k]) - dst.x;
      dy[k] = std::round(dst.y + dy[k]) - dst.y;
    }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect src{f.x + int(sx[i]), f.y + int(sy[j]), int(sx[i + 1] - sx[i]), int(sy[j + 1] - sy[j])};
      if (src.w <= 0 || src.h <= 0) continue;
      // A flipped sprite puts each (flipped) piece in the mirrored column or row.
      const float x0 = style.flipX ? dst.w - dx[i + 1] : dx[i];
      const float y0 = style.flipY ? dst.h - dy[j + 1] : dy[j];
      const SDL_FRect piece{dst.x + x0, dst.y + y0, dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      const SDL_FPoint centre{dst.w * 0.5f - x0, dst.h * 0.5f - y0};
      SDL_RenderCopyExF(sdl, atlas, &src, &piece, -style.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
    }
}

Renderer::Impl::WholeCopy Renderer::Impl::WholeCopyOf(const SpriteFrame& f, Rect snapped, const SpriteStyle& style,
                                                      SDL_Rect& at) const {
  if (!target || f.sliced() || f.width <= 0 || f.blank || style.rotation != 0 || style.flipX || style.flipY ||
      style.blend != BlendMode::Normal)
    return WholeCopy::None;
  const SDL_FRect dst = ToSdl(snapped);
  if (snapped.width == float(f.width) && snapped.height == float(f.height) && dst.x == std::floor(dst.x) &&
      dst.y == std::floor(dst.y)) {
    at = {int(dst.x), int(dst.y), f.width, f.height};
    return WholeCopy::Unscaled;
  }
  // The software renderer truncates the copy's rectangle to whole pixels; CopyStretched keeps it.
  at = {int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  // Past CopyStretched's bound SDL's copy may take it, from the floats.
  if (at.w <= 0 || at.h <= 0 || std::size_t(at.w) * std::size_t(at.h) > kSliceCachePixels / 4) return WholeCopy::None;
  return f.uniform ? WholeCopy::Uniform : WholeCopy::Stretched;
}

void Renderer::Impl::MarkWholeCopy(SpriteDraw& d) const {
  d.whole = 0;
  if (!d.frame || d.call >= 0 || d.printed || !d.keepable) return;
  const SDL_Color c = host::sdl::ToSdl(d.style.color);
  if (c.a == 0) return;
  d.whole = std::uint8_t(WholeCopyOf(*d.frame, Snap(*d.frame, d.rect), d.style, d.wholeAt));
  d.wholeColour = std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
}

void Renderer::Impl::MarkWholeCopies(Frame& f) const {
  const std::vector<SpriteDraw>& last = lastFrame.draws;
  const std::uint8_t printedFor = PrintedFor();
  for (std::size_t i = 0; i < f.draws.size(); ++i) {
    SpriteDraw& d = f.draws[i];
    // Worked out with its draw, for this output.
    if (d.printedFor == printedFor) continue;
    // Most draws are the last frame's in the same place, to the bit: their copy is as it was.
    if (i < last.size() && d.frame && d.call < 0 && !d.printed && d.keepable) {
      const SpriteDraw& l = last[i];
      if (l.frame == d.frame && l.call < 0 && !l.printed && l.keepable && l.rect.x == d.rect.x &&
          l.rect.y == d.rect.y && l.rect.width == d.rect.width && l.rect.height == d.rect.height &&
          SameStyle(l.style, d.style)) {
        d.whole = l.whole;
        d.wholeColour = l.wholeColour;
        d.wholeAt = l.wholeAt;
        continue;
      }
    }
    MarkWholeCopy(d);
  }
}

bool Renderer::Impl::SliceKeyFor(const SpriteFrame& f, const SDL_FRect& dst, float borderScale, SliceKey& key) {
  const int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
  const int w = int(std::lround(dst.x + dst.w)) - x0, h = int(std::lround(dst.y + dst.h)) - y0;
  float kx = borderScale, ky = borderScale;
  if ((f.borderLeft + f.borderRight) * kx > float(w)) kx = float(w) / float(f.borderLeft + f.borderRight);
  if ((f.borderTop + f.borderBottom) * ky > float(h)) ky = float(h) / float(f.borderTop + f.borderBottom);
  key = {f.x,
         f.y,
         w,
         h,
         int(std::lround(f.borderLeft * kx)),
         int(std::lround(f.borderBottom * ky)),
         int(std::lround(f.borderRight * kx)),
         int(std::lround(f.borderTop * ky))};
  return w > 0 && h > 0 && key[4] + key[6] <= w && key[5] + key[7] <= h;
}

bool Renderer::Impl::ClipExact(const SpriteFrame& f, Rect rect, const SpriteStyle& style, float borderScale) {
  if (f.width <= 0 || f.blank || rect.width <= 0 || rect.height <= 0) return true;
  if (host::sdl::ToSdl(style.color).a == 0) return true;
  if (style.blend == BlendMode::Additive) return target != nullptr;
  rect = Snap(f, rect);
  const SDL_FRect dst = ToSdl(rect);
  // Quarter turns from the cache, any other by TurnedBlit: both the same cut as whole.
  if (style.rotation != 0 || style.flipX || style.flipY) return !f.sliced() && target;
  if (!f.sliced())
    return (rect.width == float(f.width) && rect.height == float(f.height) && dst.x == std::floor(dst.x) &&
            dst.y == std::floor(dst.y)) ||
           (target && int(dst.w) > 0 && int(dst.h) > 0);
  // Asked here, so the draw later in the frame finds the slice as the list saw it.
  SliceKey key;
  return SliceKeyFor(f, dst, borderScale, key) && Slice(f, key);
}

void Renderer::Impl::DrawPrepared(const SpriteDraw& d, const std::vector<Box>& clips) {
  if (!d.frame) return;
  if (!d.masked) {
    Blit(*d.frame, d.rect, d.style, d.borderScale);
    return;
  }
  for (std::uint32_t i = 0; i < d.clipCount; ++i) {
    const Box& b = clips[d.clipBegin + i];
    const SDL_Rect clip{int(std::floor(b.x0)), int(std::floor(b.y0)), int(std::ceil(b.x1) - std::floor(b.x0)),
                        int(std::ceil(b.y1) - std::floor(b.y0))};
    if (probing) {
      Mix(std::uint64_t(std::uint32_t(clip.x)) << 32 | std::uint32_t(clip.y));
      Mix(std::uint64_t(std::uint32_t(clip.w)) << 32 | std::uint32_t(clip.h));
      Blit(*d.frame, d.rect, d.style, d.borderScale);
      continue;
    }
    if (UseClip(true, clip)) Blit(*d.frame, d.rect, d.style, d.borderScale);
  }
  if (!probing) UseClip(false, {});
}

std::uint64_t Renderer::Impl::SpritePrint(const SpriteDraw& d, const std::vector<Box>& clips) {
  const bool wasProbing = probing, wasRecording = recording;
  const std::uint64_t was = print;
  probing = true;
  recording = false;
  print = 0x5bd1e9955bd1e995ull;
  DrawPrepared(d, clips);
  const std::uint64_t out = print;
  probing = wasProbing;
  recording = wasRecording;
  print = was;
  return out;
}

}  // namespace host::sdl

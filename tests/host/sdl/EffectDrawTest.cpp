// Offscreen drawing of effects: particles with a start delay, sheet frames and additive blending;
// meshes tiling a picture along u from both sides; triangles filled straight into the output as
// SDL's own geometry fills them; effects drawn only where a frame changed.
#include "host/sdl/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <memory>
#include <random>

#include "host/core/GameObject.h"
#include "host/sdl/EffectDraw.h"
#include "host/sdl/SpriteArt.h"
#include "host/sdl/SpriteBook.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/LightningBolt.h"
#include "host/view/LineRenderer.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"

namespace host::sdl {
namespace {

constexpr int kWidth = 540, kHeight = 960;

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
float Brightness(Color c) { return c.r + c.g + c.b; }

class EffectDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { renderer_ = Renderer::CreateOffscreen(kWidth, kHeight).release(); }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(renderer_, nullptr);
    driver_ = std::make_unique<testing::Driver>();
    camera_ = GameObject::Create("PlayCamera")->AddComponent<Camera>(Camera::Role::PlayField);
    camera_->gameObject()->transform().SetPosition({0, 0, -10});
  }
  void TearDown() override { driver_.reset(); }
  Color At(Vector3 world) const {
    const Vector3 p = camera_->WorldToScreenPoint(world);
    return renderer_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // A dark square floor under the origin.
  static SpriteRenderer* Floor(Color c) {
    auto* sr = GameObject::Create("floor")->AddComponent<SpriteRenderer>();
    sr->SetSprite("mask_square");
    sr->SetColor(c);
    sr->gameObject()->transform().SetLocalScale({4, 4, 1});
    return sr;
  }
  // One big particle standing at the origin (no travel), `delay` seconds after Play.
  static ParticleSystem* OneParticle(float delay) {
    auto* ps = GameObject::Create("particles")->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetLoop(false);
    ps->SetDuration(0.1f);
    ps->SetStartLifetime(2.f);
    ps->SetStartDelay(delay);
    ps->SetBurst(1);
    ps->SetEmissionRate(0);
    ps->SetStartSpeed(0);
    ps->SetStartSize(1.5f);
    ps->sizeOverLifetime() = AnimationCurve::Constant(1);
    ps->alphaOverLifetime() = AnimationCurve::Constant(1);
    ps->SetSortingOrder(5);
    return ps;
  }

  static inline Renderer* renderer_ = nullptr;
  std::unique_ptr<testing::Driver> driver_;
  Camera* camera_ = nullptr;
};

TEST_F(EffectDrawTest, AParticleWaitsForItsDelayAndShowsItsSheetFrame) {
  const Color floor{0.1f, 0.1f, 0.15f, 1};
  Floor(floor);
  ParticleSystem* ps = OneParticle(0.5f);
  // Frame 7 of the piece sheet: bundle 3 (blue), its crumb.
  ps->SetSprite("fx_piece");
  ps->textureSheet().enabled = true;
  ps->textureSheet().frames = 12;
  ps->textureSheet().frameOverTimeMin = ps->textureSheet().frameOverTimeMax = 7 / 12.f;
  ps->Play();
  driver_->Step();
  renderer_->DrawScene();
  EXPECT_LT(Distance(At({0, 0, 0}), floor), 0.05f) << "nothing before its delay";
  driver_->Advance(0.6f);
  ASSERT_TRUE(ps->isPlaying());
  renderer_->DrawScene();
  const Color seen = At({0, 0, 0});
  EXPECT_GT(seen.b, seen.r + 0.3f) << "the blue bundle's crumb";
  // Frames off the sheet are drawn clamped to it.
  ps->textureSheet().frameOverTimeMin = ps->textureSheet().frameOverTimeMax = 3.f;
  EXPECT_EQ(ps->SheetFrame(0), 11);
}

TEST_F(EffectDrawTest, AnAdditiveParticleBrightensADarkFloorANormalOneCoversIt) {
  struct Case {
    BlendMode blend;
    Color tint;
  };
  const Color floor{0.2f, 0.05f, 0.05f, 1};
  Color seen[2];
  int i = 0;
  for (const Case c : {Case{BlendMode::Additive, {0, 0, 0.6f, 1}}, Case{BlendMode::Normal, {0, 0, 0.6f, 1}}}) {
    TearDown();
    SetUp();
    Floor(floor);
    ParticleSystem* ps = OneParticle(0);
    ps->SetSprite("ui_white");
    ps->SetStartColor(c.tint);
    ps->SetBlendMode(c.blend);
    ps->Play();
    driver_->Step(2);
    renderer_->DrawScene();
    seen[i++] = At({0, 0, 0});
  }
  // Added: the floor's red stays under the blue; covered: only the blue.
  EXPECT_NEAR(seen[0].r, 0.2f, 0.03f);
  EXPECT_NEAR(seen[0].b, 0.65f, 0.05f);
  EXPECT_GT(Brightness(seen[0]), Brightness(floor));
  EXPECT_NEAR(seen[1].r, 0.f, 0.03f);
  EXPECT_NEAR(seen[1].b, 0.6f, 0.05f);
}

TEST_F(EffectDrawTest, ATexturedStripRepeatsItsPictureAtEveryWholeUAndShowsFromBothSides) {
  for (float flip : {1.f, -1.f}) {
    SCOPED_TRACE(flip);
    TearDown();
    SetUp();
    // A strip 3 units long whose u runs 0..3: the picture three times along it.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1.5f, -0.2f, 0}, {-1.5f, 0.2f, 0}, {1.5f, -0.2f, 0}, {1.5f, 0.2f, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {3, 0}, {3, 1}};
    mesh->indices = {0, 1, 2, 1, 3, 2};
    GameObject* go = GameObject::Create("strip");
    go->transform().SetLocalScale({1, flip, 1});
    auto* filter = go->AddComponent<MeshFilter>();
    filter->SetMesh(mesh);
    filter->SetSprite("fx_piece_0");  // a red chip, clear round its edges
    renderer_->DrawScene();
    const Color background = At({0, 1.5f, 0});
    for (float k : {0.f, 1.f, 2.f}) {
      const Color middle = At({-1.5f + k + 0.5f, 0, 0});
      EXPECT_GT(middle.r, middle.b + 0.3f) << "the chip's middle in repeat " << k;
      // Each repeat's edges are the picture's clear edges.
      EXPECT_LT(Distance(At({-1.5f + k + 0.02f, 0, 0}), background), 0.15f) << "repeat " << k;
    }
  }
}

// The same triangles (particle quads, turned and mirrored textured ones, vertex colours; normal and
// additive) through SDL's geometry and filled straight into the surface, or copied from a kept
// mesh's picture, land on the same pixels.
TEST_F(EffectDrawTest, TrianglesFilledStraightIntoTheOutputOrKeptMatchSdlsGeometry) {
  SpriteBook& book = renderer_->spriteBook();
  EffectDraw draw(book);
  constexpr int kSide = 160;
  struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* atlas = nullptr;
  } ours, theirs;
  std::vector<std::uint32_t> argb(book.atlas().size() / 4);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const std::uint8_t* p = &book.atlas()[i * 4];
    argb[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  for (Target* t : {&ours, &theirs}) {
    t->surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(t->surface, nullptr);
    t->sdl = SDL_CreateSoftwareRenderer(t->surface);
    t->atlas = SDL_CreateTexture(t->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, book.atlasWidth(),
                                 book.atlasHeight());
    ASSERT_NE(t->atlas, nullptr);
    SDL_UpdateTexture(t->atlas, nullptr, argb.data(), book.atlasWidth() * 4);
  }
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // Each frame starts from the same floor; the meshes come back alike, so from the third frame on
  // ours are copied from their kept pictures.
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    for (Target* t : {&ours, &theirs}) SDL_FillRect(t->surface, nullptr, 0xff203040u);
    auto both = [&](bool textured, BlendMode blend, bool mesh) {
      if (mesh)
        draw.DrawMesh(ours.sdl, ours.surface, textured ? ours.atlas : nullptr, vertices, indices, blend);
      else
        draw.Geometry(ours.sdl, ours.surface, textured ? ours.atlas : nullptr, vertices, indices, blend);
      draw.Geometry(theirs.sdl, nullptr, textured ? theirs.atlas : nullptr, vertices, indices, blend);
    };
    // Particles: quads of two frames, one half transparent and tinted.
    const std::vector<ParticleQuad> quads = {
        {&book.Find("fx_dot"), {40, 40}, 50, Color::white()},
        {&book.Find("mask_square"), {110.5f, 45.25f}, 37.5f, {1, 0.5f, 0.2f, 0.5f}}};
    for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
      EffectDraw::ParticleGeometry(quads, kSide, book.atlasWidth(), book.atlasHeight(), vertices, indices);
      both(true, blend, false);
    }
    // A turned textured quad drawn from both sides, and a triangle in three colours over it.
    const SpriteFrame& f = book.Find("mask_square");
    const float u0 = float(f.x) / float(book.atlasWidth()), u1 = float(f.x + f.width) / float(book.atlasWidth());
    const float v0 = float(f.y) / float(book.atlasHeight()), v1 = float(f.y + f.height) / float(book.atlasHeight());
    const SDL_Color half{255, 255, 255, 160};
    vertices = {
        {{30, 90}, half, {u0, v0}}, {{75, 80}, half, {u1, v0}}, {{85, 130}, half, {u1, v1}}, {{35, 140}, half, {u0, v1}}};
    indices = {0, 1, 2, 0, 3, 2};
    both(true, BlendMode::Normal, true);
    vertices = {{{70, 90}, {255, 0, 0, 255}, {}}, {{150, 100}, {0, 255, 0, 200}, {}}, {{120, 150}, {0, 0, 255, 120}, {}}};
    indices = {0, 1, 2};
    both(false, BlendMode::Normal, true);
    SDL_RenderPresent(theirs.sdl);
    SDL_RenderPresent(ours.sdl);

    int covered = 0, differing = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        auto px = [&](const Target& t) {
          return static_cast<const std::uint32_t*>(t.surface->pixels)[y * t.surface->pitch / 4 + x];
        };
        const std::uint32_t a = px(ours), b = px(theirs);
        int most = 0;
        for (int shift : {0, 8, 16})
          most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        covered += b != 0xff203040u;
        differing += most > 24;
      }
    EXPECT_GT(covered, 4000);
    EXPECT_LT(differing, covered / 50) << "of " << covered << " covered pixels";
  }
  for (Target* t : {&ours, &theirs}) {
    SDL_DestroyTexture(t->atlas);
    SDL_DestroyRenderer(t->sdl);
    SDL_FreeSurface(t->surface);
  }
}

// Particle rows are blended four pixels at a time, then two or one (added: one by one): cut into
// strips of one, two, three or five columns, tinted translucent particles over a floor of any
// colour and alpha must come out byte for byte as drawn whole, blended or added.
TEST_F(EffectDrawTest, ParticlesCutIntoNarrowStripsBlendAsDrawnWhole) {
  SpriteBook& book = renderer_->spriteBook();
  EffectDraw draw(book);
  constexpr int kSide = 96;
  std::mt19937 random(22);
  auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
  std::vector<std::uint32_t> floor(kSide * kSide);
  for (std::uint32_t& p : floor) p = static_cast<std::uint32_t>(random());
  std::vector<ParticleQuad> quads;
  const char* frames[] = {"fx_dot", "mask_square", "ui_white"};
  for (int k = 0; k < 24; ++k) {
    const float alpha = k % 4 == 0 ? 1.f : unit();
    quads.push_back({&book.Find(frames[k % 3]), {unit() * kSide, unit() * kSide}, 8 + unit() * 60,
                     {unit(), unit(), unit(), alpha}});
  }
  quads.push_back({&book.Find("fx_dot"), {kSide / 2.f, kSide / 2.f}, 90, Color::white()});
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  EffectDraw::ParticleGeometry(quads, kSide, book.atlasWidth(), book.atlasHeight(), vertices, indices);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* atlas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, book.atlasWidth(),
                                         book.atlasHeight());
  ASSERT_NE(atlas, nullptr);
  auto drawn = [&](int strip, BlendMode blend) {
    for (int y = 0; y < kSide; ++y)
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, &floor[y * kSide], kSide * 4);
    for (int x = 0; x < kSide; x += strip) {
      const SDL_Rect clip{x, 0, strip, kSide};
      SDL_RenderSetClipRect(sdl, &clip);
      draw.Geometry(sdl, surface, atlas, vertices, indices, blend);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    std::vector<std::uint32_t> out(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
      std::memcpy(&out[y * kSide], static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, kSide * 4);
    return out;
  };
  for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
    SCOPED_TRACE(blend == BlendMode::Normal ? "blended" : "added");
    const std::vector<std::uint32_t> whole = drawn(kSide, blend);
    int changed = 0;
    for (int i = 0; i < kSide * kSide; ++i) changed += whole[i] != floor[i];
    EXPECT_GT(changed, kSide * kSide / 2);
    for (int strip : {1, 2, 3, 5}) {
      const std::vector<std::uint32_t> cut = drawn(strip, blend);
      int differing = 0;
      for (int i = 0; i < kSide * kSide; ++i) differing += cut[i] != whole[i];
      EXPECT_EQ(differing, 0) << "strips of " << strip;
    }
  }
  SDL_DestroyTexture(atlas);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// Effects over kept content and a sprite that moves every frame are drawn again only in the boxes
// that changed, cut at fractional places. Meshes: turned textured triangles, vertex colours, an
// additive strip, and a mesh that appears late (first filled, then copied from its picture).
// Particles: a burst spreading over the floor (additive, sheet frames) and a moving emitter that
// keeps emitting. A line whose ends move and one that appears late; a bolt that moves and is
// triggered anew. Every frame is the one a renderer drawing from nothing gives.
TEST_F(EffectDrawTest, EffectsCutByTheBoxesOfAPartialFrameMatchAFrameDrawnFromNothing) {
  static Renderer* fresh = Renderer::CreateOffscreen(kWidth, kHeight).release();
  ASSERT_NE(fresh, nullptr);
  using Step = std::function<void(int)>;
  auto strip = [](const char* sprite, float turn, Vector3 at, BlendMode blend) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1.5f, -0.3f, 0}, {-1.5f, 0.3f, 0}, {1.5f, -0.3f, 0}, {1.5f, 0.3f, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {2.5f, 0}, {2.5f, 1}};
    mesh->indices = {0, 1, 2, 1, 3, 2};
    mesh->colors = {Color::white(), {1, 0.5f, 0.2f, 0.8f}, {0.3f, 1, 1, 1}, {1, 1, 1, 0.6f}};
    GameObject* go = GameObject::Create("strip");
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles({0, 0, turn});
    auto* filter = go->AddComponent<MeshFilter>();
    filter->SetMesh(mesh);
    filter->SetSprite(sprite);
    filter->SetBlendMode(blend);
    filter->SetSortingOrder(2);
    return filter;
  };
  auto line = [](std::vector<Vector3> points) {
    auto* lr = GameObject::Create("line")->AddComponent<LineRenderer>();
    lr->SetPositions(std::move(points));
    lr->SetStartWidth(0.05f);
    lr->SetEndWidth(0.21f);
    lr->SetStartColor({1, 0.9f, 0.2f, 1});
    lr->SetEndColor({0.2f, 0.6f, 1, 0.55f});
    lr->SetSortingOrder(2);
    return lr;
  };
  struct Case {
    const char* name;
    std::function<Step()> build;  // the case's effects, and what changes them on frame f
  };
  const Case cases[] = {
      {"meshes",
       [&]() -> Step {
         strip("fx_piece_0", 33, {0, 0.2f, 0}, BlendMode::Normal);
         strip("", -21, {0.3f, -0.4f, 0}, BlendMode::Normal);
         strip("fx_piece_0", 70, {-0.2f, 0, 0}, BlendMode::Additive);
         return [&](int f) {
           if (f == 16) strip("fx_piece_0", 12, {0.4f, 0.6f, 0}, BlendMode::Normal);
         };
       }},
      {"particles",
       []() -> Step {
         auto* burst = GameObject::Create("burst")->AddComponent<ParticleSystem>();
         burst->gameObject()->transform().SetPosition({0.31f, 0.17f, 0});
         burst->SetPlayOnAwake(false);
         burst->SetLoop(false);
         burst->SetDuration(0.1f);
         burst->SetStartLifetime(0.45f);
         burst->SetBurst(24);
         burst->SetEmissionRate(0);
         burst->SetStartSpeed(3.3f);
         burst->SetShapeRadius(0.2f);
         burst->SetStartSize(0.55f);
         burst->SetSprite("fx_piece");
         burst->textureSheet().enabled = true;
         burst->textureSheet().frames = 12;
         burst->SetBlendMode(BlendMode::Additive);
         burst->SetSortingOrder(2);
         burst->Play();
         auto* stream = GameObject::Create("stream")->AddComponent<ParticleSystem>();
         stream->SetPlayOnAwake(false);
         stream->SetLoop(true);
         stream->SetStartLifetime(0.3f);
         stream->SetEmissionRate(40);
         stream->SetMaxParticles(20);
         stream->SetStartSpeed(1.1f);
         stream->SetStartSize(0.4f);
         stream->SetSprite("fx_piece_3");
         stream->SetStartColor({0.6f, 1, 0.7f, 0.8f});
         stream->SetSortingOrder(3);
         stream->Play();
         return [stream](int f) {
           stream->gameObject()->transform().SetPosition({1.2f - 0.093f * float(f), -0.8f + 0.041f * float(f), 0});
         };
       }},
      {"line",
       [&]() -> Step {
         LineRenderer* moving = line({{-1.4f, -0.9f, 0}, {0.2f, 0.3f, 0}, {1.1f, -0.2f, 0}});
         return [&, moving](int f) {
           moving->SetPosition(0, {-1.4f + 0.057f * float(f), -0.9f + 0.033f * float(f), 0});
           moving->SetPosition(2, {1.1f, -0.2f + 0.071f * float(f), 0});
           if (f == 16) line({{-0.7f, 1.1f, 0}, {0.9f, 0.4f, 0}});
         };
       }},
      {"bolt",
       []() -> Step {
         GameObject* go = GameObject::Create("bolt");
         go->AddComponent<LineRenderer>()->SetStartWidth(0.045f);
         auto* bolt = go->AddComponent<LightningBolt>();
         bolt->SetStartPosition({-1.3f, 0.9f, 0});
         bolt->SetEndPosition({1.2f, -0.6f, 0});
         bolt->SetGenerations(5);
         bolt->SetColorNumber(2);
         bolt->Trigger();
         return [bolt](int f) {
           bolt->SetEndPosition({1.2f - 0.061f * float(f), -0.6f + 0.023f * float(f), 0});
           if (f % 5 == 0) bolt->Trigger();
         };
       }},
      // An effect's flying pieces: spinning by no quarter turn and shrinking, one blended and one
      // added (a glow), the glow still for a few frames now and then.
      {"spinning pieces, blended and added",
       []() -> Step {
         auto piece = [](const char* name, BlendMode blend) {
           auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
           sr->SetSprite("piece_green");
           sr->SetBlendMode(blend);
           sr->SetColor({1, 0.95f, 0.8f, 0.9f});
           sr->SetSortingOrder(2);
           return sr;
         };
         SpriteRenderer* flying = piece("flying", BlendMode::Normal);
         SpriteRenderer* glow = piece("glow", BlendMode::Additive);
         return [flying, glow](int f) {
           Transform& t = flying->gameObject()->transform();
           t.SetPosition({-0.9f + 0.071f * float(f), 0.7f - 0.052f * float(f), 0});
           t.SetEulerAngles({0, 0, 7.f + 23.3f * float(f)});
           t.SetLocalScale(Vector3{1, 1, 1} * (1.3f - 0.02f * float(f)));
           if (f % 7 >= 4) return;
           glow->gameObject()->transform().SetPosition({0.4f - 0.03f * float(f), -0.2f + 0.045f * float(f), 0});
           glow->gameObject()->transform().SetEulerAngles({0, 0, -11.f * float(f)});
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver_.reset();
    driver_ = std::make_unique<testing::Driver>();
    camera_ = GameObject::Create("PlayCamera")->AddComponent<Camera>(Camera::Role::PlayField);
    camera_->gameObject()->transform().SetPosition({0, 0, -10});
    Floor({0.2f, 0.3f, 0.25f, 1});
    const Step step = c.build();
    auto* mover = GameObject::Create("mover")->AddComponent<SpriteRenderer>();
    mover->SetSprite("mask_square");
    mover->SetColor({0.9f, 0.8f, 0.1f, 1});
    mover->SetSortingOrder(1);
    int differ = 0;
    for (int f = 0; f < 30; ++f) {
      mover->gameObject()->transform().SetPosition({-2.f + 0.137f * float(f), 0.5f - 0.071f * float(f), 0});
      step(f);
      driver_->Step();
      renderer_->DrawScene();
      fresh->OutputResized();  // drops what it kept: every frame from nothing
      fresh->DrawScene();
      differ += renderer_->ReadRgb() != fresh->ReadRgb();
    }
    EXPECT_EQ(differ, 0) << "frames that differ from one drawn from nothing";
  }
}

}  // namespace
}  // namespace host::sdl

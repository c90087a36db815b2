// Offscreen drawing of effects: particles with a start delay, sheet frames and additive blending;
// meshes tiling a picture along u from both sides.
#include "host/sdl/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/core/GameObject.h"
#include "host/sdl/SpriteArt.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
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

}  // namespace
}  // namespace host::sdl

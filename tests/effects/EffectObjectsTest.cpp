// The effect objects on a clock: the bonus cross's twin beams, a bolt whose ends meet, and where the
// butterflies' meeting blasts.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/fx/RainbowConvertEffect.h"
#include "effects/fx/RainbowEffect.h"
#include "effects/fx/TwinLineEffect.h"
#include "host/core/Time.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"
#include "tests/effects/AbilityScene.h"

namespace {

TEST(EffectObjects, TwinBeamsOfTheBonusCrossOnTheirClock) {
  AbilityScene s(Sparse({}));
  TwinLineEffect* e = s.effects->GetTwinLineEffect();
  ASSERT_NE(e, nullptr);
  e->LineCEffect({1, 2, 0}, ColorType::BLUE, true);
  ASSERT_TRUE(e->LineCL_Alpha && e->LineCL_Beta && e->LineCR_Alpha && e->LineCR_Beta);
  struct At {
    float seconds;
    bool shown;
    float opacity, width, slide;
  };
  // Bonus: 0.45 s long, width up to 1.5 over 0.45 s (in-sine), fading from 0.225 s, halves 0.15 apart.
  const At clock[] = {
      {0.f, true, 1.f, 1.f, 0.f},
      {0.225f, true, 1.f, 1.f + 0.5f * (1.f - std::cos(0.5f * host::Mathf::PI * 0.5f)), 0.075f},
      {0.35f, true, 1.f - 0.125f / 0.225f, 1.f + 0.5f * (1.f - std::cos(0.35f / 0.45f * host::Mathf::PI * 0.5f)),
       0.15f * 0.35f / 0.45f},
      {0.45f, false, 0.f, 0.f, 0.f},
  };
  float t = 0;
  for (const At& a : clock) {
    SCOPED_TRACE(a.seconds);
    while (t + 1e-4f < a.seconds) {
      s.board.driver.Step();
      t += host::Time::deltaTime();
    }
    EXPECT_EQ(e->LineCL->activeSelf(), a.shown);
    EXPECT_EQ(e->LineCR->activeSelf(), a.shown);
    if (!a.shown) continue;
    EXPECT_NEAR(e->LineCL_Alpha->color().a, a.opacity, 0.05f);
    EXPECT_NEAR(e->LineCL->transform().localScale().x, a.width, 0.02f);
    EXPECT_NEAR(e->LineCR_Beta->transform().localPosition().y, a.slide, 0.005f);
    EXPECT_NEAR(e->LineCR_Alpha->transform().localPosition().y, -a.slide, 0.005f);
    EXPECT_EQ(e->LineCL_Beta->sprite(), "twin_line_blue");
  }
  EXPECT_TRUE(e->gameObject()->activeSelf());
  s.board.driver.Advance(0.56f);
  EXPECT_FALSE(e->gameObject()->activeSelf()) << "back in the pool 1 s after the call";
}

TEST(EffectObjects, ABoltWhoseEndsMeetIsHidden) {
  AbilityScene s(Sparse({{0, "R"}, {1, "G"}}));
  for (bool meet : {false, true}) {
    RainbowEffect* bolt = s.effects->GetRainbowEffect();
    ASSERT_NE(bolt, nullptr);
    host::GameObject* a = s.At(0)->m_item->gameObject();
    host::GameObject* b = meet ? a : s.At(1)->m_item->gameObject();
    bolt->SetInfo(a, b, 0, 5, 0, 0, 0.5f, true);
    EXPECT_EQ(bolt->IsShown(), !meet);
    s.board.driver.Advance(0.55f);
    EXPECT_FALSE(bolt->gameObject()->activeSelf());
  }
}

TEST(EffectObjects, TheButterfliesMeetAndBlastAtBsFirstPlace) {
  AbilityScene s(Sparse({{Cell(4, 4), "Rf"}, {Cell(5, 4), "Bf"}, {Cell(0, 0), "G"}, {Cell(8, 0), "G"}}, "_"), true);
  Item::Swap_A = s.board.PieceAt(4, 4);
  Item::Swap_B = s.board.PieceAt(5, 4);
  const host::Vector3 b = s.At(Cell(5, 4))->GetBoardPos();
  s.ability->Ability_ButterflyButterfly(s.At(Cell(4, 4)), ColorType::RED);
  // Another swap names other pieces while the two meet.
  s.rec.Step(30);
  Item::Swap_B = s.board.PieceAt(0, 0);
  s.rec.Step(42);
  int blasts = 0;
  for (const EffectManager::Played& p : s.effects->m_Played) {
    if (p.templ != "PF_BombEffect") continue;
    ++blasts;
    EXPECT_NEAR(p.pos.x, b.x, 1e-4f);
    EXPECT_NEAR(p.pos.y, b.y, 1e-4f);
    EXPECT_EQ(p.tint, host::Color::white()) << "white blasts";
  }
  EXPECT_EQ(blasts, 2);
}

TEST(EffectObjects, AConvertingGlowShakesItsEndUntilItArrives) {
  AbilityScene s(Sparse({{0, "R"}, {40, "G"}}));
  RainbowConvertEffect* glow = s.effects->GetRainbowConvertEffect();
  ASSERT_NE(glow, nullptr);
  host::GameObject* start = s.At(0)->m_item->gameObject();
  host::GameObject* end = s.At(40)->m_item->gameObject();
  const float x = end->transform().localPosition().x;
  int done = 0;
  glow->SetInfo(start, end, 0.5f, ColorType::BLUE, {RainbowConvertEffect::EffectOptions::Vibration_End},
                [&done] { ++done; });
  EXPECT_FLOAT_EQ(glow->VibrationTime, 0.5f) << "capped at the time";
  EXPECT_FLOAT_EQ(glow->WorldModule->textureSheet().startFrame, 3 / 6.f);
  s.board.driver.Advance(0.45f);
  EXPECT_EQ(done, 0);
  s.board.driver.Advance(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(end->transform().localPosition().x, x) << "back on its x";
  EXPECT_EQ(end->transform().localScale(), (host::Vector3{1, 1, 1}));
  s.board.driver.Advance(0.3f);
  EXPECT_FALSE(glow->gameObject()->activeSelf());
}

}  // namespace

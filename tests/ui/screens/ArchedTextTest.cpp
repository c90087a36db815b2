// The bent label: the middle of the text is lifted by the curve's peak and upright, the ends stay
// low and lean along the arc; an empty label is left alone; hidden, the label is flat again.

#include <gtest/gtest.h>

#include <cmath>

#include "host/widgets/UILabel.h"
#include "tests/host/widgets/UiScene.h"
#include "ui/screens/ArchedText.h"

namespace {

float MidY(const host::UILabel::Glyph& g) { return (g.v[0].y + g.v[1].y + g.v[2].y + g.v[3].y) / 4; }
// How far the glyph's top edge rises from left to right.
float Lean(const host::UILabel::Glyph& g) { return g.v[2].y - g.v[1].y; }

TEST(ArchedTextTest, LiftsTheMiddleByTheCurvesPeakAndTiltsTheEnds) {
  brillora_test::UiScene ui;
  auto* label = ui.Widget<host::UILabel>("Banner", nullptr, {}, 600, 80, 1);
  label->SetFontSize(40);
  label->SetText("ABCDE");
  const std::vector<host::UILabel::Glyph> flat = label->RebuildGlyphs();
  ASSERT_EQ(flat.size(), 5u);
  auto* arch = label->gameObject()->AddComponent<ArchedText>();
  arch->UpdateCurveMesh();
  ASSERT_TRUE(label->hasCustomGlyphs());
  const auto& bent = label->glyphs();
  ASSERT_EQ(bent.size(), 5u);
  // C stands on the middle of the text: lifted by 0.25 × 100, upright.
  EXPECT_NEAR(MidY(bent[2]) - MidY(flat[2]), 25.f, 1.5f);
  EXPECT_NEAR(Lean(bent[2]), 0.f, 0.5f);
  // A rises, E falls, the same lift each.
  EXPECT_GT(Lean(bent[0]), 1.f);
  EXPECT_LT(Lean(bent[4]), -1.f);
  EXPECT_NEAR(MidY(bent[0]) - MidY(flat[0]), MidY(bent[4]) - MidY(flat[4]), 0.5f);
  EXPECT_LT(MidY(bent[0]) - MidY(flat[0]), 25.f);

  label->gameObject()->SetActive(false);
  EXPECT_FALSE(label->hasCustomGlyphs());

  auto* empty = ui.Widget<host::UILabel>("Empty", nullptr, {}, 200, 40, 1);
  empty->gameObject()->AddComponent<ArchedText>()->UpdateCurveMesh();
  EXPECT_FALSE(empty->hasCustomGlyphs());
  EXPECT_TRUE(empty->glyphs().empty());
}

}  // namespace

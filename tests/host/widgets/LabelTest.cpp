#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "UiScene.h"
#include "host/widgets/TextMeasure.h"
#include "host/widgets/UIDrawList.h"
#include "host/widgets/UILabel.h"

namespace {

using host::UILabel;
using Lines = std::vector<std::string>;

// With the estimate, a Latin letter is 0.55 of the size wide, a space 0.3, a Hangul syllable 1.
TEST(WidgetLabel, OverflowModes) {
  struct Case {
    const char* name;
    UILabel::Overflow overflow;
    const char* text;
    // A line limit of 0 means no limit.
    int width, height, maxLines;
    Lines lines;
    int size;        // the final font size
    int outW, outH;  // the rectangle afterwards
  };
  // At 20 pt a letter is 11 wide and a space 6. "play now" is 7 * 11 + 6 = 83, too wide for 80,
  // but at 19 it is 78.85 and two lines take 38 of the 40 in height. "Congratulations" has 15
  // letters: 99 wide at 12 pt and 107.25 at 13, so 12 is the largest that fits 100. In the clamp
  // case a height of 45 holds two lines of 20, so "four" is dropped.
  const Case cases[] = {
      // 20 pt: "Tap to play" is 9 letters and 2 spaces = 105 units.
      {"shrink fits as is", UILabel::Overflow::ShrinkContent, "Tap to play", 200, 40, 0, {"Tap to play"}, 20, 200, 40},
      {"shrink wraps then shrinks",
       UILabel::Overflow::ShrinkContent,
       "Tap to play now",
       80,
       40,
       0,
       {"Tap to", "play now"},
       19,
       80,
       40},
      {"shrink a long word",
       UILabel::Overflow::ShrinkContent,
       "Congratulations",
       100,
       100,
       0,
       {"Congratulations"},
       12,
       100,
       100},
      {"shrink to a line limit",
       UILabel::Overflow::ShrinkContent,
       "one two three",
       200,
       100,
       1,
       {"one two three"},
       20,
       200,
       100},
      {"clamp drops lines",
       UILabel::Overflow::ClampContent,
       "one two three four",
       80,
       45,
       0,
       {"one two", "three"},
       20,
       80,
       45},
      {"clamp breaks a long word",
       UILabel::Overflow::ClampContent,
       "abcdefghij",
       50,
       100,
       0,
       {"abcd", "efgh", "ij"},
       20,
       50,
       100},
      {"resize freely", UILabel::Overflow::ResizeFreely, "Gold\n12", 10, 10, 0, {"Gold", "12"}, 20, 44, 40},
      {"resize height", UILabel::Overflow::ResizeHeight, "one two three", 80, 10, 0, {"one two", "three"}, 20, 80, 40},
      {"Hangul breaks between syllables",
       UILabel::Overflow::ClampContent,
       "스테이지클리어",
       60,
       200,
       0,
       {"스테이", "지클리", "어"},
       20,
       60,
       200},
  };
  brillora_test::UiScene ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = ui.Widget<UILabel>("label", nullptr, {}, c.width, c.height, 0);
    label->SetFontSize(20);
    label->SetOverflow(c.overflow);
    label->SetMaxLineCount(c.maxLines);
    label->SetText(c.text);
    // Read without running a frame, so the label must lay itself out on demand after its setters.
    EXPECT_EQ(label->lines(), c.lines);
    EXPECT_EQ(label->finalFontSize(), c.size);
    EXPECT_EQ(label->width(), c.outW);
    EXPECT_EQ(label->height(), c.outH);
  }
}

TEST(WidgetLabel, UsesTheInstalledFontMetricsAndRelaysOutWhenResized) {
  brillora_test::UiScene ui;
  host::TextMeasure::Install({[](std::string_view text, std::string_view, int size) {
                                return float(text.size()) * float(size);  // a monospace of square glyphs
                              },
                              {}});
  auto* label = ui.Widget<UILabel>("label", nullptr, {}, 80, 100, 0);
  label->SetOverflow(UILabel::Overflow::ClampContent);
  label->SetText("ab cd");
  EXPECT_EQ(label->lines(), (Lines{"ab", "cd"}));
  label->SetWidth(200);
  EXPECT_EQ(label->lines(), (Lines{"ab cd"}));
  // The line height is kept with the label, and follows new metrics and a new font.
  EXPECT_FLOAT_EQ(label->linePitch(), 20);
  host::TextMeasure::Install({{}, [](std::string_view font, int size) { return float(size) * (font == "tall" ? 2 : 1.5f); }});
  EXPECT_FLOAT_EQ(label->linePitch(), 30);
  label->SetFont("tall");
  EXPECT_FLOAT_EQ(label->linePitch(), 40);
  host::TextMeasure::Reset();
  EXPECT_FLOAT_EQ(host::TextMeasure::Width("ab", "", 20), 22);
}

// A bending effect reads the flat glyph quads, moves them and hands them back.
TEST(WidgetLabel, GlyphQuadsForBentTextAndWhenToBendAgain) {
  brillora_test::UiScene ui;
  auto* label = ui.Widget<UILabel>("banner", nullptr, {}, 400, 40, 0);
  label->SetAlignment(UILabel::Alignment::Left);
  label->SetText("Hi yo");
  ASSERT_TRUE(label->havePropertiesChanged());
  label->ClearPropertiesChanged();
  const auto& flat = label->RebuildGlyphs();
  // Quads are numbered by visible glyph, so index 2 is "y", not the space. In a quad, corner 0 is
  // lower left, 1 is above it, and 3 lies on the right edge.
  ASSERT_EQ(flat.size(), 4u);  // the space has no quad
  EXPECT_EQ(flat[2].text, "y");
  EXPECT_FLOAT_EQ(flat[0].v[0].x, -200);       // the left edge of the rectangle
  EXPECT_FLOAT_EQ(flat[1].v[3].x, -200 + 22);  // two letters of 11
  EXPECT_FLOAT_EQ(flat[2].v[0].x, -200 + 28);  // past the space of 6
  EXPECT_FLOAT_EQ(flat[0].v[1].y - flat[0].v[0].y, 20);
  const host::Rect bounds = label->textBounds();
  // Four letters of 11 and a space of 6.
  EXPECT_FLOAT_EQ(bounds.width, 50);

  // Works on a copy, since the label hands out its own quads as const.
  std::vector<UILabel::Glyph> bent = flat;
  for (auto& g : bent)
    for (auto& v : g.v) v.y += 25;
  label->SetGlyphs(bent);
  ui.driver.Step();
  const auto items = host::UIDrawList::Collect();
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].glyphs.size(), 4u);
  // The label sits at the centre of a 1136 px high screen, so a local y of 0 is drawn at 568.
  EXPECT_NEAR(items[0].glyphs[0].screen[0].y, 568 + bent[0].v[0].y, 0.01f);
  // Handing back glyphs does not raise the flag; otherwise an effect polling it would bend the
  // text again each frame.
  EXPECT_FALSE(label->havePropertiesChanged());

  label->SetText("Hey");
  EXPECT_TRUE(label->havePropertiesChanged());
  // New text drops the bent quads, which belong to the old letters, and raises the flag so the
  // effect knows to run again.
  EXPECT_FALSE(label->hasCustomGlyphs());
  EXPECT_TRUE(host::UIDrawList::Collect()[0].glyphs.empty());
}

// A locale that groups digits by dots, as German does.
struct DotGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return '.'; }
  // Groups of three; the last group size given repeats for all higher digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(WidgetLabel, NumbersTakeCommasBetweenThousandsInEveryLanguage) {
  struct Case {
    long long value;
    const char* text;
  };
  // The last value is the least long long, written as a subtraction because its digits without the
  // sign do not fit the type. A formatter that simply negates its input would overflow on it.
  const Case cases[] = {{0, "0"},
                        {7, "7"},
                        {999, "999"},
                        {1000, "1,000"},
                        {1234, "1,234"},
                        {-1234, "-1,234"},
                        {100000, "100,000"},
                        {1234567, "1,234,567"},
                        {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}};
  // The locale takes ownership of the facet, so it is not deleted here. The old global locale is
  // kept so it can be restored after the loop.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DotGrouping));
  for (const Case& c : cases) EXPECT_EQ(UILabel::FormatNumber(c.value), c.text) << c.value;
  std::locale::global(previous);

  // In the words of any language the number keeps its form, and the label lays it out whole.
  brillora_test::UiScene ui;
  for (const char* format : {"{0} Gold", "{0} 골드", "{0} ゴールド", "{0} Or", "{0} Золото"}) {
    std::string text = format;
    text.replace(text.find("{0}"), 3, UILabel::FormatNumber(1234));
    auto* label = ui.Widget<UILabel>("gold", nullptr, {}, 400, 40, 0);
    label->SetText(text);
    // Searching backwards from position 0 tests for a prefix. The trailing space in it shows that
    // the number ends there and was not split.
    EXPECT_EQ(label->processedText().rfind("1,234 ", 0), 0u) << format;
  }
}

}  // namespace

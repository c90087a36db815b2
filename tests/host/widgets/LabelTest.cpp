#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "UiScene.h"
#include "host/widgets/TextMeasure.h"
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
    int width, height, maxLines;
    Lines lines;
    int size;        // the final font size
    int outW, outH;  // the rectangle afterwards
  };
  const Case cases[] = {
      // 20 pt: "Tap to play" is 9 letters and 2 spaces = 105 units.
      {"shrink fits as is", UILabel::Overflow::ShrinkContent, "Tap to play", 200, 40, 0, {"Tap to play"}, 20, 200, 40},
      {"shrink wraps then shrinks", UILabel::Overflow::ShrinkContent, "Tap to play now", 80, 40, 0,
       {"Tap to", "play now"}, 19, 80, 40},
      {"shrink a long word", UILabel::Overflow::ShrinkContent, "Congratulations", 100, 100, 0, {"Congratulations"},
       12, 100, 100},
      {"shrink to a line limit", UILabel::Overflow::ShrinkContent, "one two three", 200, 100, 1, {"one two three"},
       20, 200, 100},
      {"clamp drops lines", UILabel::Overflow::ClampContent, "one two three four", 80, 45, 0, {"one two", "three"},
       20, 80, 45},
      {"clamp breaks a long word", UILabel::Overflow::ClampContent, "abcdefghij", 50, 100, 0,
       {"abcd", "efgh", "ij"}, 20, 50, 100},
      {"resize freely", UILabel::Overflow::ResizeFreely, "Gold\n12", 10, 10, 0, {"Gold", "12"}, 20, 44, 40},
      {"resize height", UILabel::Overflow::ResizeHeight, "one two three", 80, 10, 0, {"one two", "three"}, 20, 80,
       40},
      {"Hangul breaks between syllables", UILabel::Overflow::ClampContent, "스테이지클리어", 60, 200, 0,
       {"스테이", "지클리", "어"}, 20, 60, 200},
  };
  brillora_test::UiScene ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = ui.Widget<UILabel>("label", nullptr, {}, c.width, c.height, 0);
    label->SetFontSize(20);
    label->SetOverflow(c.overflow);
    label->SetMaxLineCount(c.maxLines);
    label->SetText(c.text);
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
  host::TextMeasure::Reset();
  EXPECT_FLOAT_EQ(host::TextMeasure::Width("ab", "", 20), 22);
}

// A locale that groups digits by dots, as German does.
struct DotGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(WidgetLabel, NumbersTakeCommasBetweenThousandsInEveryLanguage) {
  struct Case {
    long long value;
    const char* text;
  };
  const Case cases[] = {{0, "0"},           {7, "7"},           {999, "999"},
                        {1000, "1,000"},    {1234, "1,234"},    {-1234, "-1,234"},
                        {100000, "100,000"}, {1234567, "1,234,567"},
                        {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}};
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
    EXPECT_EQ(label->processedText().rfind("1,234 ", 0), 0u) << format;
  }
}

}  // namespace

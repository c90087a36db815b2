#include "host/sdl/FontBook.h"

#include <gtest/gtest.h>

#include "host/testing/Driver.h"

namespace host::sdl {
namespace {

int Ink(const TextImage& img) {
  int n = 0;
  // Bytes 3, 7, 11 and so on are the alphas; a pixel counts as ink when it is more than about half
  // opaque.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
  return n;
}

struct Label {
  const char* language;
  const char* text;
  FontBook::Face face;  // of the first character, regular weight
};

// Fonts follow the script: Russian draws in the Latin-script font, Korean in the CJK one.
const Label kLabels[] = {
    {"English", "Stage clear!", FontBook::Face::Latin},
    {"Russian", "Уровень пройден", FontBook::Face::Latin},
    {"Japanese", "ステージクリア", FontBook::Face::Cjk},
    {"Korean", "스테이지 클리어", FontBook::Face::Cjk},
    {"Chinese", "关卡完成", FontBook::Face::Cjk},
    {"Mixed", "Score 점수 очки スコア 1200", FontBook::Face::Latin},
};

TEST(FontBook, LabelsInEveryLanguageDrawEveryGlyph) {
  FontBook fonts;
  ASSERT_TRUE(fonts.Open());
  for (const Label& l : kLabels) {
    SCOPED_TRACE(l.language);
    for (char32_t c : FontBook::DecodeUtf8(l.text)) EXPECT_TRUE(fonts.Covers(c, false)) << "U+" << std::hex << int(c);
    EXPECT_EQ(fonts.FaceFor(FontBook::DecodeUtf8(l.text)[0], false), l.face);
    const TextImage img = fonts.Render(l.text, {"Font/Body", 32});
    EXPECT_GT(Ink(img), 100);
  }
}

TEST(FontBook, MixedLineDrawsWholeAsWideAsItsParts) {
  FontBook fonts;
  ASSERT_TRUE(fonts.Open());
  const TextStyle style{"Font/Body", 32};
  const int whole = fonts.Measure("Score 점수", style).first;
  const int parts = fonts.Measure("Score ", style).first + fonts.Measure("점수", style).first;
  EXPECT_NEAR(whole, parts, 2);
  std::vector<GlyphBox> glyphs;
  fonts.Render("Score 점수", style, &glyphs);
  // Five letters, a space and two Hangul syllables make eight, so the space gets a box too.
  // Indices 6 and 7 are the syllables.
  ASSERT_EQ(glyphs.size(), 8u);
  for (const GlyphBox& g : glyphs) EXPECT_GT(g.width, 0);
  EXPECT_LT(glyphs[6].x, glyphs[7].x);
}

TEST(FontBook, OutlineAndWeightChangeTheImage) {
  FontBook fonts;
  ASSERT_TRUE(fonts.Open());
  TextStyle plain{"Font/Body", 32};
  TextStyle outlined = plain;
  outlined.outline = 2;
  // An outline of 2 adds 2 pixels on the left and 2 on the right, 4 in all.
  EXPECT_EQ(fonts.Render("12", outlined).width, fonts.Render("12", plain).width + 4);
  EXPECT_TRUE(FontBook::IsBold("Font/CookieRun Bold"));
  EXPECT_TRUE(FontBook::IsBold("Font/Cafe24Ohsquare"));
  EXPECT_FALSE(FontBook::IsBold("Font/Body"));
}

TEST(FontBook, MissingFontFileNamesTheDebianPackage) {
  testing::Driver driver;
  FontBook fonts;
  EXPECT_FALSE(fonts.Open("/nonexistent/dejavu", "/usr/share/fonts/opentype/noto"));
  EXPECT_TRUE(driver.HasLog("fonts-dejavu-core"));
  EXPECT_FALSE(fonts.Open("/usr/share/fonts/truetype/dejavu", "/nonexistent/noto"));
  EXPECT_TRUE(driver.HasLog("fonts-noto-cjk"));
  EXPECT_TRUE(fonts.Render("x", {}).rgba.empty());
}

// One book draws a mixed line at many sizes and outlines, in and out of turn; each image must be
// the one a book that never drew anything else makes, and the CJK faces must stay open once.
TEST(FontBook, ManySizesDrawAsFromAFreshBookWithTheCjkFacesOpenOnce) {
  FontBook shared;
  ASSERT_TRUE(shared.Open());
  const char* kText = "ステージ 12 설정 Score";
  const int kSizes[] = {31, 18, 31, 47, 18, 24, 62, 24};
  for (const bool bold : {false, true})
    for (const int size : kSizes)
      for (const int outline : {0, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "size " << size << " outline " << outline << " bold " << bold);
        TextStyle style{bold ? "Font/CookieRun Bold" : "Font/Body", size};
        style.outline = outline;
        style.outlineColor = {0.2f, 0.1f, 0.3f, 1};
        std::vector<GlyphBox> glyphs, freshGlyphs;
        const TextImage img = shared.Render(kText, style, &glyphs);
        const std::pair<int, int> measured = shared.Measure(kText, style);
        FontBook fresh;
        ASSERT_TRUE(fresh.Open());
        const TextImage want = fresh.Render(kText, style, &freshGlyphs);
        EXPECT_EQ(img.width, want.width);
        EXPECT_EQ(img.height, want.height);
        EXPECT_TRUE(img.rgba == want.rgba);
        EXPECT_EQ(measured, (std::pair{want.width, want.height}));
        ASSERT_EQ(glyphs.size(), freshGlyphs.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i].x, freshGlyphs[i].x);
      }
  // A line of one CJK face measured at another size between two draws at the same size.
  const TextStyle big{"Font/Body", 31}, small{"Font/Body", 18};
  shared.Render("ステージ", big);
  const std::pair<int, int> smallSize = shared.Measure("ステージ", small);
  FontBook fresh;
  ASSERT_TRUE(fresh.Open());
  EXPECT_EQ(smallSize, fresh.Measure("ステージ", small));
  EXPECT_TRUE(shared.Render("ステージ", big).rgba == fresh.Render("ステージ", big).rgba);
  // Latin fonts are kept per size (16 sizes and outlines here, two weights, plus the coverage size);
  // the CJK ones are three a weight whatever was drawn.
  std::size_t latin = 2 * (5 * 3 + 1);
  EXPECT_EQ(shared.openFonts(), latin + 2 * 3);
}

TEST(FontBook, BrokenUtf8DrawsReplacementCharacters) {
  EXPECT_EQ(FontBook::DecodeUtf8("a\xff"
                                 "b"),
            (std::vector<char32_t>{'a', 0xFFFD, 'b'}));
  // These are the first two bytes of a three-byte character; each becomes a replacement character
  // of its own.
  EXPECT_EQ(FontBook::DecodeUtf8("\xe3\x81"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
  EXPECT_EQ(FontBook::DecodeUtf8("점"), (std::vector<char32_t>{0xC810}));
}

}  // namespace
}  // namespace host::sdl

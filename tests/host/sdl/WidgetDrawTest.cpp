// Widgets drawn offscreen through the renderer, laid out with the real font metrics, and pressed
// through SDL's own event queue.
#include "host/sdl/WidgetDrawer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../widgets/UiScene.h"
#include "host/sdl/FontBook.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/Window.h"
#include "host/widgets/TextMeasure.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"

namespace host::sdl {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

class WidgetDrawTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    for (auto& [size, r] : renderers_) delete r;
    renderers_.clear();
  }

  // A UI scene drawn into an offscreen surface of the given size.
  void Open(int width, int height) {
    drawer_.reset();
    ui_.reset();
    Renderer*& r = renderers_[{width, height}];
    if (!r) r = Renderer::CreateOffscreen(width, height).release();
    ASSERT_NE(r, nullptr);
    renderer_ = r;
    ui_ = std::make_unique<brillora_test::UiScene>();
    ui_->driver.SetScreenSize(width, height);
    drawer_ = std::make_unique<WidgetDrawer>(*renderer_);
  }
  void TearDown() override {
    drawer_.reset();
    ui_.reset();
  }

  UISprite* Square(const std::string& name, GameObject* parent, Vector3 at, int w, int h, int depth, Color c) {
    auto* s = ui_->Widget<UISprite>(name, parent, at, w, h, depth);
    s->SetSpriteName("ui_white");
    s->SetColor(c);
    return s;
  }
  void Draw() {
    ui_->driver.Step();
    renderer_->DrawScene();
  }
  // The colour drawn at a point in root units.
  Color At(Vector3 units) const {
    const Vector2 p = ui_->Screen(units);
    return renderer_->PixelAt(int(std::floor(p.x)), int(std::floor(p.y)));
  }

  static inline std::map<std::pair<int, int>, Renderer*> renderers_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<brillora_test::UiScene> ui_;
  std::unique_ptr<WidgetDrawer> drawer_;
  UISprite* frame_ = nullptr;
};

TEST_F(WidgetDrawTest, PanelsDrawInDepthOrderAndClipTheirWidgets) {
  Open(540, 960);
  GameObject* back = ui_->Panel("back", 1)->gameObject();
  GameObject* front = ui_->Panel("front", 2)->gameObject();
  // The deeper panel covers the other panel's higher widget; inside a panel, widget depth decides.
  Square("red", back, {}, 200, 200, 50, kRed);
  Square("blue", back, {}, 150, 150, 60, kBlue);
  Square("green", front, {}, 100, 100, 0, kGreen);
  // A list clipped to 200 × 100 round (0, -300): its 400-wide row is cut at the clip's sides.
  auto* list = ui_->Panel("list", 3);
  list->SetClipping(UIPanel::Clipping::Clip);
  list->SetBaseClipRegion({0, -300}, {200, 100});
  Square("row", list->gameObject(), {0, -300, 0}, 400, 50, 0, kYellow);
  // Half alpha on its panel over the red square's corner.
  auto* faint = ui_->Panel("faint", 4);
  faint->SetAlpha(0.5f);
  Square("white", faint->gameObject(), {90, 90, 0}, 10, 10, 0, Color::white());
  Draw();

  struct Case {
    Vector3 at;
    Color expect;
    bool drawn;
  };
  const Case cases[] = {
      {{0, 0, 0}, kGreen, true},         {{60, 0, 0}, kBlue, true},      {{90, 0, 0}, kRed, true},
      {{0, -300, 0}, kYellow, true},     {{90, -300, 0}, kYellow, true}, {{110, -300, 0}, kYellow, false},
      {{-150, -300, 0}, kYellow, false}, {{0, -330, 0}, kYellow, false}, {{90, 90, 0}, {1, 0.5f, 0.5f, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    if (c.drawn)
      EXPECT_LT(Distance(At(c.at), c.expect), 0.1f);
    else
      EXPECT_GT(Distance(At(c.at), c.expect), 0.8f);
  }
}

TEST_F(WidgetDrawTest, AnchorsAndPivotsLandWhereTheyShouldAtTwoWindowSizes) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{768, 1024}}) {
    SCOPED_TRACE(w);
    Open(w, h);
    const float px = float(h) / 1136.f;  // pixels per unit, the height fitted
    GameObject* panel = ui_->Panel("panel", 0)->gameObject();
    // A 100-unit square 20 in from the top right corner.
    auto* corner = Square("corner", panel, {}, 10, 10, 0, kRed);
    corner->leftAnchor = {ui_->rootObject, 1, -120};
    corner->rightAnchor = {ui_->rootObject, 1, -20};
    corner->bottomAnchor = {ui_->rootObject, 1, -120};
    corner->topAnchor = {ui_->rootObject, 1, -20};
    // Pivoted at its lower left on the centre: it lies up and to the right of it.
    Square("pivoted", panel, {}, 100, 60, 0, kGreen)->SetPivot(UIWidget::Pivot::BottomLeft);
    Draw();

    struct Case {
      float x, y;  // pixels
      Color colour;
      bool drawn;
    };
    const float W = float(w), H = float(h);
    const Case cases[] = {
        {W - 70 * px, H - 70 * px, kRed, true},           {W - 118 * px, H - 22 * px, kRed, true},
        {W - 10 * px, H - 70 * px, kRed, false},          {W - 70 * px, H - 130 * px, kRed, false},
        {W / 2 + 50 * px, H / 2 + 30 * px, kGreen, true}, {W / 2 + 98 * px, H / 2 + 58 * px, kGreen, true},
        {W / 2 - 5 * px, H / 2 + 30 * px, kGreen, false}, {W / 2 + 50 * px, H / 2 - 5 * px, kGreen, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
      const float d = Distance(renderer_->PixelAt(int(c.x), int(c.y)), c.colour);
      if (c.drawn)
        EXPECT_LT(d, 0.1f);
      else
        EXPECT_GT(d, 0.8f);
    }
  }
}

TEST_F(WidgetDrawTest, LabelOverflowFollowsTheFontsOwnMetrics) {
  Open(540, 960);
  FontBook& fonts = renderer_->fontBook();
  const std::string font = "Font/Cafe24Ohsquare";
  const std::string longText = "Sweet stages for everyone 달콤한 스테이지";
  auto width = [&](const std::string& s, int size) { return float(fonts.Measure(s, {font, size}).first); };
  const float skip = float(fonts.LineSkip(font, 40));
  ASSERT_GT(skip, 30);
  EXPECT_EQ(TextMeasure::Width("Sweet", font, 40), width("Sweet", 40));
  EXPECT_EQ(TextMeasure::LineHeight(font, 40), skip);

  struct Case {
    UILabel::Overflow overflow;
    int w, h;
    std::string text;
  };
  const Case cases[] = {
      {UILabel::Overflow::ResizeFreely, 100, 40, "Sweet 달콤한 stage"},
      {UILabel::Overflow::ResizeHeight, 300, 40, longText},
      {UILabel::Overflow::ClampContent, 300, 100, longText},
      {UILabel::Overflow::ShrinkContent, 300, 50, longText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.overflow));
    Open(540, 960);
    auto* label = ui_->Widget<UILabel>("label", ui_->Panel("panel", 0)->gameObject(), {}, c.w, c.h, 0);
    label->SetFont(font);
    label->SetFontSize(40);
    label->SetOverflow(c.overflow);
    label->SetText(c.text);
    label->SetColor(Color::white());
    Draw();
    const auto& lines = label->lines();
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_LE(width(line, label->finalFontSize()), float(label->width()) + 0.5f);
    switch (c.overflow) {
      case UILabel::Overflow::ResizeFreely:
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(label->width(), int(std::ceil(width(c.text, 40))));
        break;
      case UILabel::Overflow::ResizeHeight:
        EXPECT_GE(lines.size(), 2u);
        EXPECT_NEAR(label->height(), float(lines.size()) * skip, 1.f);
        break;
      case UILabel::Overflow::ClampContent: EXPECT_EQ(lines.size(), std::size_t(100 / skip)); break;
      case UILabel::Overflow::ShrinkContent:
        EXPECT_LT(label->finalFontSize(), 40);
        EXPECT_LE(float(lines.size()) * fonts.LineSkip(font, label->finalFontSize()), 50.f + 0.5f);
        break;
    }
    // The ink lies inside the label's rectangle, and the first line's ink is as wide as measured.
    const float px = 960.f / 1136.f;
    const Vector2 lo = ui_->Screen({-label->width() / 2.f, -label->height() / 2.f, 0});
    const Vector2 hi = ui_->Screen({label->width() / 2.f, label->height() / 2.f, 0});
    int inkLeft = 540, inkRight = -1, outside = 0;
    for (int y = int(lo.y) - 20; y < int(hi.y) + 20; ++y)
      for (int x = 0; x < 540; ++x) {
        if (renderer_->PixelAt(x, y).g < 0.7f) continue;
        const bool inside = x >= int(lo.x) - 2 && x <= int(hi.x) + 2 && y >= int(lo.y) - 4 && y <= int(hi.y) + 4;
        outside += !inside;
        if (inside) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
      }
    EXPECT_EQ(outside, 0);
    if (c.overflow == UILabel::Overflow::ResizeFreely) {
      EXPECT_NEAR(float(inkRight - inkLeft), width(c.text, 40) * px, 6.f);
    }
  }
}

TEST_F(WidgetDrawTest, LabelsDrawByAlignmentOutlineAndGlyphQuads) {
  struct Case {
    const char* name;
    DrawItem::Alignment align;
    bool outline;
    bool bent;    // glyph quads handed back, moved 200 units down
    float start;  // where the ink starts across: 0 the label's left edge, 1 its right edge less the text
  };
  const Case cases[] = {
      {"left", DrawItem::Alignment::Left, false, false, 0},
      {"right", DrawItem::Alignment::Right, false, false, 1},
      {"centre with outline", DrawItem::Alignment::Center, true, false, 0.5f},
      {"glyphs", DrawItem::Alignment::Center, false, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(540, 960);
    auto* label = ui_->Widget<UILabel>("label", ui_->Panel("panel", 0)->gameObject(), {}, 400, 60, 0);
    label->SetText("Sweets");
    label->SetFontSize(40);
    label->SetColor({1, 1, 1, 1});
    label->SetAlignment(c.align);
    if (c.outline) label->SetOutline(true, {1, 0, 0, 1}, 3);
    Draw();
    if (c.bent) {
      std::vector<UILabel::Glyph> glyphs = label->RebuildGlyphs();
      for (UILabel::Glyph& g : glyphs)
        for (Vector3& v : g.v) v.y -= 200;
      label->SetGlyphs(std::move(glyphs));
      Draw();
    }
    const float shift = c.bent ? -200.f : 0.f;
    // Ink along the middle line of where the text should be, and none where it should not.
    int left = 9999, right = -1, red = 0;
    const int y = int(ui_->Screen({0, shift, 0}).y);
    for (int x = 0; x < 540; ++x)
      for (int dy = -12; dy <= 12; ++dy) {
        const Color px = renderer_->PixelAt(x, y + dy);
        if (px.r > 0.8f && px.g < 0.3f) ++red;
        if (px.g < 0.8f) continue;
        left = std::min(left, x), right = std::max(right, x);
      }
    const float px = 960.f / 1136.f;
    const float text = TextMeasure::Width("Sweets", "", 40);
    const float from = -200 + (400 - text) * c.start;
    EXPECT_NEAR(float(left), 270 + from * px, 6.f);
    EXPECT_NEAR(float(right), 270 + (from + text) * px, 6.f);
    EXPECT_EQ(red > 20, c.outline);
    if (c.bent) {
      int stale = 0;
      for (int x = 0; x < 540; ++x) stale += renderer_->PixelAt(x, int(ui_->Screen({0, 0, 0}).y)).g > 0.8f;
      EXPECT_EQ(stale, 0);
    }
  }
}

TEST_F(WidgetDrawTest, DimmerLeavesItsHoleUndimmedAndFilledSpritesShowTheirAmount) {
  Open(540, 960);
  Square("under", ui_->Panel("board", 0)->gameObject(), {}, 640, 1136, 0, kGreen);
  GameObject* overlay = ui_->Panel("overlay", 10)->gameObject();
  auto* dimmer = ui_->Widget("dimmer", overlay, {}, 640, 1136, 0);
  dimmer->SetDrawsFill(true);
  dimmer->SetColor({0, 0, 0, 0.6f});
  dimmer->SetCutByCutouts(true);
  ui_->Make("hole", overlay, {-100, -50, 0})->AddComponent<UICutout>()->SetSize({200, 100});
  Draw();
  EXPECT_LT(Distance(At({0, 0, 0}), kGreen), 0.05f);             // the hole: as it was
  EXPECT_LT(Distance(At({-95, -45, 0}), kGreen), 0.05f);         // just inside its corner
  EXPECT_LT(Distance(At({0, 200, 0}), {0, 0.4f, 0, 1}), 0.05f);  // dimmed
  EXPECT_LT(Distance(At({-105, 0, 0}), {0, 0.4f, 0, 1}), 0.05f);

  // Filled sprites over the dimmer: a bar half filled from the left and from the right, a column
  // a quarter filled from the bottom, a clock wipe three quarters round from the top.
  GameObject* top = ui_->Panel("top", 20)->gameObject();
  struct Fill {
    UISprite::FillDirection direction;
    bool invert;
    float amount;
    Vector3 at;
    std::vector<Vector3> shown, hidden;  // offsets from the centre of a 200 × 200 sprite
  };
  using D = UISprite::FillDirection;
  const Fill fills[] = {
      {D::Horizontal, false, 0.5f, {-200, 300, 0}, {{-50, 0, 0}}, {{50, 0, 0}}},
      {D::Horizontal, true, 0.5f, {200, 300, 0}, {{50, 0, 0}}, {{-50, 0, 0}}},
      {D::Vertical, false, 0.25f, {-200, -300, 0}, {{0, -80, 0}}, {{0, 0, 0}, {0, 80, 0}}},
      {D::Radial360, false, 0.75f, {200, -300, 0}, {{50, 50, 0}, {50, -50, 0}, {-50, -50, 0}}, {{-50, 50, 0}}},
  };
  for (const Fill& f : fills) {
    auto* s = Square("fill", top, f.at, 200, 200, 0, kRed);
    s->SetType(UISprite::Type::Filled);
    s->SetFillDirection(f.direction);
    s->SetInvertFill(f.invert);
    s->SetFillAmount(f.amount);
  }
  Draw();
  for (const Fill& f : fills) {
    SCOPED_TRACE(f.at.x + f.at.y);
    for (Vector3 o : f.shown) EXPECT_LT(Distance(At(f.at + o), kRed), 0.1f);
    for (Vector3 o : f.hidden) EXPECT_GT(Distance(At(f.at + o), kRed), 0.8f);
  }
}

// The software renderer keeps widgets that stayed the same and draws again only where the list
// changed; every kind of change to a settled screen shows at once, and each frame is the one a
// renderer drawing from nothing gives.
TEST_F(WidgetDrawTest, ChangesToWidgetsThatStayedTheSameShowAtOnce) {
  struct Scene {
    UILabel* score;
    UISprite* piece;
    UICutout* hole;
    UISprite* window;
    UILabel* title;
    GameObject* rows;
    GameObject* row;
    brillora_test::UiScene* ui;
    GameObject* board;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    std::function<void(Scene&, int)> step;  // each frame after the change
  };
  const Case cases[] = {
      {"a label's new text", [](Scene& s) { s.score->SetText("Score 1,234,567"); }, {}},
      {"a moved widget",
       [](Scene& s) {
         s.piece->transform().SetLocalPosition({60, 250, 0});
       },
       {}},
      {"a hidden widget", [](Scene& s) { s.row->SetActive(false); }, {}},
      {"an alpha tween", {}, [](Scene& s, int f) { s.window->SetAlpha(1.f - 0.05f * float(f)); }},
      {"a cut-out moved",
       [](Scene& s) {
         s.hole->transform().SetLocalPosition({-60, -120, 0});
       },
       {}},
      {"a scrolled list",
       {},
       [](Scene& s, int f) {
         s.rows->transform().SetLocalPosition({0, -300.f + 7.f * f, 0});
       }},
      {"a window opened over",
       [](Scene& s) {
         GameObject* top = s.ui->Panel("popup", 40)->gameObject();
         auto* w = s.ui->Widget<UISprite>("popup frame", top, {20, 40, 0}, 300, 240, 0);
         w->SetSpriteName("ui_window");
         w->SetType(UISprite::Type::Sliced);
         auto* l = s.ui->Widget<UILabel>("popup text", top, {20, 40, 0}, 260, 60, 1);
         l->SetFontSize(36);
         l->SetText("Retry?");
       },
       {}},
      {"a new font",
       [](Scene& s) {
         s.score->SetFont("Font/Cafe24Ohsquare");
         s.score->SetText("スコア 9,999");
       },
       {}},
      {"a scaled picture pulsing under the window",
       {},
       [](Scene& s, int f) { s.piece->SetDimensions(150 + 4 * (f % 5), 150 + 4 * (f % 5)); }},
      // The backdrop, the dim and a translucent veil are stretched pictures of one colour, and a
      // tinted piece over the moving one is stretched too: the moving piece's box cuts them at
      // fractional places.
      {"stretched pictures cut by a box edge",
       [](Scene& s) {
         UISprite* veil = s.ui->Widget<UISprite>("veil", s.board, {-77.3f, 281.6f, 0}, 133, 77, 3);
         veil->SetSpriteName("ui_white");
         veil->SetColor({0.9f, 0.2f, 0.1f, 0.45f});
         UISprite* over = s.ui->Widget<UISprite>("over", s.board, {-31.7f, 203.3f, 0}, 97, 83, 4);
         over->SetSpriteName("piece_red");
         over->SetColor({0.5f, 0.9f, 1.f, 0.8f});
       },
       [](Scene& s, int f) {
         s.piece->transform().SetLocalPosition({-120.f + 3.7f * float(f), 250.f - 2.3f * float(f), 0});
       }},
      // Turned half round about y (drawn turned and flipped, as the tutorial's character is) and a
      // quarter round and flipped, both stretched at fractional places, over a tinted bar (a kept
      // slice, tinted once): the moving piece's box cuts them, under the dim.
      {"turned and flipped pictures and a tinted bar cut by a box edge",
       [](Scene& s) {
         UISprite* bar = s.ui->Widget<UISprite>("bar", s.board, {-90.4f, 260.3f, 0}, 301, 113, 2);
         bar->SetSpriteName("ui_window");
         bar->SetType(UISprite::Type::Sliced);
         bar->SetColor({0.36f, 0.32f, 0.68f, 1});
         UISprite* back = s.ui->Widget<UISprite>("turned", s.board, {-61.3f, 233.9f, 0}, 131, 197, 3);
         back->SetSpriteName("piece_blue");
         back->transform().SetLocalEulerAngles({0, 180, 0});
         UISprite* side = s.ui->Widget<UISprite>("quarter", s.board, {-170.6f, 301.2f, 0}, 117, 71, 4);
         side->SetSpriteName("piece_blue");
         side->transform().SetLocalEulerAngles({0, 0, 90});
         side->SetFlip(true, false);
       },
       [](Scene& s, int f) {
         s.piece->transform().SetLocalPosition({-120.f + 3.7f * float(f), 250.f - 2.3f * float(f), 0});
       }},
      // The dim and a translucent fill are one-colour rectangles filled by lookup, split around two
      // cut-outs (one at fractional places): the moving piece's box cuts them.
      {"one-colour fills around cut-outs cut by a box edge",
       [](Scene& s) {
         auto* wash = s.ui->Widget("wash", s.board, {-83.6f, 221.3f, 0}, 171.3f, 93.7f, 3);
         wash->SetDrawsFill(true);
         wash->SetColor({0.2f, 0.7f, 0.9f, 0.35f});
         GameObject* overlay = s.hole->gameObject()->transform().parent()->gameObject();
         s.ui->Make("second hole", overlay, {-101.4f, 170.7f, 0})->AddComponent<UICutout>()->SetSize({63.3f, 41.9f});
       },
       [](Scene& s, int f) {
         s.piece->transform().SetLocalPosition({-120.f + 3.7f * float(f), 250.f - 2.3f * float(f), 0});
       }},
      // Spinning by no quarter turn, stretched, flipped and fading, as an effect's flying pieces are:
      // drawn in the boxes that meet it, both its own and the moving piece's.
      {"a picture spinning at any angle, cut by box edges",
       [](Scene& s) {
         s.window = s.ui->Widget<UISprite>("spin", s.board, {-75.2f, 231.7f, 0}, 123, 97, 3);
         s.window->SetSpriteName("piece_green");
         s.window->SetFlip(false, true);
       },
       [](Scene& s, int f) {
         s.piece->transform().SetLocalPosition({-120.f + 3.7f * float(f), 250.f - 2.3f * float(f), 0});
         if (f % 3 == 2) return;  // still now and then: kept, then cut by the piece's box
         s.window->transform().SetLocalEulerAngles({0, 0, 13.f + 17.3f * float(f)});
         s.window->SetColor({1, 0.9f, 0.8f, 1.f - 0.02f * float(f)});
       }},
  };
  static Renderer* fresh = Renderer::CreateOffscreen(540, 960).release();
  ASSERT_NE(fresh, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(540, 960);
    WidgetDrawer reference(*fresh);
    GameObject* board = ui_->Panel("board", 0)->gameObject();
    Square("under", board, {}, 640, 1136, 0, kGreen);
    Scene scene{};
    scene.ui = ui_.get();
    scene.board = board;
    scene.piece = ui_->Widget<UISprite>("piece", board, {-120, 250, 0}, 150, 150, 1);
    scene.piece->SetSpriteName("piece_red");
    scene.score = ui_->Widget<UILabel>("score", board, {0, 480, 0}, 560, 70, 2);
    scene.score->SetFontSize(40);
    scene.score->SetText("Score 120");
    GameObject* overlay = ui_->Panel("overlay", 10)->gameObject();
    auto* dimmer = ui_->Widget("dimmer", overlay, {}, 640, 1136, 0);
    dimmer->SetDrawsFill(true);
    dimmer->SetColor({0, 0, 0, 0.6f});
    dimmer->SetCutByCutouts(true);
    scene.hole = ui_->Make("hole", overlay, {-120, 250, 0})->AddComponent<UICutout>();
    scene.hole->SetSize({180, 180});
    GameObject* pause = ui_->Panel("pause", 20)->gameObject();
    scene.window = ui_->Widget<UISprite>("window", pause, {0, -80, 0}, 520, 560, 0);
    scene.window->SetSpriteName("ui_window");
    scene.window->SetType(UISprite::Type::Sliced);
    scene.title = ui_->Widget<UILabel>("title", pause, {0, 150, 0}, 400, 60, 1);
    scene.title->SetFontSize(44);
    scene.title->SetText("Paused");
    UIPanel* list = ui_->Panel("list", 30);
    list->SetClipping(UIPanel::Clipping::Clip);
    list->SetBaseClipRegion({0, -160}, {440, 300});
    scene.rows = ui_->Make("rows", list->gameObject(), {0, -300, 0});
    for (int k = 0; k < 8; ++k) {
      GameObject* row = ui_->Make("row", scene.rows, {0, 160.f - 70.f * float(k), 0});
      Square("row back", row, {}, 420, 60, 0, k % 2 ? kBlue : kYellow);
      auto* label = ui_->Widget<UILabel>("row text", row, {}, 400, 50, 1);
      label->SetFontSize(30);
      label->SetText("Row " + std::to_string(k));
      if (k == 1) scene.row = row;
    }
    int frames = 0;
    bool same = true;
    auto frame = [&](bool stepping) {
      if (stepping && c.step) c.step(scene, frames);
      Draw();
      ++frames;
      fresh->OutputResized();  // drops what it kept: every frame from nothing
      fresh->DrawScene();
      if (same && renderer_->ReadRgb() != fresh->ReadRgb()) {
        same = false;
        ADD_FAILURE() << "frame " << frames << " differs from one drawn from nothing";
      }
    };
    for (int f = 0; f < 12; ++f) frame(false);
    const std::vector<std::uint8_t> settled = renderer_->ReadRgb();
    if (c.change) c.change(scene);
    frame(true);
    EXPECT_TRUE(renderer_->ReadRgb() != settled) << "the change shows in the next frame";
    for (int f = 0; f < 14; ++f) frame(true);
  }
}

TEST_F(WidgetDrawTest, SlicedWindowsShowNoSeamBetweenTheirPieces) {
  Open(540, 960);
  // Sizes and places that put the slice edges between pixels.
  frame_ = ui_->Widget<UISprite>("frame", ui_->Panel("panel", 0)->gameObject(), {3.3f, 7.7f, 0}, 521, 703, 0);
  frame_->SetSpriteName("ui_window");
  frame_->SetType(UISprite::Type::Sliced);
  // Drawn once, then again at the same size (kept stretched from then on), at half alpha too.
  std::vector<std::uint8_t> first;
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    if (frame == 4) frame_->SetAlpha(0.5f);
    Draw();
    // Along both middle lines, well inside the rim, every pixel is the window's pale face.
    const Vector2 lo = ui_->Screen({3.3f - 230, 7.7f - 320, 0}), hi = ui_->Screen({3.3f + 230, 7.7f + 320, 0});
    const Vector2 mid = ui_->Screen({3.3f, 7.7f, 0});
    int dark = 0;
    for (int x = int(lo.x); x < int(hi.x); ++x)
      dark += renderer_->PixelAt(x, int(mid.y)).r < (frame == 4 ? 0.4f : 0.7f);
    for (int y = int(lo.y); y < int(hi.y); ++y)
      dark += renderer_->PixelAt(int(mid.x), y).r < (frame == 4 ? 0.4f : 0.7f);
    EXPECT_EQ(dark, 0);
    // Every later frame matches the first, rim included, to within rounding of the stretch.
    const std::vector<std::uint8_t> rgb = renderer_->ReadRgb();
    if (frame == 0) first = rgb;
    if (frame == 0 || frame == 4) continue;
    int differ = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) differ += std::abs(int(rgb[i]) - int(first[i])) > 24;
    EXPECT_LT(differ, 200);
  }
}

// Pointer presses through SDL's event queue, with the widgets drawn in the window.
class WidgetWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
};

struct Clicks : Component {
  std::vector<std::string>* log = nullptr;
  void OnPointerClick(const PointerEvent&) override { log->push_back(gameObject()->name()); }
};

TEST_F(WidgetWindowTest, APressGoesToTheTopPanelOnly) {
  brillora_test::UiScene ui;
  std::unique_ptr<Window> window = Window::Open({540, 960, true});
  ASSERT_NE(window, nullptr);
  WidgetDrawer drawer(window->renderer());
  std::vector<std::string> clicked;
  // Two buttons on two panels, overlapping by half; the lower panel's button is the deeper widget.
  for (auto [name, panelDepth, x, colour] :
       {std::tuple{"lower", 1, -50.f, kRed}, std::tuple{"upper", 2, 50.f, kBlue}}) {
    auto* s = ui.Widget<UISprite>(name, ui.Panel(std::string(name) + " panel", panelDepth)->gameObject(), {x, 0, 0},
                                  200, 100, panelDepth == 1 ? 100 : 0, true);
    s->SetSpriteName("ui_white");
    s->SetColor(colour);
    s->gameObject()->AddComponent<Clicks>()->log = &clicked;
  }
  ui.driver.Step();
  auto press = [&](float x) {
    const Vector2 p = ui.Screen({x, 0, 0});
    const SDL_Point at{int(p.x), 960 - 1 - int(p.y)};
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = at.x;
      e.button.y = at.y;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      window->PumpEvents();
      ui.driver.Step();
    }
  };
  press(0);     // the overlap
  press(-120);  // only the lower button there
  press(120);
  EXPECT_EQ(clicked, (std::vector<std::string>{"upper", "lower", "upper"}));
  // What the press found is what is drawn on top.
  window->renderer().DrawScene();
  const Vector2 p = ui.Screen({0, 0, 0});
  EXPECT_LT(Distance(window->renderer().PixelAt(int(p.x), int(p.y)), kBlue), 0.1f);
}

}  // namespace
}  // namespace host::sdl

// A frame that would look as the last one drawn is skipped; any change is drawn in the very next.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../widgets/UiScene.h"
#include "host/core/GameObject.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UIDrawList.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"

namespace host::sdl {
namespace {

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// The play camera every test looks through, ten units back from the board's plane.
Camera* AddPlayCamera() {
  auto* camera = GameObject::Create("PlayCamera")->AddComponent<Camera>(Camera::Role::PlayField);
  camera->gameObject()->transform().SetPosition({0, 0, -10});
  return camera;
}

TEST(IdleDrawTest, AChangeAfterAnIdleSpellIsDrawnInTheNextFrame) {
  std::unique_ptr<Renderer> r = Renderer::CreateOffscreen(540, 960);
  ASSERT_NE(r, nullptr);
  r->SetSortingLayers({"Front"});
  testing::Driver driver;
  Camera* camera = AddPlayCamera();
  GameObject* go = GameObject::Create("mask_square");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->SetSprite("mask_square");
  sprite->SetColor({1, 0, 0, 1});
  // A triangle in vertex colours above, and particles below that have not started.
  auto triangle = [](Color c) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}};
    mesh->colors = {c, c, c};
    mesh->indices = {0, 1, 2};
    return mesh;
  };
  GameObject* shape = GameObject::Create("triangle");
  shape->transform().SetPosition({0, 2, 0});
  auto* filter = shape->AddComponent<MeshFilter>();
  filter->SetMesh(triangle({1, 0, 0, 1}));
  GameObject* sparks = GameObject::Create("sparks");
  sparks->transform().SetPosition({0, -2, 0});
  auto* particles = sparks->AddComponent<ParticleSystem>();
  particles->SetStartSize(0.6f);
  particles->SetStartColor({0, 1, 0, 1});
  particles->Stop();
  std::string label = "Moves 20";
  r->AddDrawer([&](Renderer& out, const Camera&) { out.DrawText(label, {0, 900, 540, 40}, {}); });
  auto colourAt = [&](Vector3 world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return r->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  };

  // A mesh and a particle that stay as they are until their change.
  auto square = std::make_shared<Mesh>();
  square->vertices = {{-0.4f, -0.4f, 0}, {-0.4f, 0.4f, 0}, {0.4f, 0.4f, 0}, {0.4f, -0.4f, 0}};
  square->colors.assign(4, Color{0, 1, 0, 1});
  square->indices = {0, 1, 2, 0, 2, 3};
  GameObject* meshHolder = GameObject::Create("mesh holder");
  GameObject* meshObject = GameObject::Create("mesh", &meshHolder->transform());
  meshObject->transform().SetPosition({0, -2.5f, 0});
  meshObject->AddComponent<MeshFilter>()->SetMesh(square);
  auto* particle = GameObject::Create("particle")->AddComponent<ParticleSystem>();
  particle->transform().SetPosition({0, 2.5f, 0});
  particle->SetPlayOnAwake(false);
  particle->SetLoop(true);
  particle->SetStartLifetime(1000);
  particle->SetBurst(1);
  particle->SetEmissionRate(0);
  particle->SetStartSpeed(0);
  particle->SetStartSize(1);
  particle->SetSprite("mask_square");
  particle->SetStartColor({1, 0, 1, 1});
  particle->sizeOverLifetime() = AnimationCurve::Constant(1);
  particle->alphaOverLifetime() = AnimationCurve::Constant(1);
  particle->Play();
  // A sprite whose parent moves (its world place is kept between reads).
  GameObject* holder = GameObject::Create("holder");
  holder->transform().SetPosition({1, -1, 0});
  GameObject* child = GameObject::Create("yellow", &holder->transform());
  child->transform().SetLocalPosition({0.5f, 0, 0});
  auto* yellow = child->AddComponent<SpriteRenderer>();
  yellow->SetSprite("mask_square");
  yellow->SetColor({1, 1, 0, 1});

  // A sprite switched off, and one under a hidden parent, before the first frame.
  GameObject* cyanObject = GameObject::Create("cyan");
  cyanObject->transform().SetPosition({-1.5f, 1.5f, 0});
  auto* cyan = cyanObject->AddComponent<SpriteRenderer>();
  cyan->SetSprite("mask_square");
  cyan->SetColor({0, 1, 1, 1});
  cyan->SetEnabled(false);
  GameObject* shelf = GameObject::Create("shelf");
  shelf->SetActive(false);
  GameObject* onShelf = GameObject::Create("white", &shelf->transform());
  onShelf->transform().SetPosition({1.5f, -1.5f, 0});
  onShelf->AddComponent<SpriteRenderer>()->SetSprite("mask_square");

  // Green where the yellow one comes to rest, behind it until its order or depth changes.
  GameObject* underObject = GameObject::Create("under");
  underObject->transform().SetPosition({1.5f, 1.5f, 0});
  auto* under = underObject->AddComponent<SpriteRenderer>();
  under->SetSprite("mask_square");
  under->SetColor({0, 1, 0, 1});
  under->SetSortingOrder(-1);

  // A sprite drawn at a size of its own, and one shown only inside a mask that lies elsewhere.
  GameObject* sizedObject = GameObject::Create("sized");
  sizedObject->transform().SetPosition({-1.5f, -1.5f, 0});
  auto* sized = sizedObject->AddComponent<SpriteRenderer>();
  sized->SetSprite("mask_square");
  sized->SetColor({1, 0.5f, 0, 1});
  sized->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
  sized->SetSize({0.2f, 0.2f});
  GameObject* insideObject = GameObject::Create("inside");
  insideObject->transform().SetPosition({-1.5f, -3.5f, 0});
  auto* inside = insideObject->AddComponent<SpriteRenderer>();
  inside->SetSprite("mask_square");
  inside->SetColor({0.5f, 0.5f, 1, 1});
  inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  GameObject* maskHolder = GameObject::Create("mask holder");
  GameObject* maskObject = GameObject::Create("mask", &maskHolder->transform());
  maskObject->transform().SetPosition({1.5f, -3.5f, 0});
  auto* mask = maskObject->AddComponent<SpriteMask>();

  // A second camera over the first that alone sees layer 4: its sprite, shown inside a mask of its
  // own (its cut parts follow the first camera's in the frame), covers the first one's there until
  // it is sent behind.
  camera->SetCullingMask(camera->cullingMask() & ~(1u << 4));
  Camera* over = GameObject::Create("OverCamera")->AddComponent<Camera>();
  over->gameObject()->transform().SetPosition({0, 0, -10});
  over->SetCullingMask(1u << 4);
  over->SetDepth(1);
  for (const bool top : {false, true}) {
    GameObject* o = GameObject::Create(top ? "top" : "low");
    o->transform().SetPosition({-1.5f, 3.5f, 0});
    if (top) o->SetLayer(4);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite("mask_square");
    s->SetColor(top ? Color{1, 0, 1, 1} : Color{1, 1, 1, 1});
    if (!top) continue;
    s->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    GameObject* topMask = GameObject::Create("top mask");
    topMask->SetLayer(4);
    topMask->transform().SetPosition({-1.5f, 3.5f, 0});
    topMask->AddComponent<SpriteMask>();
  }

  ASSERT_TRUE(r->DrawSceneIfChanged()) << "the first frame is drawn";
  struct Change {
    const char* name;
    std::function<void()> make;
    Vector3 look;
    Color expect;
    Color was{};          // when set: the look no longer shows it
    float within = 0.1f;  // a soft particle over the table is only mostly its colour
  };
  const Change changes[] = {
      {"a colour", [&] { sprite->SetColor({0, 0, 1, 1}); }, {0, 0, 0}, {0, 0, 1, 1}},
      {"a move", [&] { go->transform().SetPosition({1.5f, 0, 0}); }, {1.5f, 0, 0}, {0, 0, 1, 1}},
      {"a move of one pixel", [&] { go->transform().SetPosition({1.51f, 0, 0}); }, {1.5f, 0, 0}, {0, 0, 1, 1}},
      {"a drawer's text", [&] { label = "Moves 19"; }, {1.5f, 0, 0}, {0, 0, 1, 1}},
      {"a new sprite", [&] {
         auto* more = GameObject::Create("green")->AddComponent<SpriteRenderer>();
         more->SetSprite("mask_square");
         more->SetColor({0, 1, 0, 1});
         more->transform().SetPosition({-1.5f, 0, 0});
       }, {-1.5f, 0, 0}, {0, 1, 0, 1}},
      {"a mesh's colours", [&] { filter->SetMesh(triangle({0, 1, 0, 1})); }, {0, 2, 0}, {0, 1, 0, 1}},
      {"a sprite gone", [&] { go->SetActive(false); }, {1.5f, 0, 0}, {0, 0, 0, 0}},
      {"a mesh moved", [&] { meshObject->transform().SetPosition({-1.5f, -2.5f, 0}); }, {-1.5f, -2.5f, 0}, {0, 1, 0, 1}},
      {"particles stopped", [&] { particle->Stop(); }, {0, 2.5f, 0}, {0, 0, 0, 0}, {1, 0, 1, 1}},
      {"a mesh changed in place", [&] { square->colors.assign(4, Color{1, 0, 1, 1}); }, {-1.5f, -2.5f, 0}, {1, 0, 1, 1}},
      {"a mesh's parent moved", [&] { meshHolder->transform().SetPosition({0.5f, 0, 0}); }, {-0.8f, -2.5f, 0}, {1, 0, 1, 1}},
      {"a parent moved", [&] { holder->transform().SetPosition({1, 1.5f, 0}); }, {1.5f, 1.5f, 0}, {1, 1, 0, 1}},
      // What the scene's walk yields is kept between frames: each way it changes, from off at the start.
      {"a sprite switched on", [&] { cyan->SetEnabled(true); }, {-1.5f, 1.5f, 0}, {0, 1, 1, 1}},
      {"a sprite switched off", [&] { cyan->SetEnabled(false); }, {-1.5f, 1.5f, 0}, {0, 0, 0, 0}, {0, 1, 1, 1}},
      {"a hidden parent shown", [&] { shelf->SetActive(true); }, {1.5f, -1.5f, 0}, {1, 1, 1, 1}},
      {"a parent hidden", [&] { shelf->SetActive(false); }, {1.5f, -1.5f, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}},
      {"a sprite shown again", [&] { go->SetActive(true); }, {1.5f, 0, 0}, {0, 0, 1, 1}},
      // The picture a name finds is kept until the name changes: a circle leaves the square's corner.
      {"a sprite's picture", [&] { sprite->SetSprite("mask_circle"); }, {1.83f, 0.33f, 0}, {0, 0, 0, 0}, {0, 0, 1, 1}},
      // The list's order is kept while no sorting key changes.
      {"a sprite brought forward", [&] { under->SetSortingOrder(1); }, {1.5f, 1.5f, 0}, {0, 1, 0, 1}},
      {"a sprite sent back", [&] {
         under->SetSortingOrder(0);
         under->transform().SetPosition({1.5f, 1.5f, 1});
       }, {1.5f, 1.5f, 0}, {1, 1, 0, 1}},
      {"a sprite brought nearer", [&] { under->transform().SetPosition({1.5f, 1.5f, -1}); }, {1.5f, 1.5f, 0}, {0, 1, 0, 1}},
      {"a sprite put on a layer in front", [&] { yellow->SetSortingLayerName("Front"); }, {1.5f, 1.5f, 0},
       {1, 1, 0, 1}},
      {"a sprite destroyed", [&] { Object::Destroy(yellow); }, {1.5f, 1.5f, 0}, {0, 0, 0, 0}, {1, 1, 0, 1}},
      // A sprite's draw is kept while all it was worked out from stays the same.
      {"a sprite's own size", [&] { sized->SetSize({1, 1}); }, {-1.15f, -1.5f, 0}, {1, 0.5f, 0, 1}},
      {"a mask moved over a sprite", [&] { maskObject->transform().SetPosition({-1.5f, -3.5f, 0}); },
       {-1.5f, -3.5f, 0}, {0.5f, 0.5f, 1, 1}},
      // A mask's box is kept while nothing of it changes: each of its setters, and a move above it.
      {"a mask's picture, placed by its corner", [&] { mask->SetSprite("board_edge"); }, {-1.7f, -3.7f, 0},
       {0, 0, 0, 0}, {0.5f, 0.5f, 1, 1}},
      {"a mask's picture put back", [&] { mask->SetSprite("mask_square"); }, {-1.7f, -3.7f, 0}, {0.5f, 0.5f, 1, 1}},
      {"a mask's own range, leaving the sprite out", [&] { mask->SetCustomRangeActive(true); }, {-1.5f, -3.5f, 0},
       {0, 0, 0, 0}, {0.5f, 0.5f, 1, 1}},
      {"a mask's range reaching back to the sprite", [&] { mask->SetBackSortingOrder(-1); }, {-1.5f, -3.5f, 0},
       {0.5f, 0.5f, 1, 1}},
      {"a mask's range ending before the sprite", [&] { mask->SetFrontSortingOrder(-1); }, {-1.5f, -3.5f, 0},
       {0, 0, 0, 0}, {0.5f, 0.5f, 1, 1}},
      {"a mask's range off", [&] { mask->SetCustomRangeActive(false); }, {-1.5f, -3.5f, 0}, {0.5f, 0.5f, 1, 1}},
      {"a mask's parent moved", [&] { maskHolder->transform().SetPosition({-3, 0, 0}); }, {-1.5f, -3.5f, 0},
       {0, 0, 0, 0}, {0.5f, 0.5f, 1, 1}},
      {"a mask's parent moved back", [&] { maskHolder->transform().SetPosition({0, 0, 0}); }, {-1.5f, -3.5f, 0},
       {0.5f, 0.5f, 1, 1}},
      {"the camera moved, a mask in view", [&] { camera->gameObject()->transform().SetPosition({0.6f, 0, -10}); },
       {-1.5f, -3.5f, 0}, {0.5f, 0.5f, 1, 1}},
      {"a mask hidden", [&] { maskObject->SetActive(false); }, {-1.5f, -3.5f, 0}, {0, 0, 0, 0}, {0.5f, 0.5f, 1, 1}},
      // With no mask, whose box would change with it.
      {"the camera moved back", [&] { camera->gameObject()->transform().SetPosition({0, 0, -10}); }, {-1.5f, -1.5f, 0},
       {1, 0.5f, 0, 1}},
      {"a sprite put on a layer the camera leaves out", [&] { sizedObject->SetLayer(Camera::kUiLayer); },
       {-1.5f, -1.5f, 0}, {0, 0, 0, 0}, {1, 0.5f, 0, 1}},
      {"a sprite put back on the camera's layer", [&] { sizedObject->SetLayer(0); }, {-1.5f, -1.5f, 0},
       {1, 0.5f, 0, 1}},
      {"a camera sent behind another", [&] { over->SetDepth(-1); }, {-1.5f, 3.5f, 0}, {1, 1, 1, 1}, {1, 0, 1, 1}},
      {"that camera brought in front again", [&] { over->SetDepth(1); }, {-1.5f, 3.5f, 0}, {1, 0, 1, 1}},
      // Last: playing, they change every frame.
      {"particles started", [&] { particles->Play(); }, {0, -2, 0}, {0, 1, 0, 1}, {}, 0.6f},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    // A mesh is drawn from a kept picture a frame or two after it changes, which is a change.
    for (int f = 0; f < 4; ++f) {
      driver.Step();
      r->DrawSceneIfChanged();
    }
    const std::uint64_t drawn = r->drawnFrames();
    // An idle spell: frames run, nothing is drawn.
    for (int f = 0; f < 30; ++f) {
      driver.Step();
      EXPECT_FALSE(r->DrawSceneIfChanged());
    }
    EXPECT_EQ(r->drawnFrames(), drawn);
    c.make();
    driver.Step();
    EXPECT_TRUE(r->DrawSceneIfChanged());
    if (c.expect.a > 0) EXPECT_LT(Distance(colourAt(c.look), c.expect), c.within);
    else if (c.was.a > 0) EXPECT_GT(Distance(colourAt(c.look), c.was), 0.5f);
    else EXPECT_GT(Distance(colourAt(c.look), {0, 0, 1, 1}), 0.5f) << "the sprite's place shows the table again";
  }
  // What the next call draws matches a frame drawn from nothing.
  const auto kept = r->ReadRgb();
  r->DrawScene();
  EXPECT_TRUE(kept == r->ReadRgb());
  EXPECT_TRUE(r->DrawSceneIfChanged()) << "after a plain DrawScene the next call draws";
  EXPECT_FALSE(r->DrawSceneIfChanged());
  r->Invalidate();
  EXPECT_TRUE(r->DrawSceneIfChanged());
}

// The interface's list keeps each widget's place, clip and alpha between frames: each change to
// what they follow from is drawn in the next frame, as a frame worked out from nothing draws it.
TEST(IdleDrawTest, AWidgetsChangeAfterAnIdleSpellIsDrawnInTheNextFrame) {
  std::unique_ptr<Renderer> r = Renderer::CreateOffscreen(540, 960);
  ASSERT_NE(r, nullptr);
  brillora_test::UiScene ui;
  ui.driver.SetScreenSize(540, 960);
  // A call made before the interface's moves all of the interface's calls along.
  bool before = false;
  r->AddDrawer([&](Renderer& into, const Camera& camera) {
    if (before && &camera == Camera::ui()) into.DrawSprite("ui_white", {20, 20, 60, 60}, {{1, 0, 1, 1}});
  });
  WidgetDrawer drawer(*r);
  auto square = [&](const char* name, GameObject* parent, Vector3 at, int size, Color c) {
    auto* s = ui.Widget<UISprite>(name, parent, at, size, size, 1);
    s->SetSpriteName("ui_white");
    s->SetColor(c);
    return s;
  };
  auto* panel = ui.Panel("panel", 1);
  UISprite* holder = square("holder", panel->gameObject(), {-150, 200, 0}, 160, {0, 0, 1, 1});
  UISprite* red = square("red", holder->gameObject(), {0, 0, 0}, 80, {1, 0, 0, 1});
  auto* list = ui.Panel("list", 2);
  list->SetClipping(UIPanel::Clipping::Clip);
  list->SetBaseClipRegion({150, -200}, {200, 100});
  square("row", list->gameObject(), {150, -200, 0}, 90, {0, 1, 0, 1});
  auto* label = ui.Widget<UILabel>("label", panel->gameObject(), {0, -400, 0}, 400, 80, 2);
  label->SetText("Moves 20");
  label->SetFontSize(40);
  // Its frame is kept by the drawer while its name stays: a circle leaves the square's corner green
  // no longer.
  auto* pictures = ui.Panel("pictures", 3);
  UISprite* picture = square("picture", pictures->gameObject(), {150, 300, 0}, 100, {0, 1, 0, 1});
  // One of each kind of setter below; every one must reach the next frame on its own.
  auto* bars = ui.Panel("bars", 4);
  UISprite* bar = square("bar", bars->gameObject(), {-150, -150, 0}, 120, {0, 0, 1, 1});
  bar->SetType(UISprite::Type::Filled);
  bar->SetFillAmount(0.6f);
  square("frame", bars->gameObject(), {150, 50, 0}, 200, {1, 1, 1, 1});
  UISprite* spot = square("spot", bars->gameObject(), {150, 50, 0}, 60, {1, 0, 0, 1});
  spot->SetDepth(2);
  UISprite* arrow = square("arrow", bars->gameObject(), {-200, 50, 0}, 90, {1, 1, 1, 1});
  arrow->SetSpriteName("ui_star");
  UIWidget* plain = ui.Widget<UIWidget>("plain", bars->gameObject(), {0, 100, 0}, 60, 60, 1);
  plain->SetColor({1, 0, 1, 1});
  auto* lines = ui.Widget<UILabel>("lines", bars->gameObject(), {0, -300, 0}, 400, 120, 2);
  lines->SetText("Best\nScore");
  lines->SetFontSize(40);
  // In front of the pictures until its depth changes.
  auto* front = ui.Panel("front", 5);
  square("cover", front->gameObject(), {150, 340, 0}, 60, {1, 1, 0, 1});
  UISprite* late = square("late", bars->gameObject(), {-150, -150, 0}, 150, {1, 0.5f, 0, 1});
  late->SetDepth(0);
  late->SetEnabled(false);
  // A dimmer the cut-out will open.
  auto* dims = ui.Panel("dims", 6);
  UIWidget* dim = ui.Widget<UIWidget>("dim", dims->gameObject(), {0, 0, 0}, 540, 300, 1);
  dim->SetDrawsFill(true);
  dim->SetColor({0, 0, 0, 0.5f});
  dim->SetCutByCutouts(true);
  auto* hole = ui.Make("hole", nullptr, {-100, -50, 0})->AddComponent<UICutout>();
  hole->SetSize({200, 100});
  hole->SetEnabled(false);
  auto bend = [&](float by) {
    std::vector<UILabel::Glyph> glyphs = label->glyphs();
    for (UILabel::Glyph& g : glyphs)
      for (Vector3& v : g.v) v.y += by * v.x / 100;
    label->SetGlyphs(std::move(glyphs));
  };

  struct Change {
    const char* name;
    std::function<void()> make;
    Vector3 look{};  // root units
    Color was{};     // when set: the look no longer shows it
  };
  const Change changes[] = {
      {"a call made before the interface's", [&] { before = true; }},
      {"that call gone again", [&] { before = false; }},
      {"a widget's parent faded", [&] { holder->SetAlpha(0.3f); }},
      {"a panel faded", [&] { panel->SetAlpha(0.5f); }},
      {"a widget switched off under its child", [&] { holder->SetEnabled(false); }},
      {"a widget resized", [&] { red->SetDimensions(120, 40); }},
      {"a widget's parent moved", [&] { holder->transform().SetLocalPosition({-100, 250, 0}); }},
      {"a list scrolled", [&] { list->SetClipOffset({0, 40}); }},
      {"a list's region", [&] { list->SetBaseClipRegion({150, -200}, {60, 100}); }},
      {"a label's text", [&] { label->SetText("Moves 19"); }},
      // One call more for it: the calls of the items after it, drawn as before, move along.
      {"a label's text on two lines", [&] { label->SetText("Moves\n19"); }},
      {"a sprite's picture", [&] { picture->SetSpriteName("mask_circle"); }, {105, 255, 0}, {0, 1, 0, 1}},
      {"the interface's camera moved", [&] { ui.camera->transform().SetLocalPosition({0.05f, 0, -10}); }},
      {"a widget's colour", [&] { red->SetColor({1, 1, 0, 1}); }},
      {"a widget's depth", [&] { spot->SetDepth(0); }},
      {"a widget's pivot", [&] { picture->SetPivot(UIWidget::Pivot::BottomLeft); }},
      {"a plain widget filled", [&] { plain->SetDrawsFill(true); }},
      {"a bar's fill", [&] { bar->SetFillAmount(0.3f); }},
      {"a bar's direction", [&] { bar->SetFillDirection(UISprite::FillDirection::Vertical); }},
      {"a bar inverted", [&] { bar->SetInvertFill(true); }},
      {"a bar drawn whole", [&] { bar->SetType(UISprite::Type::Simple); }},
      {"a sprite flipped", [&] { arrow->SetFlip(false, true); }},
      {"a label's size", [&] { label->SetFontSize(30); }},
      {"a label's font", [&] { label->SetFont("Font/CookieRun Bold"); }},
      {"a label's alignment", [&] { label->SetAlignment(UILabel::Alignment::Left); }},
      {"a label's outline", [&] { label->SetOutline(true, Color::black(), 3); }},
      {"a label's spacing", [&] { lines->SetSpacingY(30); }},
      {"a label's most lines", [&] { lines->SetMaxLineCount(1); }},
      {"a label's overflow", [&] { lines->SetOverflow(UILabel::Overflow::ClampContent); }},
      {"a label bent", [&] {
         label->RebuildGlyphs();
         bend(20);
       }},
      {"a bent label bent again", [&] { bend(20); }},
      {"a bent label flat again", [&] { label->RebuildGlyphs(); }},
      {"a panel's depth", [&] { front->SetDepth(0); }},
      // Every item after it moves to another place in the list.
      {"a widget switched on beneath the others", [&] { late->SetEnabled(true); }},
      // The other keeps what it was filled with only while it did not change itself.
      {"one widget moved while another changed", [&] {
         holder->transform().SetLocalPosition({-120, 250, 0});
         bar->SetFillDirection(UISprite::FillDirection::Radial360);
       }},
      {"a cut-out switched on", [&] { hole->SetEnabled(true); }},
      // Not under the widgets it cuts: its move reaches no widget's stamp.
      {"a cut-out moved", [&] { hole->transform().SetLocalPosition({-60, -50, 0}); }},
      // Unanchored, it left the late pass during the quiet spell; the anchor brings it back.
      {"an anchor set on a widget at rest", [&] { plain->leftAnchor = {ui.rootObject, 0, 10}; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    // After a plain DrawScene the next call draws.
    for (int f = 0; f < 2; ++f) {
      ui.driver.Step();
      r->DrawSceneIfChanged();
    }
    for (int f = 0; f < 30; ++f) {
      ui.driver.Step();
      EXPECT_FALSE(r->DrawSceneIfChanged());
    }
    c.make();
    ui.driver.Step();
    EXPECT_TRUE(r->DrawSceneIfChanged());
    if (c.was.a > 0) {
      const Vector2 p = ui.Screen(c.look);
      EXPECT_GT(Distance(r->PixelAt(int(p.x), int(p.y)), c.was), 0.5f);
    }
    const auto kept = r->ReadRgb();
    UIDrawList::Forget();
    r->DrawScene();
    EXPECT_TRUE(kept == r->ReadRgb());
  }
}

// A renderer that keeps what it drew, beside one that draws every frame from nothing.
class IdleDrawAgainstFreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(r, nullptr);
    ASSERT_NE(fresh, nullptr);
    AddPlayCamera();
  }
  std::vector<std::uint8_t> DrawnFromNothing() {
    fresh->OutputResized();  // drops what was kept
    fresh->DrawScene();
    return fresh->ReadRgb();
  }
  std::unique_ptr<Renderer> r = Renderer::CreateOffscreen(540, 960);
  std::unique_ptr<Renderer> fresh = Renderer::CreateOffscreen(540, 960);
  testing::Driver driver;
};

// A frame is skipped when its sprites would put the same pixels on screen, though their floats
// moved; the first frame in which a whole pixel changes is drawn, and every frame shows what one
// drawn from nothing shows.
TEST_F(IdleDrawAgainstFreshTest, FramesThatMoveNoWholePixelAreSkippedTheRestDrawnAsFromNothing) {
  auto sprite = [](const char* name, Vector3 at, Color colour) {
    auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    s->SetSprite(name);
    s->SetColor(colour);
    s->transform().SetPosition(at);
    return s;
  };
  // A one-colour picture and another, stretched; one at its own size; one tinted.
  SpriteRenderer* square = sprite("mask_square", {-1.5f, 1.5f, 0}, {1, 0, 0, 1});
  SpriteRenderer* circle = sprite("mask_circle", {1.5f, 1.5f, 0}, {0, 1, 0, 1});
  SpriteRenderer* plain = sprite("mask_circle", {-1.5f, -1.5f, 0}, {1, 1, 1, 1});
  SpriteRenderer* tinted = sprite("mask_circle", {1.5f, -1.5f, 0}, {0, 0, 1, 1});
  square->transform().SetLocalScale({1.3f, 1.3f, 1});
  circle->transform().SetLocalScale({1.6f, 1.6f, 1});
  struct Drift {
    const char* name;
    std::function<void(float)> at;  // by a step's part of a pixel (about a fifth)
  };
  const Drift drifts[] = {
      {"a one-colour picture growing wider", [&](float k) { square->transform().SetLocalScale({1.3f + 0.003f * k, 1.3f, 1}); }},
      {"a one-colour picture growing taller", [&](float k) { square->transform().SetLocalScale({1.3f, 1.3f + 0.003f * k, 1}); }},
      {"a picture growing", [&](float k) { circle->transform().SetLocalScale({1.6f + 0.003f * k, 1.6f + 0.003f * k, 1}); }},
      {"a stretched picture moving right", [&](float k) { circle->transform().SetPosition({1.5f + 0.0025f * k, 1.5f, 0}); }},
      {"a stretched picture moving up", [&](float k) { circle->transform().SetPosition({1.5f, 1.5f + 0.0025f * k, 0}); }},
      {"a picture at its own size moving", [&](float k) { plain->transform().SetPosition({-1.5f + 0.0025f * k, -1.5f - 0.002f * k, 0}); }},
      {"a tint fading", [&](float k) { tinted->SetColor({0, 0, 1, 1 - 0.0012f * k}); }},
      {"a tint turning", [&](float k) { tinted->SetColor({0.0012f * k, 0, 1, 0.5f}); }},
  };
  for (const Drift& d : drifts) {
    SCOPED_TRACE(d.name);
    // Drawn still for a while, so what stays joins the kept layer and the drift is drawn over it.
    for (int f = 0; f < 12; ++f) {
      driver.Step();
      r->DrawScene();
    }
    int drawn = 0;
    constexpr int kSteps = 24;
    for (int k = 0; k <= kSteps; ++k) {
      d.at(float(k));
      driver.Step();
      if (r->DrawSceneIfChanged() && k > 0) ++drawn;
      ASSERT_TRUE(r->ReadRgb() == DrawnFromNothing()) << "step " << k;
    }
    EXPECT_GT(drawn, 0) << "whole pixels changed";
    EXPECT_LT(drawn, kSteps) << "some steps changed none";
  }
}

// A sprite cut by a mask into more or fewer parts as it moves, every frame, before another cut by a
// mask of its own that stays: each frame shows what one drawn from nothing shows.
TEST_F(IdleDrawAgainstFreshTest, ASpriteCutIntoMorePartsAsItMovesLeavesTheNextOnesCutAsItWas) {
  auto masked = [](const char* name, Vector3 at, Color colour, Vector3 maskAt) {
    auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    s->SetSprite("mask_square");
    s->SetColor(colour);
    s->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    s->transform().SetPosition(at);
    s->transform().SetLocalScale({2, 2, 1});
    GameObject::Create("mask")->AddComponent<SpriteMask>()->transform().SetPosition(maskAt);
    return s;
  };
  SpriteRenderer* moving = masked("moving", {-1, 0.2f, 0}, {1, 0, 0, 1}, {0, 0, 0});
  masked("still", {0.3f, -3, 0}, {0, 1, 0, 1}, {0, -3, 0});
  for (int f = 0; f < 12; ++f) {
    driver.Step();
    r->DrawScene();
  }
  // Over its mask's side (3 parts), across it (4), then clear of it.
  for (int k = 0; k <= 30; ++k) {
    moving->transform().SetPosition({-1 + 0.1f * float(k), 0.2f - 0.01f * float(k), 0});
    driver.Step();
    r->DrawSceneIfChanged();
    ASSERT_TRUE(r->ReadRgb() == DrawnFromNothing()) << "step " << k;
  }
}

// A sprite that comes over the one drawn after it now and then, resting away from it between: the
// one after it may join the kept layer only while nothing before it is over it, and every frame
// shows what one drawn from nothing shows.
TEST_F(IdleDrawAgainstFreshTest, ASpriteComingOverTheNextNowAndThenStaysUnderIt) {
  auto* visitor = GameObject::Create("visitor")->AddComponent<SpriteRenderer>();
  visitor->SetSprite("mask_circle");
  visitor->SetColor({1, 0, 0, 1});
  auto* next = GameObject::Create("next")->AddComponent<SpriteRenderer>();
  next->SetSprite("mask_square");
  next->SetColor({0, 0, 1, 1});
  next->transform().SetPosition({0, -1.5f, 0});
  // Drawn every frame, long enough for the one after it to have stayed the same past any wait to
  // join again.
  for (int k = 0; k < 240; ++k) {
    const bool over = k % 16 >= 12;
    visitor->transform().SetPosition({0, over ? -1.1f : 1.5f + 0.05f * float(k % 16), 0});
    driver.Step();
    r->DrawSceneIfChanged();
    ASSERT_TRUE(r->ReadRgb() == DrawnFromNothing()) << "frame " << k;
  }
}

// An unchanged sprite is never read again: each way a change reaches it tells the renderer. After
// an idle spell, every such change is drawn in the next frame, as a frame drawn from nothing draws it.
TEST_F(IdleDrawAgainstFreshTest, EachWayASpriteChangesAfterAnIdleSpellIsDrawnAsFromNothing) {
  for (Renderer* each : {r.get(), fresh.get()}) each->SetSortingLayers({"Front"});
  auto sprite = [](const char* name, GameObject* object, Vector3 at, Color colour) {
    auto* s = object->AddComponent<SpriteRenderer>();
    s->SetSprite(name);
    s->SetColor(colour);
    s->transform().SetPosition(at);
    return s;
  };
  GameObject* grand = GameObject::Create("grand");
  GameObject* parent = GameObject::Create("parent", &grand->transform());
  SpriteRenderer* kid = sprite("mask_square", GameObject::Create("kid", &parent->transform()), {-1.5f, 1.5f, 0}, {1, 0, 0, 1});
  SpriteRenderer* solo = sprite("mask_circle", GameObject::Create("solo"), {1.5f, 1.5f, 0}, {0, 1, 0, 1});
  solo->SetSortingLayerName("Front");
  // Under the circle until its layer ranks above the circle's.
  SpriteRenderer* back = sprite("mask_square", GameObject::Create("back"), {1.8f, 1.8f, 0}, {1, 1, 0, 1});
  back->SetSortingLayerName("Over");
  SpriteRenderer* doomed = sprite("mask_square", GameObject::Create("doomed"), {-1.5f, -1.5f, 0}, {0, 0, 1, 1});
  Camera* camera = Camera::main();
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a grandparent moved", [&] { grand->transform().SetPosition({0.3f, -0.2f, 0}); }},
      {"a parent turned", [&] { parent->transform().SetLocalEulerAngles({0, 0, 30}); }},
      {"a parent scaled", [&] { parent->transform().SetLocalScale({1.4f, 1.4f, 1}); }},
      {"a sprite put under another parent", [&] { kid->transform().SetParent(&solo->transform(), false); }},
      {"a colour", [&] { solo->SetColor({0, 1, 1, 1}); }},
      {"an alpha", [&] { solo->SetAlpha(0.4f); }},
      {"a flip", [&] { kid->SetFlipX(true); }},
      {"a picture", [&] { back->SetSprite("mask_circle"); }},
      {"a sorting order", [&] { kid->SetSortingOrder(5); }},
      {"a sorting layer", [&] { kid->SetSortingLayerName("Front"); }},
      {"the sorting layers", [&] {
         for (Renderer* each : {r.get(), fresh.get()}) each->SetSortingLayers({"Front", "Over"});
       }},
      {"a draw mode and size", [&] {
         back->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
         back->SetSize({0.5f, 0.5f});
       }},
      {"a sprite switched off", [&] { solo->SetEnabled(false); }},
      {"a sprite switched on", [&] { solo->SetEnabled(true); }},
      {"an object on a layer the camera leaves out", [&] { back->gameObject()->SetLayer(Camera::kUiLayer); }},
      {"an object back on the camera's layer", [&] { back->gameObject()->SetLayer(0); }},
      {"the camera moved", [&] { camera->transform().SetPosition({0.4f, 0, -10}); }},
      {"the camera leaves the sprites' layer out", [&] { camera->SetCullingMask(camera->cullingMask() & ~1u); }},
      {"the camera takes it in again", [&] { camera->SetCullingMask(camera->cullingMask() | 1u); }},
      // The pool most likely gives the new one the old one's memory, at its place in the walk.
      {"a sprite destroyed and another made in its place", [&] {
         Object::Destroy(doomed->gameObject());
         driver.Step();
         doomed = sprite("mask_circle", GameObject::Create("doomed"), {-1, -2, 0}, {1, 0, 1, 1});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    for (int f = 0; f < 4; ++f) {
      driver.Step();
      r->DrawSceneIfChanged();
    }
    for (int f = 0; f < 20; ++f) {
      driver.Step();
      EXPECT_FALSE(r->DrawSceneIfChanged());
    }
    c.make();
    driver.Step();
    EXPECT_TRUE(r->DrawSceneIfChanged());
    EXPECT_TRUE(r->ReadRgb() == DrawnFromNothing());
  }
}

// A frame's line finds its picture by its place in the frame while it is the same text; once the
// pictures were dropped (too many kept), or the line changed, it is looked up again.
TEST_F(IdleDrawAgainstFreshTest, ALineKeptByItsPlaceIsLookedUpAgainWhenItOrThePicturesChanged) {
  std::string line = "Moves 20";
  TextStyle style{"Font/Cafe24Ohsquare", 48};
  auto draw = [&](Renderer& into, const Camera&) { into.DrawText(line, {20, 400, 500, 80}, style); };
  r->AddDrawer(draw);
  fresh->AddDrawer(draw);
  const std::function<void()> changes[] = {
      [&] {
        // Outside a frame, into the same cache: it fills and is dropped.
        for (int i = 0; i < 600; ++i) r->DrawText("filler " + std::to_string(i), {0, 0, 10, 10}, style);
      },
      [&] { line = "Moves 19"; },
      [&] { style.color = {1, 0, 0, 1}; },
      [&] { style.outline = 3; },
  };
  for (const auto& change : changes) {
    r->DrawScene();
    change();
    r->DrawScene();
    EXPECT_TRUE(r->ReadRgb() == DrawnFromNothing());
  }
}

// Each camera's frame reads a mesh's geometry as that camera sees it, though the mesh is one.
TEST_F(IdleDrawAgainstFreshTest, AMeshSeenByTwoCamerasIsDrawnWhereEachOneSeesIt) {
  auto square = std::make_shared<Mesh>();
  square->vertices = {{-0.4f, -0.4f, 0}, {-0.4f, 0.4f, 0}, {0.4f, 0.4f, 0}, {0.4f, -0.4f, 0}};
  square->colors.assign(4, Color{0, 1, 0, 1});
  square->indices = {0, 1, 2, 0, 2, 3};
  GameObject::Create("mesh")->AddComponent<MeshFilter>()->SetMesh(square);
  Camera* second = AddPlayCamera();
  second->SetDepth(0.5f);
  second->gameObject()->transform().SetPosition({2, 0, -10});
  Camera* first = Camera::main();
  for (int f = 0; f < 12; ++f) {
    SCOPED_TRACE(f);
    driver.Step();
    r->DrawScene();
    for (Camera* camera : {first, second}) {
      const Vector3 p = camera->WorldToScreenPoint({0, 0, 0});
      EXPECT_LT(Distance(r->PixelAt(int(p.x), int(p.y)), {0, 1, 0, 1}), 0.1f);
    }
    EXPECT_TRUE(r->ReadRgb() == DrawnFromNothing());
  }
}

// A drawer's run of calls taken again whole draws as the same calls made anew, the slice cache
// dropped between frames too.
TEST_F(IdleDrawAgainstFreshTest, ARunOfCallsTakenAgainDrawsAsTheCallsMadeAnew) {
  const int owner = 0;
  auto calls = [](Renderer& into) {
    into.DrawSprite("ui_window", {40.4f, 200.3f, 301.7f, 400.6f}, {{1, 1, 1, 0.8f}});
    into.DrawSprite("ui_white", {100, 100, 50, 50}, {{0, 1, 0, 1}});
  };
  r->AddDrawer([&](Renderer& into, const Camera&) {
    if (into.RepeatCalls(&owner)) return;
    into.BeginCalls(&owner);
    calls(into);
    into.EndCalls(&owner);
  });
  // `fresh` makes its calls every frame here, and keeps its layer like `r`.
  fresh->AddDrawer([&](Renderer& into, const Camera&) { calls(into); });
  for (int f = 0; f < 40; ++f) {
    SCOPED_TRACE(f);
    for (Renderer* into : {r.get(), fresh.get()}) {
      into->DrawScene();
      // Outside a frame: too many sizes, and every slice kept is dropped.
      if (f == 20)
        for (int i = 0; i < 100; ++i) into->DrawSprite("ui_window", {0, 0, float(300 + i), 400});
    }
    ASSERT_TRUE(r->ReadRgb() == fresh->ReadRgb());
  }
}

}  // namespace
}  // namespace host::sdl

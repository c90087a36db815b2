// Offscreen rendering of scenes of view components: what lands on which pixel.
#include "host/sdl/Renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <jpeglib.h>

#include "host/core/GameObject.h"
#include "host/sdl/SpriteArt.h"
#include "host/testing/Driver.h"
#include "host/view/Animator.h"
#include "host/view/Camera.h"
#include "host/view/LightningBolt.h"
#include "host/view/LineRenderer.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextMesh.h"

namespace host::sdl {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// Sums the differences of red, green and blue and leaves alpha out. With channels from 0 to 1 the
// result runs from 0 to 3: red against blue gives 2, so below 0.1 means nearly the same colour and
// above 1 a clearly different one.
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// One offscreen renderer serves the whole suite, while the driver and the camera are made anew for
// each test. Tests that loop over cases call TearDown and SetUp themselves, so that a case does
// not see the objects of the one before. What the renderer itself holds, such as the sorting
// layers, outlives a test and has to be reset in SetUp.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { renderer_ = Renderer::CreateOffscreen(kWidth, kHeight).release(); }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(renderer_, nullptr);
    renderer_->SetSortingLayers({});
    driver_ = std::make_unique<testing::Driver>();
    camera_ = GameObject::Create("PlayCamera")->AddComponent<Camera>(Camera::Role::PlayField);
    // The camera looks along +z from -10, so a smaller z is nearer to it; the depth cases rely on
    // this.
    camera_->gameObject()->transform().SetPosition({0, 0, -10});
  }
  void TearDown() override { driver_.reset(); }

  // Builds an object with a sprite renderer and returns a pointer the caller does not free. The
  // same name serves the object and the picture, so the object must be created before the name is
  // moved into SetSprite.
  static SpriteRenderer* Sprite(std::string name, Vector3 at, Color color = Color::white(), int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(name));
    sr->SetColor(color);
    sr->SetSortingOrder(order);
    return sr;
  }
  // Reads the frame drawn last, so a change to the scene shows here only after another DrawScene.
  Color At(Vector3 world) const {
    const Vector3 p = camera_->WorldToScreenPoint(world);
    return renderer_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Pixels in a world-space box that differ from `before`.
  int Changed(const std::vector<std::uint8_t>& before, Vector2 lo, Vector2 hi) const {
    const std::vector<std::uint8_t> after = renderer_->ReadRgb();
    const Vector3 a = camera_->WorldToScreenPoint(lo), b = camera_->WorldToScreenPoint(hi);
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
        // Screen y counts up from the bottom while the rows of the image run from the top, hence
        // the flip: screen y 0 is row 959, whose first byte is at 959 * 540 * 3 = 1553580.
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 3;
        // A pixel counts once when its three channel differences add up to more than 30 out of
        // 765, so slight rounding is ignored.
        n += std::abs(after[i] - before[i]) + std::abs(after[i + 1] - before[i + 1]) +
                 std::abs(after[i + 2] - before[i + 2]) >
             30;
      }
    return n;
  }

  static inline Renderer* renderer_ = nullptr;
  std::unique_ptr<testing::Driver> driver_;
  Camera* camera_ = nullptr;
};

TEST_F(RenderTest, EachPieceShowsItsDisplayColourAtItsCentre) {
  for (int c = 1; c <= 6; ++c) Sprite("item_0" + std::to_string(c), {(c - 3.5f) * 0.8f, 0, 0});
  renderer_->DrawScene();
  for (int c = 1; c <= 6; ++c) {
    const Color seen = At({(c - 3.5f) * 0.8f, 0, 0});
    // 0 means no candidate yet; testing for it first keeps PieceColor from being asked for colour
    // 0. On a tie the lower number stays, as the comparison is strict.
    int nearest = 0;
    for (int k = 1; k <= 6; ++k)
      if (nearest == 0 || Distance(seen, PieceColor(k)) < Distance(seen, PieceColor(nearest))) nearest = k;
    EXPECT_EQ(nearest, c) << "piece of colour " << c;
  }
}

TEST_F(RenderTest, SortingLayerThenOrderThenDepthThenCreationDecideTheFront) {
  struct Side {
    int order;
    float z;
    const char* layer = "Default";
    bool ui = false;
  };
  struct Case {
    const char* name;
    Side first, second;
    bool firstInFront;
  };
  const Case cases[] = {
      {"higher order in front though farther", {1, 5}, {0, -5}, true},
      {"same order: nearer in front", {0, 1}, {0, -1}, false},
      {"same order and depth: created later in front", {0, 0}, {0, 0}, false},
      {"later sorting layer in front of any order", {-5, 0, "Front"}, {10, 0}, true},
      {"the UI camera draws after the play field", {-5, 0, "Default", true}, {10, -5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the scene left by the previous case. SetUp also empties the sorting layers, so the
    // Front layer has to be set after it.
    TearDown();
    SetUp();
    renderer_->SetSortingLayers({"Front"});
    GameObject* uiCamera = GameObject::Create("UICamera");
    uiCamera->AddComponent<Camera>(Camera::Role::UI);
    // Same place as the play field camera, so that both sprites cover the centre pixel and only
    // the drawing order decides its colour.
    uiCamera->transform().SetPosition({0, 0, -10});
    auto make = [&](const Side& s, Color colour) {
      SpriteRenderer* sr = Sprite("mask_square", {0, 0, s.z}, colour, s.order);
      sr->SetSortingLayerName(s.layer);
      if (s.ui) sr->gameObject()->SetLayer(Camera::kUiLayer);
    };
    // The first side is created before the second, which the case with equal order and depth
    // depends on.
    make(c.first, kRed);
    make(c.second, kBlue);
    renderer_->DrawScene();
    EXPECT_LT(Distance(At({0, 0, 0}), c.firstInFront ? kRed : kBlue), 0.1f);
  }
}

TEST_F(RenderTest, MaskCutsItsRectangleOutOfTheSpritesInItsRange) {
  using MI = SpriteMaskInteraction;
  struct Case {
    const char* name;
    MI interaction;
    bool custom;
    int back, front;
    bool outsideShows, insideShows;
  };
  const Case cases[] = {
      {"no custom range masks every sprite outside", MI::VisibleOutsideMask, false, 0, 0, true, false},
      {"order inside (back, front]", MI::VisibleOutsideMask, true, 0, 1, true, false},
      {"order outside the range", MI::VisibleOutsideMask, true, 1, 5, true, true},
      {"a sprite without interaction is never cut", MI::None, false, 0, 0, true, true},
      {"visible inside shows only what the mask covers", MI::VisibleInsideMask, false, 0, 0, false, true},
      {"visible inside with no mask in range shows nothing", MI::VisibleInsideMask, true, 1, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SpriteRenderer* sheet = Sprite("mask_square", {0, 0, 0}, kRed, 1);
    sheet->SetMaskInteraction(c.interaction);
    sheet->gameObject()->transform().SetLocalScale({3, 3, 1});
    GameObject* hole = GameObject::Create("Hole");
    hole->transform().SetPosition({0.72f, 0, 0});
    auto* mask = hole->AddComponent<SpriteMask>();
    mask->SetSprite("mask_square");
    mask->SetCustomRangeActive(c.custom);
    mask->SetBackSortingOrder(c.back);
    mask->SetFrontSortingOrder(c.front);
    renderer_->DrawScene();
    EXPECT_EQ(Distance(At({-0.72f, 0, 0}), kRed) < 0.1f, c.outsideShows) << "outside the mask";
    EXPECT_EQ(Distance(At({0.72f, 0, 0}), kRed) < 0.1f, c.insideShows) << "inside the mask";
  }
  // An untinted piece at its own size (blitted straight offscreen) is cut the same way.
  TearDown();
  SetUp();
  Sprite("item_04", {0, 0, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  GameObject* hole = GameObject::Create("Hole");
  hole->transform().SetPosition({0.36f, 0, 0});
  hole->AddComponent<SpriteMask>()->SetSprite("mask_square");
  for (int frame = 0; frame < 12; ++frame) {
    driver_->Step();
    renderer_->DrawScene();
    const Color table = At({-3.f, 0, 0});
    ASSERT_GT(Distance(At({-0.15f, 0, 0}), table), 0.3f) << "outside the mask, frame " << frame;
    ASSERT_LT(Distance(At({0.15f, 0, 0}), table), 0.02f) << "inside the mask, frame " << frame;
  }
}

TEST_F(RenderTest, UnknownSpriteDrawsThePlaceholderWithItsName) {
  Sprite("no_such_sprite", {0, 0, 0})->gameObject()->transform().SetLocalScale({6, 6, 1});
  renderer_->DrawScene();
  int magenta = 0, white = 0;
  for (int i = -20; i <= 20; ++i)
    for (int j = -4; j <= 4; ++j) {
      const Color c = At({i * 0.04f, j * 0.02f, 0});
      magenta += Distance(c, {1, 0, 1, 1}) < 0.2f;
      white += Distance(c, Color::white()) < 0.2f;
    }
  EXPECT_GT(magenta, 20);
  EXPECT_GT(white, 5) << "the name is written over the checks";
  EXPECT_TRUE(driver_->HasLog("no_such_sprite"));
}

TEST_F(RenderTest, SpriteColourAlphaAndFlip) {
  Sprite("mask_square", {-1.5f, 0, 0}, kGreen);
  Sprite("mask_square", {0, 0, 0}, {1, 0, 0, 0});
  SpriteRenderer* handle = Sprite("panel_Creator_handle", {1.5f, 0, 0});
  renderer_->DrawScene();
  EXPECT_LT(Distance(At({-1.5f, 0, 0}), kGreen), 0.1f);
  EXPECT_GT(Distance(At({0, 0, 0}), kRed), 1.f);
  // The handle lies along one diagonal; flipped, along the other.
  auto diagonal = [&] {
    // The ink-weighted mean of x * y about the sprite's centre. Ink along the rising diagonal
    // gives a positive value, ink along the falling one a negative value: a dot at (0.1, 0.1) adds
    // 0.01 times its ink, and its mirror image at (-0.1, 0.1) takes as much away. A flip therefore
    // changes the sign.
    float moment = 0, mass = 0;
    for (int i = -9; i <= 9; ++i)
      for (int j = -9; j <= 9; ++j) {
        const float x = i * 0.02f, y = j * 0.02f;
        const float ink = std::max(At({1.5f + x, y, 0}).r - 0.3f, 0.f);
        moment += x * y * ink;
        mass += ink;
      }
    return moment / mass;
  };
  const float straight = diagonal();
  handle->SetFlipX(true);
  renderer_->DrawScene();
  const float flipped = diagonal();
  EXPECT_GT(std::fabs(straight), 0.002f);
  EXPECT_LT(straight * flipped, 0.f);
}

// The animator moves what is drawn: a fade-in and a growth seen at their start and end.
TEST_F(RenderTest, AnimatorTracksDriveWhatIsDrawn) {
  SpriteRenderer* sr = Sprite("mask_square", {0, 0, 0}, kGreen);
  auto* animator = sr->gameObject()->AddComponent<Animator>();
  AnimatorState pop;
  pop.name = "Pop";
  pop.length = 0.5f;
  pop.tracks.push_back({AnimationTrack::Property::Alpha, "", {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}}});
  pop.tracks.push_back({AnimationTrack::Property::LocalScale, "", {{0, {1, 1, 1}}, {0.5f, {3, 3, 1}}}});
  animator->AddState(pop);
  animator->Play("Pop");
  // No step runs between Play and this draw, so the keys at time 0 have to be in force already.
  renderer_->DrawScene();
  EXPECT_GT(Distance(At({0, 0, 0}), kGreen), 1.f) << "faded out at the start";
  // This is past the state's length of 0.5, so its last keys have to hold: alpha 1 and scale 3.
  driver_->Advance(0.6f);
  renderer_->DrawScene();
  EXPECT_LT(Distance(At({0, 0, 0}), kGreen), 0.1f);
  EXPECT_LT(Distance(At({0.9f, 0, 0}), kGreen), 0.1f) << "grown to three cells";
}

TEST_F(RenderTest, MeshesLinesBoltsAndParticlesDraw) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> build;
    bool draws;
  };
  const Case cases[] = {
      {"mesh in vertex colours",
       [](GameObject* go) {
         auto mesh = std::make_shared<Mesh>();
         mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}};
         mesh->colors = {kGreen, kGreen, kGreen};
         mesh->indices = {0, 1, 2};
         go->AddComponent<MeshFilter>()->SetMesh(mesh);
       },
       true},
      {"mesh with a bad index",
       [](GameObject* go) {
         auto mesh = std::make_shared<Mesh>();
         mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}};
         // Index 7 points past the three vertices; the mesh must be left out rather than read
         // beyond its array.
         mesh->indices = {0, 1, 7};
         go->AddComponent<MeshFilter>()->SetMesh(mesh);
       },
       false},
      {"line",
       [](GameObject* go) {
         auto* line = go->AddComponent<LineRenderer>();
         line->SetPositions({{-0.5f, 0, 0}, {0.5f, 0, 0}});
       },
       true},
      {"bolt once triggered",
       [](GameObject* go) {
         auto* bolt = go->AddComponent<LightningBolt>();
         bolt->SetStartPosition({-0.5f, 0, 0});
         bolt->SetEndPosition({0.5f, 0, 0});
         bolt->Trigger();
       },
       true},
      {"bolt never triggered",
       [](GameObject* go) {
         auto* bolt = go->AddComponent<LightningBolt>();
         bolt->SetStartPosition({-0.5f, 0, 0});
         bolt->SetEndPosition({0.5f, 0, 0});
       },
       false},
      {"playing particles",
       [](GameObject* go) {
         auto* ps = go->AddComponent<ParticleSystem>();
         ps->SetStartSize(0.6f);
         ps->Play();
       },
       true},
      {"stopped particles", [](GameObject* go) { go->AddComponent<ParticleSystem>()->Stop(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    renderer_->DrawScene();
    // The scene without the object is the baseline, so the table's own gradient does not count as
    // a change.
    const std::vector<std::uint8_t> before = renderer_->ReadRgb();
    c.build(GameObject::Create(c.name));
    // Ten steps give playing particles time to appear, and the cases that should draw nothing time
    // to prove it.
    driver_->Step(10);
    renderer_->DrawScene();
    EXPECT_EQ(Changed(before, {-0.6f, -0.6f}, {0.6f, 0.6f}) > 20, c.draws);
  }
}

// The software renderer keeps what stays the same between frames and starts each frame from it;
// every kind of change to a kept scene shows at once and stays shown, and the frame is the one a
// redraw from nothing gives.
TEST_F(RenderTest, ChangesToSpritesThatStayedTheSameShowAtOnce) {
  struct Scene {
    SpriteRenderer *floor, *piece, *cage, *cut;
    GameObject* hole;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    Vector3 probe;
    std::optional<Color> expect;  // none: the table's colour shows
  };
  const Vector3 kFloorAt{0, 0, 0}, kPieceAt{-0.9f, 0, 0}, kCageAt{0.9f, 0, 0}, kCutAt{2.f, 0, 0};
  const Case cases[] = {
      {"a removed layer object is no longer drawn", [](Scene& s) { Object::Destroy(s.cage->gameObject()); }, kCageAt,
       std::nullopt},
      {"a hidden one neither", [](Scene& s) { s.cage->gameObject()->SetActive(false); }, kCageAt, std::nullopt},
      {"a new colour shows", [](Scene& s) { s.cage->SetColor(kRed); }, kCageAt, kRed},
      {"a new picture shows",
       [](Scene& s) {
         s.cage->SetColor(Color::white());
         s.cage->SetSprite("ui_white");
       },
       kCageAt, Color::white()},
      {"what moves away leaves the table",
       [](Scene& s) {
         s.piece->gameObject()->transform().SetPosition({0.9f, 1.5f, 0});
       },
       kPieceAt, std::nullopt},
      {"what moves under a kept sprite stays beneath it",
       [&](Scene& s) { s.piece->gameObject()->transform().SetPosition(kCageAt); }, kCageAt, kBlue},
      {"what moves over a kept sprite shows in front",
       [&](Scene& s) { s.cage->gameObject()->transform().SetPosition(kFloorAt); }, kFloorAt, kBlue},
      {"a new sprite behind a kept one stays beneath it", [&](Scene&) { Sprite("mask_square", kCageAt, kRed, 0); },
       kCageAt, kBlue},
      {"a mask moved over a kept sprite cuts it", [&](Scene& s) { s.hole->transform().SetPosition(kCageAt); }, kCageAt,
       std::nullopt},
      {"a removed mask uncovers what it cut", [](Scene& s) { Object::Destroy(s.hole); }, kCutAt, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Scene scene{Sprite("mask_square", kFloorAt, kRed, 0), Sprite("mask_square", kPieceAt, kGreen, 0),
                Sprite("mask_square", kCageAt, kBlue, 1), Sprite("mask_square", kCutAt, kGreen, 1),
                GameObject::Create("Hole")};
    scene.hole->transform().SetPosition(kCutAt);
    for (SpriteRenderer* sr : {scene.floor, scene.piece, scene.cage, scene.cut})
      sr->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    auto* mask = scene.hole->AddComponent<SpriteMask>();
    mask->SetSprite("mask_square");
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(0);
    mask->SetFrontSortingOrder(1);  // cuts the sprites of order 1 only
    auto frames = [&](int n) {
      for (int f = 0; f < n; ++f) {
        driver_->Step();
        renderer_->DrawScene();
      }
    };
    frames(12);
    ASSERT_GT(Distance(At(kCutAt), kGreen), 0.5f) << "the mask cuts the sprite under it";
    c.change(scene);
    for (int n : {1, 12}) {
      frames(n);
      // The table is a vertical gradient: the same colour along a row.
      const Color expect = c.expect.value_or(At({-3.f, c.probe.y, 0}));
      EXPECT_LT(Distance(At(c.probe), expect), 0.1f) << n << " frame(s) after the change";
    }
    const std::vector<std::uint8_t> kept = renderer_->ReadRgb();
    renderer_->OutputResized();  // drops what was kept
    renderer_->DrawScene();
    EXPECT_TRUE(kept == renderer_->ReadRgb()) << "the frame differs from one drawn from nothing";
  }
}

// An outline mesh (four thin quads) round a pulsing sprite may be kept though its bounds hold
// the sprite; one moving beneath an edge keeps it out. Each frame drawn from what was kept (only
// where it changed) equals one drawn from nothing.
TEST_F(RenderTest, AnOutlineMeshRoundWhatChangesIsDrawnAsFromNothing) {
  auto outline = std::make_shared<Mesh>();
  const float in = 1.4f, out = 1.5f;
  for (auto [x0, y0, x1, y1] : {std::array{-out, -out, out, -in}, std::array{-out, in, out, out},
                                std::array{-out, -in, -in, in}, std::array{in, -in, out, in}}) {
    const int base = static_cast<int>(outline->vertices.size());
    outline->vertices.insert(outline->vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    outline->colors.insert(outline->colors.end(), 4, Color{1, 1, 0, 0.5f});
    for (int k : {0, 1, 2, 0, 2, 3}) outline->indices.push_back(base + k);
  }
  Sprite("mask_square", {0, -3.f, 0}, kBlue, 0);  // still: the layer holds it
  SpriteRenderer* pulsing = Sprite("mask_square", {0, 0, 0}, kRed, 0);
  SpriteRenderer* moving = Sprite("mask_square", {-2.5f, 1.f, 0}, kGreen, 0);
  GameObject* go = GameObject::Create("Outline");
  auto* filter = go->AddComponent<MeshFilter>();
  filter->SetMesh(outline);
  filter->SetSortingOrder(1);
  for (int f = 0; f < 60; ++f) {
    driver_->Step();
    pulsing->SetColor({1, float(f % 10) / 10.f, 0, 1});
    // Still for its first half, then across the outline's left edge.
    if (f >= 30) moving->gameObject()->transform().SetPosition({-2.5f + float(f - 30) * 0.05f, 1.f, 0});
    renderer_->DrawSceneIfChanged();
    if (f % 6 != 5) continue;
    SCOPED_TRACE("frame " + std::to_string(f));
    const std::vector<std::uint8_t> kept = renderer_->ReadRgb();
    renderer_->OutputResized();  // drops what was kept
    renderer_->DrawScene();
    ASSERT_TRUE(kept == renderer_->ReadRgb()) << "the frame differs from one drawn from nothing";
    // Settled again before going on.
    for (int k = 0; k < 12; ++k) renderer_->DrawScene();
  }
}

TEST_F(RenderTest, DrawersDrawTextAfterTheirCamera) {
  int calls = 0;
  // The drawer captures a local by reference and the renderer outlives the test, so it has to be
  // removed before the test returns. One call is expected for the scene's one camera.
  const std::uint64_t token = renderer_->AddDrawer([&](Renderer& r, const Camera&) {
    ++calls;
    r.DrawText("Score 점수 очки スコア", {0, 400, float(kWidth), 160}, {"Font/Cafe24Ohsquare", 48});
  });
  renderer_->DrawScene();
  renderer_->RemoveDrawer(token);
  EXPECT_EQ(calls, 1);
  int ink = 0;
  // Row 480 is the middle of the text box, which spans 400 to 560.
  for (int x = 0; x < kWidth; x += 2) ink += renderer_->PixelAt(x, 480).r > 0.8f;
  EXPECT_GT(ink, 10);
}

TEST_F(RenderTest, PlayFieldTextShowsOverItsPieceUntilEmptied) {
  // A counter on a piece: white digits in front of the blue piece, gone once the text is empty.
  Sprite("item_04", {0, 0, 0});
  GameObject* go = GameObject::Create("count");
  // Slightly nearer to the camera than the piece, which puts it in front at equal sorting order.
  go->transform().SetPosition({0, 0, -0.01f});
  auto* text = go->AddComponent<TextMesh>();
  text->SetSize(1.f);
  text->SetText("88");
  auto whiteInk = [&] {
    int ink = 0;
    for (float x = -0.5f; x <= 0.5f; x += 0.02f)
      for (float y = -0.5f; y <= 0.5f; y += 0.05f) ink += Distance(At({x, y, 0}), Color::white()) < 0.3f;
    return ink;
  };
  renderer_->DrawScene();
  // Counted before the text is emptied, because whiteInk reads the frame drawn last.
  const int shown = whiteInk();
  text->SetText("");
  renderer_->DrawScene();
  EXPECT_GT(shown, 20);
  // A quarter rather than zero allows for pale spots on the piece itself.
  EXPECT_LT(whiteInk(), shown / 4);
}

TEST_F(RenderTest, JpegCaptureDecodesToTheFrameSize) {
  Sprite("item_01", {0, 0, 0});
  renderer_->DrawScene();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "brillora-capture-test.jpg";
  ASSERT_TRUE(renderer_->SaveJpeg(file));
  std::FILE* in = std::fopen(file.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  jpeg_decompress_struct info{};
  jpeg_error_mgr err{};
  // libjpeg needs its error handler in place before jpeg_create_decompress; the standard one ends
  // the process on a fatal error.
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in);
  ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(info.image_width, static_cast<JDIMENSION>(kWidth));
  EXPECT_EQ(info.image_height, static_cast<JDIMENSION>(kHeight));
  jpeg_destroy_decompress(&info);
  std::fclose(in);
  std::filesystem::remove(file);
  EXPECT_FALSE(renderer_->SaveJpeg("/nonexistent-folder/capture.jpg"));
  EXPECT_TRUE(driver_->HasLog("JpegWriter"));
}

}  // namespace
}  // namespace host::sdl

// The window on SDL's dummy video driver (no display): events pushed into SDL's own queue reach
// the game the way the headless driver's do.
#include "host/sdl/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/host/sdl/SdlMouse.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Application.h"
#include "host/core/GameObject.h"
#include "host/io/PreferenceStore.h"
#include "host/sdl/Renderer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/Collider2D.h"
#include "host/view/SpriteRenderer.h"

namespace host::sdl {
namespace {

// Recorder components are made by AddComponent with no link to the fixture, so they reach its
// event list through this pointer. It is null outside SetUp and TearDown, and Note then records
// nothing.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
 public:
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerDrag(const PointerEvent&) override { Note("drag"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(gameObject()->name() + " " + what);
  }
};

class WindowTest : public ::testing::Test {
 protected:
  // Runs once before the first test, so both variables are set before a window makes SDL read
  // them. The final 1 overwrites values already in the environment.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The software renderer, as on a machine without a GPU (and no GL driver to load).
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  void SetUp() override {
    driver_ = std::make_unique<testing::Driver>();
    journal = &events_;
  }
  // The journal goes first, so callbacks fired while the window and the driver are torn down are
  // not recorded. The window, opened after the driver, is closed before it.
  void TearDown() override {
    journal = nullptr;
    window_.reset();
    driver_.reset();
  }

  void OpenWindow() {
    window_ = Window::Open({540, 960, true});
    ASSERT_NE(window_, nullptr);
  }
  // Two cells side by side that record what reaches them.
  void BuildCells() {
    // The centres are 1.44 apart and the boxes 0.72 wide, so they do not overlap and a point over
    // one centre hits that cell alone.
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>(Camera::Role::PlayField);
    cam->transform().SetPosition({0, 0, -10});
    for (auto [name, x] : {std::pair{"A", -0.72f}, std::pair{"B", 0.72f}}) {
      GameObject* cell = GameObject::Create(name);
      cell->transform().SetPosition({x, 0, 0});
      cell->AddComponent<BoxCollider2D>()->SetSize({0.72f, 0.72f});
      cell->AddComponent<Recorder>();
    }
  }
  // The window point over an object, as the mouse would report it.
  static SDL_Point WindowPoint(const char* name) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(GameObject::Find(name)->transform().position());
    // Screen y counts up from the bottom and window y down from the top, so y is flipped: 480
    // becomes 960 - 1 - 480 = 479. This holds only while the window is 960 high.
    return {static_cast<int>(p.x), 960 - 1 - static_cast<int>(p.y)};
  }
  // Each event gets its own pump and its own frame, so a press and the move after it are not
  // merged into one step. SDL_PushEvent returns 1 when the event was queued, 0 when it was
  // filtered out and a negative number on error.
  void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    window_->PumpEvents();
    driver_->Step();
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  std::unique_ptr<testing::Driver> driver_;
  std::unique_ptr<Window> window_;
  std::vector<std::string> events_;
};

TEST_F(WindowTest, MousePressDragAndReleaseReachTheHandlersTheDriverReaches) {
  OpenWindow();
  BuildCells();
  driver_->Press(GameObject::Find("A"));
  driver_->MoveTo(GameObject::Find("B"));
  driver_->Release();
  // The headless run supplies the expected list, so this test needs no change when the handlers'
  // order does. The check for an empty list keeps two silent runs from passing as equal.
  const std::vector<std::string> headless = events_;
  ASSERT_FALSE(headless.empty());

  events_.clear();
  Push(sdltest::Button(SDL_MOUSEBUTTONDOWN, WindowPoint("A")));
  Push(sdltest::Motion(WindowPoint("B")));
  Push(sdltest::Button(SDL_MOUSEBUTTONUP, WindowPoint("B")));
  EXPECT_EQ(events_, headless);
}

TEST_F(WindowTest, FocusPausesAndResumesAndEscapeIsTheBackKey) {
  OpenWindow();
  BuildCells();
  int backKeys = 0;
  Application::AddBackKeyListener([&] { ++backKeys; });
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  driver_->Step();
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  driver_->Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"A pause", "B pause", "A resume", "B resume"}));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  driver_->Step();
  EXPECT_EQ(backKeys, 1);
}

TEST_F(WindowTest, SizeAndPlaceAreKeptInThePreferences) {
  struct Case {
    const char* name;
    const char* width;
    const char* height;
    int expectWidth, expectHeight;
  };
  // A null width or height leaves its key unset. Sizes that are not numbers, negative or too small
  // give way to the 540 x 960 passed to Open: 20 x 30 is replaced, not raised to some minimum.
  const Case cases[] = {
      {"nothing stored: portrait default", nullptr, nullptr, 540, 960},
      {"stored size", "600", "800", 600, 800},
      {"garbage", "wide", "-4", 540, 960},
      {"too small", "20", "30", 540, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore::Current().DeleteAll();
    if (c.width) PreferenceStore::Current().SetString("window.width", c.width);
    if (c.height) PreferenceStore::Current().SetString("window.height", c.height);
    OpenWindow();
    EXPECT_EQ(window_->renderer().width(), c.expectWidth);
    EXPECT_EQ(window_->renderer().height(), c.expectHeight);
    // The move event goes straight to HandleEvent, past SDL's queue, and makes the window store
    // its size as well as its position. DeleteAll at the top of the loop keeps these values out of
    // the next case.
    window_->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MOVED));
    EXPECT_EQ(PreferenceStore::Current().GetString("window.width"), std::to_string(c.expectWidth));
    EXPECT_TRUE(PreferenceStore::Current().HasKey("window.x"));
    // Assigning a new window to the pointer would close the old one only after the new one had
    // opened, so it is closed here.
    window_.reset();
  }
}

// What the renderer kept of earlier frames is dropped with the old size: a resized window shows
// its sprites where the new size puts them.
TEST_F(WindowTest, AResizedWindowIsDrawnForItsNewSize) {
  OpenWindow();
  GameObject* cam = GameObject::Create("Camera");
  cam->AddComponent<Camera>(Camera::Role::PlayField);
  cam->transform().SetPosition({0, 0, -10});
  const Vector3 at{1.2f, 0, 0};
  GameObject* go = GameObject::Create("Blue");
  go->transform().SetPosition(at);
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->SetSprite("mask_square");
  sprite->SetColor({0, 0, 1, 1});
  Renderer& r = window_->renderer();
  auto frames = [&](int n) {
    for (int f = 0; f < n; ++f) {
      driver_->Step();
      r.DrawScene();
    }
  };
  // PixelAt takes the screen point as the camera gives it, without the flip that WindowPoint needs
  // for the mouse.
  auto blue = [&](Vector3 world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    const Color c = r.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f;
  };
  frames(12);
  ASSERT_TRUE(blue(at));

  SDL_Window* open = nullptr;
  // The test has no SDL handle for the window, so it tries ids until one is live. SDL numbers
  // windows upwards from 1, and the ids of windows closed by earlier tests give null.
  for (Uint32 id = 1; id < 1000 && !open; ++id) open = SDL_GetWindowFromID(id);
  ASSERT_NE(open, nullptr);
  SDL_SetWindowSize(open, 360, 960);
  // The resize reaches the renderer as an event, so its width is still the old one until the queue
  // is pumped.
  window_->PumpEvents();
  ASSERT_EQ(r.width(), 360);
  // The height stays 960, so the scale does too, and the sprite stays at world x 1.2. The old
  // frame squeezed from 540 to 360 would show it near x 0.8 instead; the probes at 1.4 and 0.6
  // tell the two apart, on the first frame and again after twelve more.
  for (int n : {1, 12}) {
    frames(n);
    SCOPED_TRACE(std::to_string(n) + " frame(s) after");
    EXPECT_TRUE(blue(at + Vector3{0.2f, 0, 0}));
    EXPECT_FALSE(blue(at - Vector3{0.6f, 0, 0}));
  }
  const std::vector<std::uint8_t> kept = r.ReadRgb();
  // Telling the renderer of a resize again makes it drop what it kept. No Step comes between, so
  // the scene is unchanged and both pictures must match byte for byte.
  r.OutputResized();
  r.DrawScene();
  EXPECT_TRUE(kept == r.ReadRgb()) << "the frame differs from one drawn from nothing";
}

// The loop presents only frames that changed: a still scene is drawn once, a change at once.
TEST_F(WindowTest, RunDrawsAndPresentsOnlyWhatChanged) {
  OpenWindow();
  BuildCells();
  EXPECT_EQ(window_->Run(20), 20);
  EXPECT_EQ(window_->lastRunDrawn(), 1);
  EXPECT_EQ(window_->Run(20), 20);
  EXPECT_EQ(window_->lastRunDrawn(), 0);
  auto* sprite = GameObject::Find("A")->AddComponent<SpriteRenderer>();
  sprite->SetSprite("mask_square");
  EXPECT_EQ(window_->Run(1), 1);
  EXPECT_EQ(window_->lastRunDrawn(), 1);
  // Uncovered by the desktop, the window is drawn anew though nothing changed.
  window_->HandleEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_EQ(window_->Run(5), 5);
  EXPECT_EQ(window_->lastRunDrawn(), 1);
}

// Without a GPU the frame is drawn straight into the window's surface (where its pixels take the
// frame's layout) and shown where it changed: the surface always shows the frame the renderer
// holds, a change in the very next frame, the same as a frame drawn from nothing.
TEST_F(WindowTest, AChangeReachesTheWindowInTheNextFrameAndOnlyWhereItChanged) {
  OpenWindow();
  ASSERT_EQ(window_->renderer().driverName(), "software");
  BuildCells();
  SDL_Window* open = nullptr;
  for (Uint32 id = 1; id < 1000 && !open; ++id) open = SDL_GetWindowFromID(id);
  ASSERT_NE(open, nullptr);
  auto* sprite = GameObject::Find("B")->AddComponent<SpriteRenderer>();
  sprite->SetSprite("mask_square");
  sprite->SetColor({0, 0, 1, 1});
  Renderer& r = window_->renderer();
  // The window's pixels as RGB rows, top to bottom, as ReadRgb gives the frame's.
  auto shown = [&] {
    SDL_Surface* s = SDL_GetWindowSurface(open);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(s->w) * s->h * 3);
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB24, rgb.data(), s->w * 3);
    return rgb;
  };
  constexpr std::uint8_t kWiped[3] = {255, 0, 255};
  auto wipe = [&] {
    SDL_Surface* s = SDL_GetWindowSurface(open);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, kWiped[0], kWiped[1], kWiped[2]));
  };

  // Frames drawn one after another settle the blue sprite into the kept layer.
  for (int f = 0; f < 12; ++f) {
    driver_->Step();
    r.DrawScene();
  }
  EXPECT_EQ(window_->Run(20), 20);
  EXPECT_TRUE(shown() == r.ReadRgb());
  SpriteRenderer* green = nullptr;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a new sprite", [&] {
         green = GameObject::Find("A")->AddComponent<SpriteRenderer>();
         green->SetSprite("mask_square");
         green->SetColor({0, 1, 0, 1});
       }},
      {"its colour", [&] { green->SetColor({1, 1, 0, 1}); }},
      {"moved by a pixel", [&] { green->transform().SetPosition(green->transform().position() + Vector3{0.013f, 0, 0}); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    window_->Run(20);  // after the last row's frame drawn from nothing
    EXPECT_EQ(window_->Run(20), 20);
    EXPECT_EQ(window_->lastRunDrawn(), 0);
    const std::vector<std::uint8_t> before = shown();
    change();
    EXPECT_EQ(window_->Run(1), 1);
    EXPECT_EQ(window_->lastRunDrawn(), 1);
    const std::vector<std::uint8_t> now = shown();
    ASSERT_TRUE(now == r.ReadRgb()) << "the window shows the frame";
    std::size_t changed = 0;
    for (std::size_t i = 0; i < now.size(); i += 3) changed += !std::equal(&now[i], &now[i] + 3, &before[i]);
    EXPECT_GT(changed, 0u);
    EXPECT_LT(changed, now.size() / 3 / 20) << "far more than the sprite changed";
    r.OutputResized();  // drops what was kept
    r.DrawScene();
    EXPECT_TRUE(now == r.ReadRgb()) << "the frame differs from one drawn from nothing";
  }

  // Uncovered or resized, the window is shown whole.
  wipe();
  window_->HandleEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_EQ(window_->Run(1), 1);
  EXPECT_TRUE(shown() == r.ReadRgb());
  SDL_SetWindowSize(open, 360, 900);
  EXPECT_EQ(window_->Run(1), 1);
  ASSERT_EQ(r.width(), 360);
  EXPECT_TRUE(shown() == r.ReadRgb());
}

// A pump takes everything queued before it, however many, and nothing sent while handling it: the
// size change that F11 makes is the next frame's.
TEST_F(WindowTest, APumpTakesWhatWasQueuedAndLeavesWhatHandlingSent) {
  OpenWindow();
  const auto queued = [] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT); };
  window_->PumpEvents();
  for (int i = 0; i < 40; ++i) {
    SDL_Event key{};
    key.type = i % 2 ? SDL_KEYUP : SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
  }
  window_->PumpEvents();
  EXPECT_EQ(queued(), 0);

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  ASSERT_EQ(SDL_PushEvent(&f11), 1);
  window_->PumpEvents();
  EXPECT_GT(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 0);
  window_->PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 0);
}

TEST_F(WindowTest, RunStepsOneFrameAPassAndStopsAtTheCloseButton) {
  OpenWindow();
  BuildCells();
  EXPECT_EQ(window_->Run(3), 3);
  EXPECT_GT(window_->lastRunFps(), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Pushed directly, because the fixture's Push would pump the event out of the queue before Run
  // could see it. Run returns the frames it ran, and the pass that meets the quit event still
  // counts, hence 1.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(window_->Run(100), 1);
  EXPECT_TRUE(window_->closeRequested());
}

}  // namespace
}  // namespace host::sdl

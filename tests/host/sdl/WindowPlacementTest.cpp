// The window's size, place and full screen on a real X server with no window manager (Xvfb, a
// 1280x1024 screen, started by the test): what SDL reports, what the X server holds and what the
// preferences keep must agree.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "host/io/PreferenceStore.h"
#include "host/sdl/EventWatch.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/Window.h"
#include "host/testing/Driver.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host::sdl {
namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;

class WindowPlacementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
    // The X and D-Bus client libraries keep a few blocks for the life of the process; this
    // process (CTest runs each test alone) runs these window tests only: what this thread
    // allocates is not taken as leaked.
    __lsan_disable();
#endif
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0) return;
    // Xvfb picks a free display and writes its number to the pipe: tests side by side (and other
    // checkouts' tests on this machine) never share a server.
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_ = ::fork();
    if (server_ == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
      std::freopen("/dev/null", "w", stderr);
      // -noreset: a server that resets when its last client goes refuses the next one meanwhile.
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    display_ = std::stoi(number);
    setenv("DISPLAY", (":" + std::to_string(display_)).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ready_ = true;
  }
  static void TearDownTestSuite() {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
  }
  void SetUp() override {
    if (!ready_) GTEST_SKIP() << "no Xvfb (and xwininfo) to run a real window on";
    driver_ = std::make_unique<testing::Driver>();
  }
  void TearDown() override {
    window_.reset();
    driver_.reset();
  }

  void Open() {
    window_ = Window::Open();
    ASSERT_NE(window_, nullptr) << (driver_->logs().empty() ? "" : driver_->logs().back().message);
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    Settle();
  }
  // Lets the X server and SDL's events catch up: until the window's geometry has held for a
  // tenth of a second and the renderer's size is the window's (ten seconds at most, for a
  // loaded machine).
  void Settle() {
    std::array<int, 4> last{};
    int still = 0;
    for (int i = 0; i < 1000 && still < 10; ++i) {
      window_->PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const auto now = XGeometry();
      const bool agrees = now[2] == window_->renderer().width() && now[3] == window_->renderer().height();
      still = now == last && agrees && i >= 20 ? still + 1 : 0;
      last = now;
    }
  }
  void PressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Settle();
  }
  // The window's geometry as the X server holds it: x, y, width, height. A loaded machine may leave
  // xwininfo without an answer now and then (the server busy, the window between maps): ask again.
  static std::array<int, 4> XGeometry() {
    std::array<int, 4> g{-1, -1, -1, -1};
    for (int attempt = 0; attempt < 50; ++attempt) {
      g = {-1, -1, -1, -1};
      FILE* p = ::popen("xwininfo -name Brillora 2>/dev/null", "r");
      if (p) {
        char line[256];
        while (std::fgets(line, sizeof line, p)) {
          std::sscanf(line, "  Absolute upper-left X: %d", &g[0]);
          std::sscanf(line, "  Absolute upper-left Y: %d", &g[1]);
          std::sscanf(line, "  Width: %d", &g[2]);
          std::sscanf(line, "  Height: %d", &g[3]);
        }
        ::pclose(p);
      }
      if (g[2] > 0 && g[3] > 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return g;
  }
  static std::string Pref(const char* key) { return PreferenceStore::Current().GetString(key).value_or("-"); }

  static inline int display_ = 0;
  static inline pid_t server_ = -1;
  static inline bool ready_ = false;
  std::unique_ptr<testing::Driver> driver_;
  std::unique_ptr<Window> window_;
};

TEST_F(WindowPlacementTest, FullScreenAndBackReturnsToTheWindowedSizeAndPlace) {
  PreferenceStore::Current().SetString("window.x", "300");
  PreferenceStore::Current().SetString("window.y", "40");
  Open();
  const std::array<int, 4> windowed{300, 40, 540, 960};
  EXPECT_EQ(XGeometry(), windowed);
  EXPECT_EQ(window_->renderer().width(), 540);

  PressF11();
  ASSERT_TRUE(window_->fullscreen());
  EXPECT_EQ(XGeometry(), (std::array<int, 4>{0, 0, kScreenW, kScreenH})) << "the window covers the screen";
  EXPECT_EQ(window_->renderer().width(), kScreenW) << "the layout follows the drawable size";
  EXPECT_EQ(window_->renderer().height(), kScreenH);
  EXPECT_EQ(Pref("window.width"), "540") << "the full-screen size is not the window's";
  EXPECT_EQ(Pref("window.fullscreen"), "1");

  PressF11();
  ASSERT_FALSE(window_->fullscreen());
  EXPECT_EQ(XGeometry(), windowed);
  EXPECT_EQ(window_->renderer().width(), 540);
  EXPECT_EQ(window_->renderer().height(), 960);
  for (int i = 0; i < 40; ++i) window_->PumpEvents();  // past the settling frames
  EXPECT_EQ(Pref("window.x") + "," + Pref("window.y") + " " + Pref("window.width") + "x" + Pref("window.height"),
            "300,40 540x960");
  EXPECT_EQ(Pref("window.fullscreen"), "0");

  // Quitting in full screen keeps the windowed place for the next launch.
  PressF11();
  EXPECT_EQ(window_->Run(2), 2);
  window_.reset();
  EXPECT_EQ(Pref("window.width") + "x" + Pref("window.height"), "540x960");
}

// What a launch does with what an earlier run left on a bigger or another screen.
TEST_F(WindowPlacementTest, ARememberedPlaceThatDoesNotFitIsShrunkAndMovedOntoTheDisplay) {
  struct Case {
    const char* name;
    const char *x, *y, *w, *h, *fullscreen;
  };
  const Case cases[] = {
      {"larger than the display, full screen", "0", "0", "1440", "2560", "1"},
      {"larger than the display", "10", "10", "1440", "2560", "0"},
      {"off the right edge", "1200", "900", "540", "960", "0"},
      {"on a screen that is gone", "-3000", "200", "540", "960", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore::Current().DeleteAll();
    for (auto [key, value] : {std::pair{"window.x", c.x}, std::pair{"window.y", c.y}, std::pair{"window.width", c.w},
                              std::pair{"window.height", c.h}, std::pair{"window.fullscreen", c.fullscreen}})
      PreferenceStore::Current().SetString(key, value);
    Open();
    if (std::string(c.fullscreen) == "1") {
      EXPECT_EQ(XGeometry(), (std::array<int, 4>{0, 0, kScreenW, kScreenH}));
      EXPECT_EQ(window_->renderer().height(), kScreenH);
      PressF11();
    }
    const auto g = XGeometry();
    EXPECT_GE(g[0], 0);
    EXPECT_GE(g[1], 0);
    EXPECT_LE(g[0] + g[2], kScreenW);
    EXPECT_LE(g[1] + g[3], kScreenH);
    EXPECT_EQ(window_->renderer().width(), g[2]) << "the layout follows the window as it is";
    EXPECT_EQ(window_->renderer().height(), g[3]);
    EXPECT_EQ(Pref("window.height"), std::to_string(g[3]));
    window_.reset();
  }
}

}  // namespace
}  // namespace host::sdl

namespace host::sdl {
namespace {

// The one SDL window there is.
SDL_Window* OnlyWindow() {
  SDL_Window* made = nullptr;
  for (Uint32 id = 1; !made && id < 1000; ++id) made = SDL_GetWindowFromID(id);
  return made;
}

SDL_SysWMinfo X11Info(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  EXPECT_TRUE(window && SDL_GetWindowWMInfo(window, &info)) << SDL_GetError();
  EXPECT_EQ(info.subsystem, SDL_SYSWM_X11);
  return info;
}

// The close button, as a window manager sends it, from a connection of its own; returns once it is
// on its way to the window's connection.
void PressCloseButton(const SDL_SysWMinfo& info) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = info.info.x11.window;
  e.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(other, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(other, info.info.x11.window, False, NoEventMask, &e);
  XSync(other, False);
  XCloseDisplay(other);
  pollfd fd{ConnectionNumber(info.info.x11.display), POLLIN, 0};
  ASSERT_EQ(::poll(&fd, 1, 5000), 1);
}

// The frames of a waiting window skip SDL's pump while nothing comes; the close button, pressed
// after a long quiet spell, and a quit signal must still arrive in the next frame, whether a
// frame's wait watched the connection before (Run) or not (a pump on its own).
TEST_F(WindowPlacementTest, AWaitingWindowStillTakesTheCloseButtonAndAQuitSignalInTheNextFrame) {
  enum class How { CloseButton, Signal, Pushed };
  struct Case {
    const char* name;
    How how;
    bool run;
  };
  for (const Case c : {Case{"close button, after a wait", How::CloseButton, true},
                       Case{"close button, a pump alone", How::CloseButton, false},
                       Case{"SIGINT, after a wait", How::Signal, true}, Case{"SIGTERM, a pump alone", How::Signal, false},
                       Case{"a quit pushed to SDL's queue, after a wait", How::Pushed, true},
                       Case{"a quit pushed from another thread, a pump alone", How::Pushed, false}}) {
    SCOPED_TRACE(c.name);
    Open();
    // Quiet long enough that the frames no longer pump of their own accord.
    EXPECT_EQ(window_->Run(EventWatch::kBusyFrames + 2), EventWatch::kBusyFrames + 2);
    ASSERT_FALSE(window_->closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (c.how == How::Signal)
      ASSERT_EQ(::raise(c.run ? SIGINT : SIGTERM), 0);
    else if (c.how == How::CloseButton)
      PressCloseButton(X11Info(OnlyWindow()));
    else if (c.run)
      ASSERT_EQ(SDL_PushEvent(&quit), 1);
    else
      std::thread([&] { ASSERT_EQ(SDL_PushEvent(&quit), 1); }).join();
    if (c.run)
      EXPECT_EQ(window_->Run(1), 1);
    else
      window_->PumpEvents();
    EXPECT_TRUE(window_->closeRequested());
    window_.reset();
  }
}

// Which frames pump, on a window left alone: none but one each half second, unless something came,
// text is typed or a quit signal arrived.
TEST_F(WindowPlacementTest, AWatchedConnectionPumpsOnlyWhenSomethingCame) {
  Open();
  EventWatch watch(OnlyWindow());
  ASSERT_TRUE(watch.watching());
  auto frame = [&](bool typing = false) {
    watch.WaitUntil(0);
    const bool pump = watch.ShouldPump(typing);
    if (pump) SDL_PumpEvents();
    return pump;
  };
  // Until the window's own first events have gone and the frames fall quiet.
  int quiet = 0;
  for (int i = 0; i < 2000 && quiet < 3; ++i) {
    quiet = frame() ? 0 : quiet + 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(quiet, 3) << "the frames never fell quiet";
  int untilPump = 1;
  while (!frame() && untilPump < 2 * EventWatch::kMostSkipped) ++untilPump;
  EXPECT_LE(untilPump, EventWatch::kMostSkipped) << "at least one pump each half second";
  EXPECT_FALSE(frame());
  EXPECT_TRUE(frame(true)) << "typing";
  EXPECT_FALSE(frame());

  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_TRUE(frame()) << "SIGTERM";
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  PressCloseButton(X11Info(OnlyWindow()));
  EXPECT_TRUE(frame()) << "the close button";
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1);
  for (int i = 1; i < EventWatch::kBusyFrames; ++i) EXPECT_TRUE(frame()) << "pumps go on for a while after, frame " << i;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  // An event a round trip (a present's) already read off the connection: the wait finds nothing
  // to read, and only Xlib's queue holds it.
  quiet = 0;
  for (int i = 0; i < 2000 && quiet < 3; ++i) quiet = frame() ? 0 : quiet + 1;
  ASSERT_EQ(quiet, 3) << "the frames never fell quiet again";
  const SDL_SysWMinfo info = X11Info(OnlyWindow());
  PressCloseButton(info);
  XSync(info.info.x11.display, False);
  pollfd fd{ConnectionNumber(info.info.x11.display), POLLIN, 0};
  ASSERT_EQ(::poll(&fd, 1, 0), 0) << "the round trip left the event on the connection";
  EXPECT_TRUE(frame()) << "the close button read in by a round trip";
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1);
}

}  // namespace
}  // namespace host::sdl

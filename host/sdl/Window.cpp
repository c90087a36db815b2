#include "host/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "host/core/Application.h"
#include "host/core/Frame.h"
#include "host/core/Log.h"
#include "host/io/PreferenceStore.h"
#include "host/sdl/EventWatch.h"
#include "host/sdl/FramePacer.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteBook.h"
#include "host/view/Input.h"
#include "host/view/Screen.h"

namespace host::sdl {
namespace {

constexpr const char* kIcon = "item_01";
// A saved width or height below this makes Open ignore the saved size.
constexpr int kMinSide = 200;
// Limits what ReadInt accepts in both directions, since window positions can be negative on
// displays left of or above the main one.
constexpr int kMaxSide = 16384;

// Accepts a whole decimal number only: a missing key, an empty value or trailing text such as
// "540px" gives nullopt. A number too large for long is clamped by strtol to its limit and so
// fails the range test.
std::optional<int> ReadInt(std::string_view key) {
  const auto v = PreferenceStore::Current().GetString(key);
  if (!v) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  if (end == v->c_str() || *end != '\0' || n < -kMaxSide || n > kMaxSide) return std::nullopt;
  return static_cast<int>(n);
}

void WriteInt(std::string_view key, int value) { PreferenceStore::Current().SetString(key, std::to_string(value)); }

// The usable part of the display holding the point (or the first display): where a window fits.
SDL_Rect UsableArea(std::optional<SDL_Point> point) {
  int display = 0;
  for (int i = 0; point && i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b{};
    if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&*point, &b)) display = i;
  }
  SDL_Rect area{-kMaxSide, -kMaxSide, 2 * kMaxSide, 2 * kMaxSide};
  // The drivers without a screen (tests, offscreen) show a made-up display: nothing to fit.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return area;
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
    if (SDL_GetDisplayBounds(display, &area) != 0) area = {-kMaxSide, -kMaxSide, 2 * kMaxSide, 2 * kMaxSide};
  return area;
}

// Letters, digits and F1 to F12 map by offset, so SDLK_c becomes A + 2; this needs KeyCode to keep
// each of those runs unbroken and in order. Keys without a mapping give None, which HandleEvent
// drops.
KeyCode ToKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    // The back button of Android devices.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers the buttons left 1, middle 2, right 3, while Input gets left 0, right 1, middle 2.
// Side buttons give -1, which the caller must not queue.
int ToButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// True when the renderer draws through OpenGL that is itself a software rasteriser (Mesa's
// llvmpipe or softpipe, as under Xvfb): SDL's own software renderer then costs a fraction of it.
bool OnSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  const std::string gl = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

// False when the machine shows no graphics device at all (no DRI render node, no NVIDIA device):
// any OpenGL there is a software rasteriser, not worth the libraries it loads (some 70 MB).
bool MayHaveGpu() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("renderD", 0) == 0 || it->path().filename().string().rfind("card", 0) == 0)
      return true;
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// The monotonic clock, read and slept on directly: a waiting frame costs one read and one wake.
double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

std::unique_ptr<Window> Window::Open(Options options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: no display: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->prefix_ = options.keyPrefix;
  const std::string& k = w->prefix_;
  int width = options.width, height = options.height;
  if (auto pw = ReadInt(k + "width"), ph = ReadInt(k + "height");
      pw && ph && *pw >= kMinSide && *ph >= kMinSide) {
    width = *pw;
    height = *ph;
  }
  std::optional<SDL_Point> place;
  if (auto px = ReadInt(k + "x"), py = ReadInt(k + "y"); px && py) place = SDL_Point{*px, *py};
  // What the last run remembered may not fit this display (another screen, a smaller one): shrink
  // the window to the display it was on (or the first) and move it onto it.
  const SDL_Rect area = UsableArea(place);
  width = std::min(width, std::max(kMinSide, area.w));
  height = std::min(height, std::max(kMinSide, area.h));
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (place) {
    x = std::clamp(place->x, area.x, std::max(area.x, area.x + area.w - width));
    y = std::clamp(place->y, area.y, std::max(area.y, area.y + area.h - height));
  }
  Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  w->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  if (!w->window_) {
    Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->watch_ = std::make_unique<EventWatch>(w->window_);
  // A driver the user chose (SDL_RENDER_DRIVER) is kept as it is.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosen = driver != nullptr;
  const bool software = chosen && SDL_strcasecmp(driver, "software") == 0;
  SDL_Renderer* r = !software && (chosen || MayHaveGpu()) ? SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED)
                                                          : nullptr;
  if (r && !chosen && OnSoftwareGl(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  if (r) {
    w->sdlRenderer_ = r;
    w->renderer_ = Renderer::CreateForWindow(r);
  } else {
    // Software: drawn into a frame of our own and copied to the window where it changed, straight
    // to the display rather than through GL again.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!SDL_GetWindowSurface(w->window_)) {
      Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
      return nullptr;
    }
    w->renderer_ = Renderer::CreateForWindowSurface(w->window_);
  }
  if (!w->renderer_) return nullptr;

  // The icon: one of the book's pieces.
  const SpriteBook& book = w->renderer_->spriteBook();
  const SpriteFrame& f = book.Find(kIcon);
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 32, SDL_PIXELFORMAT_RGBA32)) {
    for (int row = 0; row < f.height; ++row)
      std::memcpy(static_cast<std::uint8_t*>(icon->pixels) + static_cast<std::ptrdiff_t>(row) * icon->pitch,
                  &book.atlas()[(static_cast<std::size_t>(f.y + row) * book.atlasWidth() + f.x) * 4],
                  static_cast<std::size_t>(f.width) * 4);
    SDL_SetWindowIcon(w->window_, icon);
    SDL_FreeSurface(icon);
  }
  SDL_GetWindowPosition(w->window_, &w->windowed_.x, &w->windowed_.y);
  SDL_GetWindowSize(w->window_, &w->windowed_.w, &w->windowed_.h);
  w->RememberPlacement();
  if (ReadInt(k + "fullscreen").value_or(0) == 1) w->SetFullscreen(true);
  Log::Info("Window: " + std::to_string(width) + "x" + std::to_string(height) + ", " + w->renderer_->driverName() +
            " renderer");
  return w;
}

Window::~Window() {
  renderer_.reset();
  watch_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(sdlRenderer_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (fullscreen) {
    if (settleFrames_ == 0) TakePlacement();
    // The window first covers its display itself: without a window manager nobody else resizes
    // it, and SDL would lay out for a size the window does not have.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect b{};
    if (SDL_GetDisplayBounds(display, &b) == 0) {
      SDL_SetWindowPosition(window_, b.x, b.y);
      SDL_SetWindowSize(window_, b.w, b.h);
    }
  }
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Window: full screen: ") + SDL_GetError());
    if (fullscreen) RestorePlacement();
    return;
  }
  fullscreen_ = fullscreen;
  if (!fullscreen) {
    RestorePlacement();
    // Events of the full-screen size may still come in; they are not the windowed place.
    settleFrames_ = kSettleFrames;
  }
  WriteInt(prefix_ + "fullscreen", fullscreen ? 1 : 0);
  renderer_->OutputResized();
}

void Window::RestorePlacement() {
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void Window::TakePlacement() {
  if (fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void Window::RememberPlacement() {
  // The windowed size and place only; a full-screen window keeps what it had before.
  if (settleFrames_ == 0) TakePlacement();
  WriteInt(prefix_ + "x", windowed_.x);
  WriteInt(prefix_ + "y", windowed_.y);
  WriteInt(prefix_ + "width", windowed_.w);
  WriteInt(prefix_ + "height", windowed_.h);
}

// Takes the centre of the window point, scales it to output pixels, which can be denser on
// high-DPI displays, and flips y. With a 540 by 960 window and 1080 by 1920 output, point 0, 0
// becomes 1, 1919.
Vector2 Window::ToScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // The floor of 1 avoids dividing by zero if the window reports no size.
  const float sx = static_cast<float>(renderer_->width()) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(renderer_->height()) / static_cast<float>(std::max(wh, 1));
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(renderer_->height()) - (static_cast<float>(y) + 0.5f) * sy};
}

void Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyPause(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyPause(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          renderer_->OutputResized();
          RememberPlacement();
          break;
        case SDL_WINDOWEVENT_MOVED: RememberPlacement(); break;
        // What the desktop shows of an uncovered or restored window may be lost: draw it anew.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: renderer_->Invalidate(); break;
        case SDL_WINDOWEVENT_LEAVE: Input::QueuePointerLeave(); break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ToButton(e.button.button);
      if (button < 0) break;
      const Vector2 p = ToScreen(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Input::QueuePointerDown(p, button);
      else
        Input::QueuePointerUp(p, button);
      break;
    }
    case SDL_MOUSEMOTION: Input::QueuePointerMove(ToScreen(e.motion.x, e.motion.y)); break;
    case SDL_MOUSEWHEEL: Input::QueueScroll({e.wheel.preciseX, e.wheel.preciseY}); break;
    case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11 && e.type == SDL_KEYDOWN) SetFullscreen(!fullscreen_);
      const KeyCode key = ToKey(e.key.keysym.sym);
      if (key == KeyCode::None) break;
      if (e.type == SDL_KEYDOWN)
        Input::QueueKeyDown(key);
      else
        Input::QueueKeyUp(key);
      break;
    }
    default: break;
  }
}

void Window::PumpEvents() {
  // The screen saver follows the game's never-sleep wish (SDL starts with it held off).
  static bool saverOff = true;
  if (Screen::neverSleep() != saverOff) {
    saverOff = Screen::neverSleep();
    if (saverOff)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  // Typed text only while an input field has the focus (an on-screen keyboard follows it).
  if (Input::textInput() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (Input::textInput())
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  // One pump, then only what it queued: events sent while handling these (a full-screen change's
  // own) wait for the next frame, as with SDL's polling, which pushes and pops a marker event each
  // frame to tell the two apart.
  // A waiting frame with nothing come skips SDL's pump and its reads.
  const bool pump = !watch_ || watch_->ShouldPump(Input::textInput());
  if (pump) SDL_PumpEvents();
  // Without a pump, the queue holds only what was pushed since the last look (SDL's lock and
  // queue stay untouched otherwise). Taken before the look: what handling pushes waits a frame.
  const bool queued = !watch_ || watch_->TakeQueued();
  int left = pump || queued ? SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) : 0;
  SDL_Event batch[16];
  while (left > 0) {
    const int got = SDL_PeepEvents(batch, std::min(left, 16), SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (got <= 0) break;
    left -= got;
    for (int i = 0; i < got; ++i) HandleEvent(batch[i]);
  }
  if (settleFrames_ > 0 && --settleFrames_ > 0 && !fullscreen_) {
    // A window manager may put back its own idea of the windowed size late: ours holds.
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    if (w != windowed_.w || h != windowed_.h || x != windowed_.x || y != windowed_.y) {
      RestorePlacement();
      renderer_->OutputResized();
    }
  }
}

long Window::Run(long maxFrames) {
  FramePacer pacer;
  // A frame that would look as the last one shown is neither drawn nor presented.
  bool drew = false;
  Frame::SetRenderHook([this, &drew] { drew = renderer_->DrawSceneIfChanged(); });
  long frames = 0;
  lastRunDrawn_ = 0;
  const double start = Now();
  while (!closeRequested_ && !Application::quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    // Sleeping to the due time rather than for a span read before it; the wait also watches for
    // events, so the pump can be left out when none came.
    watch_->WaitUntil(pacer.due());
    pacer.FrameStarted(Now());
    PumpEvents();
    drew = false;
    Frame::Step();
    if (drew) {
      renderer_->Present();
      ++lastRunDrawn_;
    }
    ++frames;
  }
  Frame::SetRenderHook(nullptr);
  RememberPlacement();
  const double seconds = Now() - start;
  lastRunFps_ = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
  return frames;
}

}  // namespace host::sdl

#pragma once
// Window: the game's SDL2 window, its renderer and its events, and the paced frame loop.
//
// Open() makes a portrait window (540 by 960 unless the player left it elsewhere), resizable,
// titled "Brillora" with an icon from the sprite book, and its renderer (accelerated when a GPU
// is there, software otherwise). Its windowed size and place and its full-screen state are kept in
// the current preference store under "window.*" (or the options' own prefix) whenever they change; F11 toggles full screen.
// Size and place are remembered only while windowed, and leaving full screen returns to them. At
// launch a remembered size or place that does not fit the display (a smaller or missing screen)
// is shrunk and moved onto it. Going full screen the window itself first covers its display, so
// that without a window manager it is as large as the layout; the layout always follows the
// drawable size SDL reports after each change. The renderer is SDL's software one when the only
// OpenGL is itself a software rasteriser (it costs a fraction of it; with no graphics device under
// /dev at all GL is not even loaded) and SDL_RENDER_DRIVER chooses none, or chooses "software":
// it draws into a frame of its own and shows on the window only the rectangles that changed.
//
// Events, each turned into what the headless driver would feed: mouse buttons, motion and wheel
// become Input's pointer events in screen pixels (origin lower left; touches arrive as mouse
// events, which SDL synthesises), keys become Input's key events (Escape is the back key), focus
// lost and gained become the application's pause and resume notices, and the close button ends
// the loop. Run() steps exactly one fixed frame per pass, drawing it through the frame's render
// hook, paced to 60 passes a second by a FramePacer (a slow frame delays, never doubles). A frame
// that would look exactly as the one shown is neither drawn nor presented (its logic still runs),
// so a waiting board costs next to nothing; an uncovered window is drawn anew.

#include <cstdint>
#include <memory>
#include <string>

#include "host/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace host::sdl {

class EventWatch;
class Renderer;

class Window {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    bool hidden = false;
    // The prefix of the preference keys that remember size, place and full screen; a second kind of
    // window (the stage editor's) keeps its own.
    std::string keyPrefix = "window.";
    std::string title = "Brillora";
  };

  // Null, with a log line, when no display can be opened.
  static std::unique_ptr<Window> Open(Options options);
  static std::unique_ptr<Window> Open() { return Open(Options{}); }
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Renderer& renderer() { return *renderer_; }

  // Handles every waiting event.
  void PumpEvents();
  // Handles one event (PumpEvents calls it for each).
  void HandleEvent(const SDL_Event& event);
  // The window's close button was pressed (or the desktop asked the program to end).
  bool closeRequested() const { return closeRequested_; }

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);

  // Runs paced frames until the window closes, the game quits, or `maxFrames` passes ran
  // (negative: no limit). Returns the frames run.
  long Run(long maxFrames = -1);
  // Frames per second over the last Run.
  double lastRunFps() const { return lastRunFps_; }
  // Frames the last Run drew and presented (the rest looked as the one before).
  long lastRunDrawn() const { return lastRunDrawn_; }

  // A window point (origin top left, window units) in screen pixels (origin lower left).
  Vector2 ToScreen(int x, int y) const;

 private:
  // Frames after leaving full screen during which reported sizes are not taken as the windowed one.
  static constexpr int kSettleFrames = 30;

  Window() = default;
  // Writes the windowed place (taken from the window first while windowed) to the preferences.
  void RememberPlacement();
  // The window's place as the windowed one, unless it is full screen.
  void TakePlacement();
  void RestorePlacement();

  SDL_Window* window_ = nullptr;
  void* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  // Null until the window is made; tells the frames that need SDL's pump.
  std::unique_ptr<EventWatch> watch_;
  bool closeRequested_ = false;
  bool fullscreen_ = false;
  struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;
  int settleFrames_ = 0;
  std::string prefix_ = "window.";
  double lastRunFps_ = 0;
  long lastRunDrawn_ = 0;
};

}  // namespace host::sdl

#pragma once
// EventWatch: the wait before a frame, and whether the frame needs SDL's event pump at all.
//
// On X11, SDL's pump reads the X connection several times even when nothing came, and a waiting
// board pays that every frame. The watch waits for the frame's due time and for the connection in
// one call, so a frame after such a wait knows without a read whether anything came (without one,
// it looks with a single read). It says to pump only when the connection holds something, for half a second
// after anything came (SDL turns some events, such as focus, into its own a little later), while
// text is typed (the input method talks outside the X connection), after SIGINT or SIGTERM (SDL
// makes its quit event only inside the pump), and at least every half second in any case (SDL keeps
// the screen saver off from there). Other video drivers pump every frame. A frame that does not
// pump looks into SDL's queue only when something was pushed to it since the last look.

#include <atomic>
#include <cstdint>

struct SDL_Window;

namespace host::sdl {

class EventWatch {
 public:
  // Frames a pump keeps running after the connection last held something.
  static constexpr int kBusyFrames = 30;
  // Most frames without a pump.
  static constexpr int kMostSkipped = 30;

  explicit EventWatch(SDL_Window* window);
  ~EventWatch();
  EventWatch(const EventWatch&) = delete;
  EventWatch& operator=(const EventWatch&) = delete;

  // Sleeps until `when` (the monotonic clock, in seconds; at once when it has passed), flushing
  // what is buffered for the X server first and noting whether the connection was readable.
  void WaitUntil(double when);
  // Whether this frame must run SDL's pump; `typing`: text input is on.
  bool ShouldPump(bool typing);
  // Whether frames may skip the pump at all (an X connection is watched).
  bool watching() const { return display_ != nullptr; }
  // Whether anything was pushed to SDL's queue since the last call (always, when not watching).
  bool TakeQueued() { return !display_ || queued_.exchange(false, std::memory_order_acq_rel); }

 private:
  void* display_ = nullptr;
  int busy_ = kBusyFrames;  // a new window's first events are on their way
  int skipped_ = 0;
  bool waited_ = false;    // a wait watched the connection since the last look
  bool readable_ = false;  // and found it readable
  std::atomic<bool> queued_{true};  // set by SDL's event watch, from any thread that pushes
};

}  // namespace host::sdl

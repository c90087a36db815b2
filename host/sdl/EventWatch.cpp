#include "host/sdl/EventWatch.h"

#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <ctime>

#include <SDL.h>
#include <SDL_syswm.h>
// Last: Xlib's macros would clash with the library's names. The internal header gives the output
// buffer, to tell whether a flush is due.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#undef min
#undef max

namespace host::sdl {
namespace {

// SDL answers SIGINT and SIGTERM with a quit event made in its next pump; a handler of ours in
// front of SDL's makes sure that pump runs.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
std::atomic<bool> signalled{false};
struct sigaction behind[2];
bool chained[2] = {false, false};
int watchers = 0;

void OnQuitSignal(int sig) {
  signalled.store(true, std::memory_order_relaxed);
  const int i = sig == SIGTERM ? 1 : 0;
  if (behind[i].sa_handler != SIG_DFL && behind[i].sa_handler != SIG_IGN) behind[i].sa_handler(sig);
  // SDL's handler puts itself back in place: stay in front of it.
  struct sigaction ours {};
  ours.sa_handler = OnQuitSignal;
  sigemptyset(&ours.sa_mask);
  sigaction(sig, &ours, nullptr);
}

void ChainQuitSignals() {
  for (int i = 0; i < 2; ++i) {
    struct sigaction now {};
    if (sigaction(kQuitSignals[i], nullptr, &now) != 0) continue;
    // Only in front of SDL's own handler: with none (SDL told not to), the signal ends the program.
    if ((now.sa_flags & SA_SIGINFO) || now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN ||
        now.sa_handler == OnQuitSignal)
      continue;
    behind[i] = now;
    struct sigaction ours {};
    ours.sa_handler = OnQuitSignal;
    sigemptyset(&ours.sa_mask);
    chained[i] = sigaction(kQuitSignals[i], &ours, nullptr) == 0;
  }
}

void UnchainQuitSignals() {
  for (int i = 0; i < 2; ++i) {
    if (!chained[i]) continue;
    struct sigaction now {};
    // SDL lets go of its handler only when it finds its own in place.
    if (sigaction(kQuitSignals[i], nullptr, &now) == 0 && now.sa_handler == OnQuitSignal)
      sigaction(kQuitSignals[i], &behind[i], nullptr);
    chained[i] = false;
  }
}

timespec ToTimespec(double seconds) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  if (ts.tv_nsec >= 1000000000L) {
    ++ts.tv_sec;
    ts.tv_nsec -= 1000000000L;
  }
  if (ts.tv_nsec < 0) ts.tv_nsec = 0;
  return ts;
}

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Returns at once when `when` has passed.
void SleepUntil(double when) {
  if (when <= 0) return;
  const timespec ts = ToTimespec(when);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

int NoteQueued(void* flag, SDL_Event*) {
  static_cast<std::atomic<bool>*>(flag)->store(true, std::memory_order_release);
  return 0;
}

}  // namespace

EventWatch::EventWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return;
  display_ = info.info.x11.display;
  if (watchers++ == 0) ChainQuitSignals();
  SDL_AddEventWatch(NoteQueued, &queued_);
}

EventWatch::~EventWatch() {
  if (!display_) return;
  SDL_DelEventWatch(NoteQueued, &queued_);
  if (--watchers == 0) UnchainQuitSignals();
}

void EventWatch::WaitUntil(double when) {
  if (!display_) return SleepUntil(when);
  Display* d = static_cast<Display*>(display_);
  // What the last frame asked of the server goes out before the sleep. Only when there is any:
  // Xlib's flush also reads the connection, which is what the wait saves.
  if (d->bufptr != d->buffer) XFlush(d);
  pollfd fd{ConnectionNumber(d), POLLIN, 0};
  const double left = when - Now();
  const timespec span = ToTimespec(left > 0 ? left : 0);
  const int got = ppoll(&fd, 1, &span, nullptr);
  // A signal (the quit ones among them) ends the wait early; so does the connection.
  if (got > 0) readable_ = true;
  waited_ = true;
  if (got != 0) SleepUntil(when);
}

bool EventWatch::ShouldPump(bool typing) {
  if (!display_) return true;
  Display* d = static_cast<Display*>(display_);
  // After a wait that watched the connection, only what Xlib already holds (a present's round
  // trip reads events in) is left to ask about, read from the display as XEventsQueued would
  // (without its lock: only this thread uses the connection); else one read, after flushing what
  // is buffered.
  const bool came = waited_ ? readable_ || d->qlen > 0 : XEventsQueued(d, QueuedAfterFlush) > 0;
  waited_ = readable_ = false;
  if (came) busy_ = kBusyFrames;
  const bool quit = signalled.exchange(false, std::memory_order_relaxed);
  if (busy_ > 0 || typing || quit || ++skipped_ >= kMostSkipped) {
    if (busy_ > 0) --busy_;
    skipped_ = 0;
    return true;
  }
  return false;
}

}  // namespace host::sdl

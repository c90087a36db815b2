/*
 * Holds the frame clock and the calendar clock as two static states. AdvanceFrame moves the first;
 * a pinned WallClock derives its time from that clock's unscaled seconds, while an unpinned one
 * asks the system.
 */
#include "host/core/Time.h"

#include <ctime>
#include <optional>

namespace host {
namespace {

struct Clock {
  int frameCount = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  bool inFixed = false;
};
Clock clock;

struct Wall {
  std::optional<std::chrono::system_clock::time_point> pinned;
  double pinnedAtUnscaled = 0;
  int offsetMinutes = 0;
};
Wall wall;

int SystemOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  // mktime reads both field sets as local time, so their difference is the offset: 14:00 local
  // against 12:00 UTC gives 7200 seconds, or 120 minutes. Without the shared daylight flag the two
  // could be read an hour apart.
  utc.tm_isdst = local.tm_isdst;
  return static_cast<int>(std::difftime(std::mktime(&local), std::mktime(&utc)) / 60);
}

}  // namespace

float Time::deltaTime() { return clock.inFixed ? fixedDeltaTime() : kFrameStep * clock.timeScale; }
double Time::deltaTimeAsDouble() { return clock.inFixed ? 0.02 : clock.timeScale / 60.0; }
double Time::timeAsDouble() { return clock.time; }
double Time::unscaledTimeAsDouble() { return clock.unscaledTime; }
int Time::frameCount() { return clock.frameCount; }
float Time::timeScale() { return clock.timeScale; }
// NaN fails the comparison as well and becomes 0.
void Time::SetTimeScale(float scale) { clock.timeScale = scale > 0 ? scale : 0; }
bool Time::inFixedTimeStep() { return clock.inFixed; }
void Time::SetInFixedTimeStep(bool inFixed) { clock.inFixed = inFixed; }

void Time::AdvanceFrame() {
  ++clock.frameCount;
  // Counted from the frame number so unscaled time never drifts.
  clock.unscaledTime = clock.frameCount / 60.0;
  // Summed step by step because the scale can change between frames: one frame at 1 and one at 0.5
  // add 1.5/60.
  clock.time += clock.timeScale / 60.0;
}

void Time::Reset() { clock = Clock{}; }

std::chrono::system_clock::time_point WallClock::UtcNow() {
  if (!wall.pinned) return std::chrono::system_clock::now();
  // Pinned when unscaled time was 2, the clock reads three seconds past the pinned instant at 5,
  // whatever the time scale.
  const auto elapsed = std::chrono::duration<double>(clock.unscaledTime - wall.pinnedAtUnscaled);
  return *wall.pinned + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

std::chrono::system_clock::time_point WallClock::LocalNow() {
  return UtcNow() + std::chrono::minutes(localOffsetMinutes());
}

int WallClock::localOffsetMinutes() { return wall.pinned ? wall.offsetMinutes : SystemOffsetMinutes(); }

void WallClock::Set(std::chrono::system_clock::time_point utcNow, int localOffsetMinutes) {
  wall.pinned = utcNow;
  wall.pinnedAtUnscaled = clock.unscaledTime;
  wall.offsetMinutes = localOffsetMinutes;
}

void WallClock::UseSystemClock() { wall = Wall{}; }

}  // namespace host

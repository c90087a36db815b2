#include "host/core/Time.h"

#include <ctime>
#include <optional>

namespace host {
namespace {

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

void Time::SetTimeScale(float scale) { clock_.timeScale = scale > 0 ? scale : 0; }
void Time::SetInFixedTimeStep(bool inFixed) { clock_.inFixed = inFixed; }

void Time::AdvanceFrame() {
  ++clock_.frameCount;
  // Counted from the frame number so unscaled time never drifts.
  clock_.unscaledTime = clock_.frameCount / 60.0;
  clock_.time += clock_.timeScale / 60.0;
}

void Time::Reset() { clock_ = Clock{}; }

std::chrono::system_clock::time_point WallClock::UtcNow() {
  if (!wall.pinned) return std::chrono::system_clock::now();
  const auto elapsed = std::chrono::duration<double>(Time::unscaledTimeAsDouble() - wall.pinnedAtUnscaled);
  return *wall.pinned + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

std::chrono::system_clock::time_point WallClock::LocalNow() {
  return UtcNow() + std::chrono::minutes(localOffsetMinutes());
}

int WallClock::localOffsetMinutes() { return wall.pinned ? wall.offsetMinutes : SystemOffsetMinutes(); }

void WallClock::Set(std::chrono::system_clock::time_point utcNow, int localOffsetMinutes) {
  wall.pinned = utcNow;
  wall.pinnedAtUnscaled = Time::unscaledTimeAsDouble();
  wall.offsetMinutes = localOffsetMinutes;
}

void WallClock::UseSystemClock() { wall = Wall{}; }

}  // namespace host

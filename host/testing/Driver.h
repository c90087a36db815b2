#pragma once
// Driver: the headless host that tests run on.
//
// Constructing a Driver gives a fresh host: an empty scene, time at 0 with time scale 1, no tweens
// or routines, the in-memory preference store, the random source seeded with 0, the default screen
// (640 by 1136 pixels, no safe-area insets), the wall clock at 2026-01-01 00:00 UTC, log lines
// collected (and not echoed), the null audio backend recording what it plays. Only one Driver may
// exist at a time; its destructor tears the host down again. Frames are the real fixed-step frames
// of Frame.h, 1/60 s each.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Log.h"
#include "host/core/Math.h"

namespace host {
class GameObject;
}

namespace host::testing {

class Driver {
 public:
  Driver();
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Frames and time.
  void Step(int frames = 1);
  // Steps as many frames as `seconds` of unscaled time take, rounded up.
  void Advance(float seconds);
  // Loads a registered scene and steps the frame in which the load happens.
  void LoadScene(std::string_view name);

  // Application notices, delivered in step 1 of the next frame.
  void Pause(bool paused);
  void Quit();
  void LowMemory();

  // Outside state.
  void SetWallClock(std::chrono::system_clock::time_point utcNow, int localOffsetMinutes = 0);
  void SeedRandom(std::uint32_t seed);
  void SetScreenSize(int width, int height);
  void SetSafeArea(Rect safeArea);

  // Pointer and keys, each delivered in step 2 of the next frame, then that frame is stepped.
  // Object forms aim at the centre of the object's collider through the camera that sees it.
  void Press(GameObject* object);
  void PressAt(Vector2 screenPosition, int button = 0);
  void MoveTo(GameObject* object);
  void MoveToAt(Vector2 screenPosition);
  void Release();
  // Press, then release over the same object.
  void Click(GameObject* object);
  void PressBack();

  // What the host collected.
  const std::vector<LogMessage>& logs() const { return logs_; }
  // True when a collected line contains the text.
  bool HasLog(std::string_view text) const;
  void ClearLogs();
  // Clip names played by the audio backend, in order.
  std::vector<std::string> soundsPlayed() const;

 private:
  std::vector<LogMessage> logs_;
  std::uint64_t logToken_ = 0;
};

}  // namespace host::testing

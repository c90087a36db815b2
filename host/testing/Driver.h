#pragma once
// Driver: the headless host that tests run on.
//
// Constructing a Driver gives a fresh host: an empty scene, time at 0 with time scale 1, no tweens
// or routines, no frame hooks but the input dispatcher, the in-memory preference store, the random
// source seeded with 0, the default screen (640 by 1136 pixels, no safe-area insets), the wall clock
// at 2026-01-01 00:00 UTC, the system language "en", log lines collected (and not echoed), the null
// audio backend recording what it plays, analytics events collected (no log file). Templates, scenes and audio clips
// registered while it runs are dropped when it ends (those registered before it started stay), so tests need no unique
// names. Only one Driver may exist at a time; its destructor tears the host down again. Frames are
// the real fixed-step frames of Frame.h, 1/60 s each.
//
// Every verb that stands for something outside the game (a notice, a press, a key) steps the frame
// in which it takes effect, so its result is there when the call returns.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/clients/Analytics.h"
#include "host/core/Log.h"
#include "host/core/Math.h"
#include "host/core/SceneManager.h"
#include "host/view/KeyCode.h"
#include "host/core/Templates.h"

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

  // Application notices: each is delivered in step 1 of the frame the call steps.
  void Pause(bool paused);
  void Quit();
  void LowMemory();

  // Outside state.
  void SetWallClock(std::chrono::system_clock::time_point utcNow, int localOffsetMinutes = 0);
  void SeedRandom(std::uint32_t seed);
  // The system language the game reads at start-up (Application::systemLanguage), e.g. "ko".
  void SetLanguage(std::string code);
  void SetScreenSize(int width, int height);
  void SetSafeArea(Rect safeArea);

  // Pointer and keys, each delivered in step 2 of the next frame, then that frame is stepped.
  // Object forms aim at the centre of the object's collider through the camera that sees it.
  void Press(GameObject* object, int button = 0);
  void PressAt(Vector2 screenPosition, int button = 0);
  void MoveTo(GameObject* object);
  void MoveToAt(Vector2 screenPosition);
  void Release();
  // Press, then release over the same object.
  void Click(GameObject* object, int button = 0);
  // A key held down / let go (LeftControl, F5, ...), each in its own frame.
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Wheel steps over the pointer: positive up, negative down.
  void Scroll(float steps);
  // Escape down and up in one frame: the key reads as pressed in it and the back-key notice is
  // delivered in it (right after the input step).
  void PressBack();

  // What the host collected.
  const std::vector<LogMessage>& logs() const { return logs_; }
  // True when a collected line contains the text.
  bool HasLog(std::string_view text) const;
  void ClearLogs();
  // Clip names played by the audio backend, in order.
  std::vector<std::string> soundsPlayed() const;
  // Analytics events logged, in order.
  const std::vector<AnalyticsEvent>& analyticsEvents() const { return analytics_; }

 private:
  // Tears down everything a frame leaves behind.
  static void ResetHost();

  std::vector<LogMessage> logs_;
  std::uint64_t logToken_ = 0;
  std::vector<AnalyticsEvent> analytics_;
  // The registries as they were when the driver started.
  Templates::Saved templates_;
  SceneManager::Saved scenes_;
  AudioClips::Saved clips_;
};

}  // namespace host::testing

#pragma once
// Application: notices from the platform (pause and resume, quit, low memory, the back key) and
// the game's request to quit.
//
// The Notify* calls may come from any thread; they are queued and delivered in step 1 of the next
// frame (Frame.h), in the order they came. Pause and quit first call OnApplicationPause(paused) /
// OnApplicationQuit on every enabled component of an active object (creation order), then the
// listeners in the order added, so a listener that flushes state (the preference store) sees what
// the components wrote. A pause notice that repeats the current state is dropped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace host {

class Frame;
namespace testing {
class Driver;
}

class Application {
 public:
  static void NotifyPause(bool paused);
  static void NotifyQuit();
  static void NotifyLowMemory();
  static void NotifyBackKey();

  static bool isPaused();
  // True once the quit notice was delivered.
  static bool isQuitting();

  // Listeners, called on the frame thread; each returns a token for RemoveListener.
  static std::uint64_t AddPauseListener(std::function<void(bool paused)> listener);
  static std::uint64_t AddQuitListener(std::function<void()> listener);
  static std::uint64_t AddLowMemoryListener(std::function<void()> listener);
  static std::uint64_t AddBackKeyListener(std::function<void()> listener);
  static void RemoveListener(std::uint64_t token);

  // The game asks to end: the main loop stops after this frame (tests read the flag).
  static void Quit();
  static bool quitRequested();

  // Opens a web address on the player's desktop. Without an opener (headless, tests) it logs
  // "OpenURL: <url>" with a note that nothing opened it, and returns false. The window build sets
  // the desktop's opener; an empty function goes back to the log line.
  static bool OpenURL(std::string_view url);
  static void SetURLOpener(std::function<bool(std::string_view url)> opener);

  // The player's language as the system reports it: a code such as "en", "ko", "zh_TW" (from
  // $LANGUAGE, $LC_ALL, $LC_MESSAGES or $LANG; "en" when none is set), or what SetSystemLanguage
  // gave. Tests set it through the Driver.
  static std::string systemLanguage();
  // Pins the language; an empty code goes back to the system's.
  static void SetSystemLanguage(std::string code);

 private:
  friend class Frame;
  friend class testing::Driver;
  // Delivers the queued notices (step 1, and again right after the input of step 2).
  static void DeliverNotices();
  // Drops queued notices, listeners and the URL opener; not paused, not quitting.
  static void Reset();
};

}  // namespace host

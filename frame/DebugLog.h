#pragma once
// DebugLog: the play scene's log console for testers. A small "LOG" button at the foot of the
// screen (shown only in the game manager's cheat mode) opens and closes a panel that lists every log message as "
// [Level] : text" (an exception adds its stack trace below), with buttons to clear the list and to file a test issue
// report.
//
// While the panel is open the console hears the log on the frame thread; the messages it heard
// stay queued until Clear, so closing and opening again shows them once more, each line once.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "host/core/Component.h"
#include "host/core/Log.h"
#include "host/core/Object.h"

namespace host {
class UITextList;
}

class DebugLog : public host::Component {
 public:
  // The test button's press; the play scene wires it to the issue reporter.
  std::function<void()> onTestReport;

  // Builds the console on the UI layer, under `parent` (a root of its own when null).
  static DebugLog* Create(host::Transform* parent);

  void Start() override;
  void OnDisable() override;

  void OnClickOnOff();
  void OnClickClear();
  void OnClickTestReport();

  bool shown() const;
  host::GameObject* button() const { return but.get(); }
  host::UITextList* textList() const;
  const std::deque<std::string>& queue() const { return myLogQueue; }

 private:
  // The scene's game manager is in cheat mode (off without one).
  static bool CheatMode();
  void Show(bool shown);
  void HandleLog(const host::LogMessage& m);

  std::string myLog;
  std::deque<std::string> myLogQueue;
  host::Ref<host::Component> Text;  // the UITextList
  host::Ref<host::GameObject> Root;
  host::Ref<host::GameObject> but;
  std::uint64_t token_ = 0;
};

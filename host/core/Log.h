#pragma once
// Log: the host's one log, with levels and subscribers.
//
// Any thread may write. Two kinds of subscriber:
//   Subscribe         called on the writing thread, under the log's lock, in the order they
//                     subscribed; such a subscriber must not write to the log itself.
//   SubscribeOnFrame  called on the frame thread (the program's main thread), in the order the
//                     messages were written: a message written on the frame thread is handed over
//                     at once, one from another thread through the main-thread queue (step 1 of the
//                     next frame). Such a subscriber may write to the log; that message is handed
//                     over once the current one has reached every frame subscriber.
// Each line also goes to standard error unless echo is switched off (tests switch it off and
// collect lines instead).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace host {

// Levels in the numbering the game's log console and issue reporter use.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogMessage {
  LogType type;
  std::string message;
  // Errors, asserts and exceptions: the writer's call stack, one frame a line, innermost first,
  // with function names where the binary has them (may be empty). Empty for other levels.
  std::string stackTrace;
};

class Log {
 public:
  using Subscriber = std::function<void(const LogMessage&)>;

  // Writes one message at the given level.
  static void Write(LogType type, std::string_view message);
  static void Info(std::string_view message) { Write(LogType::Log, message); }
  static void Warning(std::string_view message) { Write(LogType::Warning, message); }
  static void Error(std::string_view message) { Write(LogType::Error, message); }
  static void Exception(std::string_view message) { Write(LogType::Exception, message); }

  // Adds a subscriber; the returned token removes it again.
  static std::uint64_t Subscribe(Subscriber subscriber);
  static void Unsubscribe(std::uint64_t token);

  // Adds a frame-thread subscriber (see above); call on the frame thread. Its token is removed
  // with UnsubscribeOnFrame; messages still queued for it are then dropped.
  static std::uint64_t SubscribeOnFrame(Subscriber subscriber);
  static void UnsubscribeOnFrame(std::uint64_t token);

  // Switches the copy of every line to standard error (on by default).
  static void SetEcho(bool echo);
};

}  // namespace host

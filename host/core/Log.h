#pragma once
// Log: the host's one log, with levels and subscribers.
//
// Any thread may write. Subscribers are called on the writing thread, under the log's lock, in the
// order they subscribed; a subscriber must not write to the log itself. Code that needs the message
// on the frame thread hands it over through the main-thread queue. Each line also goes to standard
// error unless echo is switched off (tests switch it off and collect lines instead).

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
  std::string stackTrace;  // empty: the host takes no stack traces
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

  // Switches the copy of every line to standard error (on by default).
  static void SetEcho(bool echo);
};

}  // namespace host

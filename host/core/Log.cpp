/*
 * Passes all messages through one mutex-guarded state holding the subscribers and the echo switch.
 * Write prints and notifies under a single lock, so lines from different threads reach standard
 * error and the subscribers in the same order. The mutex is not recursive, so a subscriber must
 * not subscribe, unsubscribe or change the echo either.
 */
#include "host/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace host {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, Log::Subscriber>> subscribers;
  std::uint64_t nextToken = 1;
  bool echo = true;
};

// Never destroyed: threads and static destructors may still log while the program exits.
LogState& State() {
  static LogState& state = *new LogState;
  return state;
}

const char* LevelName(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "log";
    case LogType::Exception: return "exception";
  }
  return "log";
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(type), static_cast<int>(message.size()), message.data());
  }
  // Skips copying the message when nobody listens.
  if (s.subscribers.empty()) return;
  const LogMessage m{type, std::string(message), {}};
  for (auto& [token, subscriber] : s.subscribers) subscriber(m);
}

std::uint64_t Log::Subscribe(Subscriber subscriber) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const std::uint64_t token = s.nextToken++;
  s.subscribers.emplace_back(token, std::move(subscriber));
  return token;
}

void Log::Unsubscribe(std::uint64_t token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // An unknown token removes nothing. As Write holds the same lock, no other thread is still
  // inside the subscriber once this returns.
  std::erase_if(s.subscribers, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace host

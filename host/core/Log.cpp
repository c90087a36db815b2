#include "host/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "host/core/MainThreadQueue.h"

namespace host {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, Log::Subscriber>> subscribers;
  std::uint64_t nextToken = 1;
  bool echo = true;
};

// Frame-thread subscribers; touched on the frame thread only, but a writer on another thread asks
// whether there are any, so the count is read under the lock.
struct FrameSubscribers {
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, std::shared_ptr<Log::Subscriber>>> list;
  std::uint64_t nextToken = 1;
  // Messages written by a frame subscriber while a message is being handed over.
  std::deque<LogMessage> pending;
  bool delivering = false;
};

FrameSubscribers& FrameSubs() {
  static FrameSubscribers& f = *new FrameSubscribers;
  return f;
}

// Static initialisation runs on the main thread, which is the frame thread.
const std::thread::id frameThread = std::this_thread::get_id();

bool HasFrameSubscribers() {
  FrameSubscribers& f = FrameSubs();
  std::lock_guard lock(f.mutex);
  return !f.list.empty();
}

// Each message reaches every subscriber before the next one starts, also one a subscriber wrote.
void DeliverOnFrame(LogMessage message) {
  FrameSubscribers& f = FrameSubs();
  f.pending.push_back(std::move(message));
  if (f.delivering) return;
  f.delivering = true;
  while (!f.pending.empty()) {
    const LogMessage m = std::move(f.pending.front());
    f.pending.pop_front();
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Log::Subscriber>>> snapshot;
    {
      std::lock_guard lock(f.mutex);
      snapshot = f.list;
    }
    for (auto& [token, subscriber] : snapshot) {
      bool live = false;
      {
        std::lock_guard lock(f.mutex);
        for (const auto& entry : f.list) live = live || entry.first == token;
      }
      if (live) (*subscriber)(m);
    }
  }
  f.delivering = false;
}

// The writer's stack without the log's own frames. Names come from the dynamic symbol table, so
// functions the binary does not export show as an address.
std::string CaptureStack() {
  void* frames[48];
  const int count = backtrace(frames, 48);
  char** symbols = backtrace_symbols(frames, count);
  if (!symbols) return {};
  std::string out;
  constexpr int kSkip = 2;  // CaptureStack and Log::Write
  for (int i = kSkip; i < count; ++i) {
    std::string line = symbols[i];
    // "binary(mangled+0x1f) [0x...]": demangle the name between '(' and '+'.
    const auto open = line.find('(');
    const auto plus = line.find('+', open);
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      const std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
      if (status == 0 && name) line.replace(open + 1, plus - open - 1, name);
      std::free(name);
    }
    if (!out.empty()) out += '\n';
    out += line;
  }
  std::free(symbols);
  return out;
}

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
  LogMessage m{type, std::string(message), {}};
  if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception) m.stackTrace = CaptureStack();
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
      std::fprintf(stderr, "[%s] %.*s\n", LevelName(type), static_cast<int>(message.size()), message.data());
    }
    for (auto& [token, subscriber] : s.subscribers) subscriber(m);
  }
  if (!HasFrameSubscribers()) return;
  if (std::this_thread::get_id() == frameThread) {
    DeliverOnFrame(std::move(m));
  } else {
    MainThreadQueue::Post([m = std::move(m)]() mutable { DeliverOnFrame(std::move(m)); });
  }
}

std::uint64_t Log::SubscribeOnFrame(Subscriber subscriber) {
  FrameSubscribers& f = FrameSubs();
  std::lock_guard lock(f.mutex);
  const std::uint64_t token = f.nextToken++;
  f.list.emplace_back(token, std::make_shared<Subscriber>(std::move(subscriber)));
  return token;
}

void Log::UnsubscribeOnFrame(std::uint64_t token) {
  FrameSubscribers& f = FrameSubs();
  std::lock_guard lock(f.mutex);
  std::erase_if(f.list, [token](const auto& entry) { return entry.first == token; });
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

#include "host/core/Application.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"

namespace host {
namespace {

enum class Notice { Pause, Resume, Quit, LowMemory, BackKey };

struct Listener {
  std::uint64_t token;
  Notice kind;  // Pause stands for pause and resume
  std::function<void(bool)> call;
};

struct State {
  std::mutex mutex;  // guards `queued` only; the rest is frame-thread state
  std::vector<Notice> queued;
  // Set with each notice queued, so a frame with none takes no lock.
  std::atomic<bool> anyQueued{false};
  std::vector<Listener> listeners;
  std::uint64_t nextToken = 1;
  bool paused = false;
  bool quitting = false;
  bool quitRequested = false;
  std::function<bool(std::string_view)> urlOpener;
};

// Never destroyed: listeners may be removed during static destruction.
State& S() {
  static State& s = *new State;
  return s;
}

void Queue(Notice n) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.queued.push_back(n);
  s.anyQueued.store(true, std::memory_order_release);
}

std::uint64_t Add(Notice kind, std::function<void(bool)> call) {
  State& s = S();
  // The entry takes the current token and the return steps past it, so the first listener gets 1.
  s.listeners.push_back({s.nextToken, kind, std::move(call)});
  return s.nextToken++;
}

void CallListeners(Notice kind, bool value) {
  // A copy: listeners may add or remove listeners.
  const std::vector<Listener> listeners = S().listeners;
  // A listener removed during this walk is still called this time; one added waits for a later
  // notice.
  for (const Listener& l : listeners)
    if (l.kind == kind && l.call) l.call(value);
}

}  // namespace

void Application::NotifyPause(bool paused) { Queue(paused ? Notice::Pause : Notice::Resume); }
void Application::NotifyQuit() { Queue(Notice::Quit); }
void Application::NotifyLowMemory() { Queue(Notice::LowMemory); }
void Application::NotifyBackKey() { Queue(Notice::BackKey); }

bool Application::isPaused() { return S().paused; }
bool Application::isQuitting() { return S().quitting; }

std::uint64_t Application::AddPauseListener(std::function<void(bool)> listener) {
  return Add(Notice::Pause, std::move(listener));
}
std::uint64_t Application::AddQuitListener(std::function<void()> listener) {
  // The wrapper is never empty, so the check in CallListeners cannot catch an empty listener; the
  // inner test does.
  return Add(Notice::Quit, [l = std::move(listener)](bool) {
    if (l) l();
  });
}
std::uint64_t Application::AddLowMemoryListener(std::function<void()> listener) {
  return Add(Notice::LowMemory, [l = std::move(listener)](bool) {
    if (l) l();
  });
}
std::uint64_t Application::AddBackKeyListener(std::function<void()> listener) {
  return Add(Notice::BackKey, [l = std::move(listener)](bool) {
    if (l) l();
  });
}

void Application::RemoveListener(std::uint64_t token) {
  std::erase_if(S().listeners, [token](const Listener& l) { return l.token == token; });
}

namespace {
std::string& PinnedLanguage() {
  static std::string& code = *new std::string;
  return code;
}

// "ko_KR.UTF-8" -> "ko"; Chinese keeps its region ("zh_TW"), which picks the script.
std::string LanguageOf(std::string_view locale) {
  // The colon cuts a LANGUAGE list to its first entry: "de:en" gives "de". With no such character
  // the whole text stays.
  locale = locale.substr(0, locale.find_first_of(".@:"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  // Must come before the cut at '_', which would reduce "zh_TW" to "zh".
  if (locale.substr(0, 3) == "zh_") return std::string(locale.substr(0, 5));
  return std::string(locale.substr(0, locale.find('_')));
}
}  // namespace

std::string Application::systemLanguage() {
  if (!PinnedLanguage().empty()) return PinnedLanguage();
  // An unset, empty, "C" or "POSIX" variable falls through to the next, so LC_ALL=C with
  // LANG=ko_KR.UTF-8 gives "ko".
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && value[0])
      if (std::string code = LanguageOf(value); !code.empty()) return code;
  return "en";
}

void Application::SetSystemLanguage(std::string code) { PinnedLanguage() = std::move(code); }

bool Application::OpenURL(std::string_view url) {
  if (const auto& open = S().urlOpener) return open(url);
  Log::Info("OpenURL: " + std::string(url) + " (nothing opened it: no desktop here)");
  return false;
}

void Application::SetURLOpener(std::function<bool(std::string_view)> opener) { S().urlOpener = std::move(opener); }

void Application::Quit() { S().quitRequested = true; }
bool Application::quitRequested() { return S().quitRequested; }

void Application::DeliverNotices() {
  State& s = S();
  if (!s.anyQueued.load(std::memory_order_acquire)) return;
  std::vector<Notice> batch;
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.queued);
    s.anyQueued.store(false, std::memory_order_relaxed);
  }
  for (Notice n : batch) {
    switch (n) {
      case Notice::Pause:
      case Notice::Resume: {
        const bool paused = n == Notice::Pause;
        if (paused == s.paused) break;
        s.paused = paused;
        SceneGraph::ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
        CallListeners(Notice::Pause, paused);
        break;
      }
      case Notice::Quit:
        if (s.quitting) break;
        s.quitting = true;
        SceneGraph::ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
        CallListeners(Notice::Quit, true);
        break;
      case Notice::LowMemory:
      case Notice::BackKey: CallListeners(n, true); break;
    }
  }
}

void Application::Reset() {
  State& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.queued.clear();
    s.anyQueued.store(false, std::memory_order_relaxed);
  }
  s.listeners.clear();
  s.paused = false;
  s.quitting = false;
  s.quitRequested = false;
  s.urlOpener = nullptr;
}

}  // namespace host

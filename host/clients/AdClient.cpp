#include "host/clients/AdClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/core/Log.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

const char* FormatName(AdClient::Format format) {
  switch (format) {
    case AdClient::Format::TopBanner: return "banner_top";
    case AdClient::Format::BottomBanner: return "banner_bottom";
    case AdClient::Format::Interstitial: return "interstitial";
    case AdClient::Format::Rewarded: return "rewarded";
  }
  return "unknown";
}

bool IsBanner(AdClient::Format format) {
  return format == AdClient::Format::TopBanner || format == AdClient::Format::BottomBanner;
}

struct Ad {
  AdClient::Format format = AdClient::Format::Interstitial;
  std::string unitId;
  AdClient::Listener listener;
  bool loaded = false;
  bool shown = false;    // a full-screen ad is spent once shown
  bool visible = false;  // banners
};

struct State {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  bool running = false;  // the thread is making a report
  AdClient::Config config;
  std::map<AdClient::AdId, Ad> ads;
  AdClient::AdId nextId = 1;
  // The full-screen ad up now; its serial tells a stale countdown end from the current one.
  AdClient::AdId current = 0;
  // Banners visible and a full-screen ad up, readable without the lock: the frame asks every frame,
  // and nearly always nothing shows.
  std::atomic<int> shown{0};
  std::uint64_t showSerial = 0;
  Clock::time_point currentEnd;
  std::multimap<Clock::time_point, std::function<void()>> jobs;
  std::thread worker;
  bool stopping = false;
  // While a reset clears the client, the thread takes no job (it is kept for the next play).
  bool paused = false;

  // At the program's exit the client's thread is stopped, not left running (which would abort).
  ~State() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      wake.notify_all();
    }
    if (worker.joinable()) worker.join();
  }
};

State& state() {
  static State s;
  return s;
}

// Keeps `shown` in step with the banner's flag and the current ad (under the lock).
void SetVisible(State& s, bool& visible, bool on) {
  if (visible != on) s.shown.fetch_add(on ? 1 : -1, std::memory_order_release);
  visible = on;
}
void SetCurrent(State& s, AdClient::AdId id) {
  if ((s.current != 0) != (id != 0)) s.shown.fetch_add(id != 0 ? 1 : -1, std::memory_order_release);
  s.current = id;
}
// Forgets an ad, and its banner's part in `shown`.
void Forget(State& s, AdClient::AdId id) {
  const auto it = s.ads.find(id);
  if (it == s.ads.end()) return;
  SetVisible(s, it->second.visible, false);
  s.ads.erase(it);
}

void Record(const char* event, nlohmann::ordered_json params, bool& ok) {
  const nlohmann::ordered_json line = {{"event", event}, {"params", std::move(params)}};
  std::string error;
  if (!ClientRecord::Append("ads.jsonl", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error)) {
    Log::Warning("AdClient: " + error);
    ok = false;
  }
}

void Record(const char* event, nlohmann::ordered_json params) {
  bool ok = true;
  Record(event, std::move(params), ok);
}

void WorkerLoop() {
  State& s = state();
  std::unique_lock lock(s.mutex);
  while (!s.stopping) {
    if (s.paused || s.jobs.empty()) {
      s.idle.notify_all();
      s.wake.wait(lock);
      continue;
    }
    const auto due = s.jobs.begin()->first;
    if (Clock::now() < due) {
      s.idle.notify_all();
      s.wake.wait_until(lock, due);
      continue;
    }
    std::function<void()> job = std::move(s.jobs.begin()->second);
    s.jobs.erase(s.jobs.begin());
    // Reports run unlocked: a listener may call back into the client.
    s.running = true;
    lock.unlock();
    job();
    lock.lock();
    s.running = false;
  }
  s.idle.notify_all();
}

// Queues `job` on the client's thread after `seconds`; the caller holds the lock.
void Schedule(State& s, double seconds, std::function<void()> job) {
  if (!s.worker.joinable()) {
    s.stopping = false;
    s.worker = std::thread(WorkerLoop);
  }
  const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
  s.jobs.emplace(Clock::now() + delay, std::move(job));
  s.wake.notify_all();
}

// Ends the full-screen ad `id` of show `serial`: reward (when earned and allowed) and close, in the
// order the switches say. Runs on the client's thread.
void FinishShow(AdClient::AdId id, std::uint64_t serial, bool earned) {
  State& s = state();
  AdClient::Listener listener;
  AdClient::Format format;
  {
    std::lock_guard lock(s.mutex);
    if (s.current != id || s.showSerial != serial) return;
    SetCurrent(s, 0);
    const auto it = s.ads.find(id);
    if (it == s.ads.end()) return;
    listener = it->second.listener;
    format = it->second.format;
  }
  const bool reward = earned && format == AdClient::Format::Rewarded && !ClientSwitches::On("ad-no-reward");
  const bool late = ClientSwitches::On("ad-late-reward");
  auto giveReward = [&] {
    if (!reward) return;
    Record("reward", {{"ad", id}});
    if (listener.rewarded) listener.rewarded();
  };
  if (!late) giveReward();
  Record("close", {{"ad", id}, {"format", FormatName(format)}, {"rewarded", reward}});
  if (listener.closed) listener.closed();
  if (late) giveReward();
}

}  // namespace

void AdClient::Configure(Config config) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.config = std::move(config);
}

const AdClient::Config& AdClient::Settings() { return state().config; }

void AdClient::Initialize(std::function<void(const std::vector<std::pair<std::string, bool>>&)> done) {
  State& s = state();
  Record("initialize", nlohmann::ordered_json::object());
  std::lock_guard lock(s.mutex);
  Schedule(s, 0, [done = std::move(done)] {
    if (done) done({{"host.AdClient", true}});
  });
}

AdClient::AdId AdClient::Load(Format format, std::string unitId, Listener listener) {
  bool ok = true;
  Record("load", {{"format", FormatName(format)}, {"unit", unitId}}, ok);
  if (!ok) return 0;
  State& s = state();
  std::lock_guard lock(s.mutex);
  const AdId id = s.nextId++;
  s.ads[id] = Ad{format, std::move(unitId), std::move(listener)};
  Schedule(s, s.config.loadDelaySeconds, [id] {
    State& st = state();
    const bool fails = ClientSwitches::On("ad-load-fails");
    Listener report;
    {
      std::lock_guard inner(st.mutex);
      const auto it = st.ads.find(id);
      if (it == st.ads.end()) return;
      it->second.loaded = !fails;
      report = it->second.listener;
    }
    const std::string error = fails ? "No fill." : "";
    Record(fails ? "load_failed" : "loaded", {{"ad", id}});
    if (report.loaded) report.loaded(!fails, error);
  });
  return id;
}

bool AdClient::CanShow(AdId id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const auto it = s.ads.find(id);
  return it != s.ads.end() && it->second.loaded && !it->second.shown;
}

bool AdClient::Show(AdId id) {
  State& s = state();
  Format format;
  std::string unit;
  {
    std::lock_guard lock(s.mutex);
    const auto it = s.ads.find(id);
    if (it == s.ads.end() || !it->second.loaded || it->second.shown) return false;
    if (!IsBanner(it->second.format) && s.current != 0) return false;
    format = it->second.format;
    unit = it->second.unitId;
  }
  if (ClientSwitches::On("ad-show-declined")) {
    Record("show_declined", {{"ad", id}, {"format", FormatName(format)}});
    return false;
  }
  bool ok = true;
  Record("show", {{"ad", id}, {"format", FormatName(format)}, {"unit", unit}}, ok);
  if (!ok) return false;

  std::lock_guard lock(s.mutex);
  const auto it = s.ads.find(id);
  if (it == s.ads.end()) return false;
  Ad& ad = it->second;
  // The impression's paid value comes first, before a countdown of 0 can end the ad.
  const bool firstImpression = !(IsBanner(format) && ad.visible);
  if (firstImpression) {
    const std::int64_t micros = s.config.paidMicros;
    const std::string currency = s.config.currency;
    auto paid = ad.listener.paid;
    Schedule(s, 0, [id, micros, currency, paid] {
      Record("paid", {{"ad", id}, {"micros", micros}, {"currency", currency}});
      if (paid) paid(micros, currency);
    });
  }
  if (IsBanner(format)) {
    SetVisible(s, ad.visible, true);
  } else {
    ad.shown = true;
    SetCurrent(s, id);
    const std::uint64_t serial = ++s.showSerial;
    const double countdown = s.config.countdownSeconds;
    s.currentEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(countdown));
    Schedule(s, countdown, [id, serial] { FinishShow(id, serial, true); });
  }
  return true;
}

void AdClient::Hide(AdId id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const auto it = s.ads.find(id);
  if (it != s.ads.end() && IsBanner(it->second.format)) SetVisible(s, it->second.visible, false);
}

void AdClient::Destroy(AdId id) {
  State& s = state();
  std::unique_lock lock(s.mutex);
  if (s.current == id) {
    const std::uint64_t serial = s.showSerial;
    Schedule(s, 0, [id, serial] { FinishShow(id, serial, false); });
    // The close still needs the listener: forget the ad once it has run.
    Schedule(s, 0, [id] {
      std::lock_guard inner(state().mutex);
      Forget(state(), id);
    });
    return;
  }
  Forget(s, id);
}

bool AdClient::IsVisible(AdId id) {
  State& s = state();
  if (s.shown.load(std::memory_order_acquire) == 0) return false;
  std::lock_guard lock(s.mutex);
  const auto it = s.ads.find(id);
  return it != s.ads.end() && it->second.loaded && it->second.visible;
}

int AdClient::HeightPx(AdId id, int screenWidthPx) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const auto it = s.ads.find(id);
  if (it == s.ads.end() || !it->second.loaded) return 0;
  if (it->second.format == Format::BottomBanner) return 250;
  if (it->second.format != Format::TopBanner) return 0;
  // An adaptive strip: about a seventh of the width, within the usual 50 to 90 pixels.
  return std::clamp(screenWidthPx / 7, 50, 90);
}

std::string AdClient::ResponseInfo(AdId id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const auto it = s.ads.find(id);
  if (it == s.ads.end()) return {};
  return "{ \"adapter\": \"host.AdClient\", \"unit\": \"" + it->second.unitId + "\" }";
}

std::string AdClient::AdapterClassName(AdId id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.ads.count(id) ? "host.AdClient" : "";
}

std::optional<AdClient::Showing> AdClient::Current() {
  State& s = state();
  if (s.shown.load(std::memory_order_acquire) == 0) return std::nullopt;
  std::lock_guard lock(s.mutex);
  if (s.current == 0) return std::nullopt;
  const double left = std::chrono::duration<double>(s.currentEnd - Clock::now()).count();
  return Showing{s.current, s.ads[s.current].format, std::max(0.0, left)};
}

void AdClient::CloseCurrent() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.current == 0) return;
  const AdId id = s.current;
  const std::uint64_t serial = s.showSerial;
  // The close button only counts as the end once the countdown has run out.
  const bool earned = Clock::now() >= s.currentEnd;
  Schedule(s, 0, [id, serial, earned] { FinishShow(id, serial, earned); });
}

void AdClient::Settle() {
  State& s = state();
  std::unique_lock lock(s.mutex);
  s.idle.wait_for(lock, std::chrono::seconds(2), [&s] {
    return s.stopping || (!s.running && (s.jobs.empty() || s.jobs.begin()->first > Clock::now()));
  });
}

void AdClient::Reset() {
  State& s = state();
  // The thread stays (starting one for every scene costs more than a play's ads): it finishes the
  // report under way and takes nothing queued, which is dropped, as a stop would.
  std::unique_lock lock(s.mutex);
  s.paused = true;
  s.idle.wait(lock, [&s] { return !s.running; });
  s.paused = false;
  s.jobs.clear();
  s.ads.clear();
  s.current = 0;
  s.shown.store(0, std::memory_order_release);
  s.stopping = false;
  s.config = Config{};
}

}  // namespace host

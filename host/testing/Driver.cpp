#include "host/testing/Driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/clients/AdClient.h"
#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/clients/GameServicesClient.h"
#include "host/clients/PushClient.h"
#include "host/clients/StoreClient.h"
#include "host/clients/VibratorDevice.h"
#include "host/core/Application.h"
#include "host/core/Frame.h"
#include "host/core/MainThreadQueue.h"
#include "host/core/Random.h"
#include "host/core/Routine.h"
#include "host/core/SceneGraph.h"
#include "host/core/SceneManager.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"
#include "host/io/PreferenceStore.h"
#include "host/testing/DriverDetail.h"

namespace host::testing {
namespace {

// Set for the lifetime of a driver; a second one aborts in release builds too, since this is a
// plain check and not an assert.
bool driverExists = false;

// 2026-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kDefaultWallClock{1767225600};

}  // namespace

// In dependency order: the scene first (its hooks may still touch routines, tweens and services),
// then what it used.
void Driver::ResetHost() {
  SceneGraph::Reset();
  host::detail::Routines::Reset();
  TweenEngine::Reset();
  SceneManager::Reset();
  MainThreadQueue::Clear();
  Application::Reset();
  Frame::Reset();
  Time::Reset();
  host::testing::detail::ResetViewInputAudio();
  Analytics::Reset();
  PushClient::Reset();
  AdClient::Reset();
  GameServicesClient::Reset();
  StoreClient::Reset();
  ClientSwitches::Reset();
  ClientRecord::Reset();
  VibratorDevice::Reset();
}

Driver::Driver() : templates_(Templates::Save()), scenes_(SceneManager::Save()), clips_(AudioClips::Save()) {
  if (driverExists) {
    std::fprintf(stderr, "host::testing::Driver: only one Driver may exist at a time\n");
    std::abort();
  }
  driverExists = true;
  Log::SetEcho(false);
  // Subscribed before the reset, so lines logged while it runs are collected too.
  logToken_ = Log::Subscribe([this](const LogMessage& m) { logs_.push_back(m); });
  ResetHost();
  // Comes after ResetHost because that resets Analytics. No token is kept; on the way out only
  // ResetHost deals with Analytics.
  Analytics::Subscribe([this](const AnalyticsEvent& e) { analytics_.push_back(e); });
  PreferenceStore::Install(std::make_unique<PreferenceStore>());
  Random::InitState(0);
  WallClock::Set(std::chrono::system_clock::time_point(kDefaultWallClock), 0);
  Application::SetSystemLanguage("en");
}

Driver::~Driver() {
  // Runs before the registries are restored, so scene hooks still see the test's own templates,
  // scenes and clips.
  ResetHost();
  Templates::Restore(templates_);
  SceneManager::Restore(std::move(scenes_));
  AudioClips::Restore(std::move(clips_));
  PreferenceStore::Install(std::make_unique<PreferenceStore>());
  WallClock::UseSystemClock();
  Application::SetSystemLanguage({});
  // Left until late so teardown lines still reach logs_, which lives until this body ends.
  Log::Unsubscribe(logToken_);
  Log::SetEcho(true);
  driverExists = false;
}

void Driver::Step(int frames) {
  for (int i = 0; i < frames; ++i) Frame::Step();
}

// As a double, 0.1f times 60 is just above 6 and would round up to 7; the slack brings it to 6.
// Zero or negative time steps no frame.
void Driver::Advance(float seconds) {
  // Rounded up, with slack so that 1.0 s is 60 frames and not 61.
  const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-4));
  Step(frames);
}

void Driver::LoadScene(std::string_view name) {
  // A refused load steps no frame, so time does not move.
  if (SceneManager::LoadScene(name)) Step();
}

void Driver::Pause(bool paused) {
  Application::NotifyPause(paused);
  Step();
}
void Driver::Quit() {
  Application::NotifyQuit();
  Step();
}
void Driver::LowMemory() {
  Application::NotifyLowMemory();
  Step();
}

void Driver::SetLanguage(std::string code) { Application::SetSystemLanguage(std::move(code)); }

void Driver::SetWallClock(std::chrono::system_clock::time_point utcNow, int localOffsetMinutes) {
  WallClock::Set(utcNow, localOffsetMinutes);
}

void Driver::SeedRandom(std::uint32_t seed) { Random::InitState(seed); }

// Case-sensitive. An empty text matches any line, so it tells whether anything was logged.
bool Driver::HasLog(std::string_view text) const {
  for (const LogMessage& m : logs_)
    if (m.message.find(text) != std::string::npos) return true;
  return false;
}

void Driver::ClearLogs() { logs_.clear(); }

}  // namespace host::testing

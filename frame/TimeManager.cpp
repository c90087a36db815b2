#include "frame/TimeManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/io/Number.h"
#include "host/io/Settings.h"
#include "host/io/UdpSocket.h"

namespace {

using std::chrono::microseconds;

std::map<std::uint64_t, TimeManager::CoolListener>& CoolListeners() {
  static auto& listeners = *new std::map<std::uint64_t, TimeManager::CoolListener>;
  return listeners;
}
std::uint64_t nextCoolToken = 1;

TimeManager::DateTime DeviceUtc() { return std::chrono::time_point_cast<microseconds>(host::WallClock::UtcNow()); }

// 1900-01-01, the start of the SNTP era.
constexpr TimeManager::DateTime kNtpEpoch{std::chrono::sys_days{std::chrono::year{1900} / 1 / 1}};

std::uint32_t BigEndianWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t word;
  static_assert(sizeof word == 4);
  std::memcpy(&word, bytes.data() + at, 4);
  // The wire is big-endian; this machine is little-endian.
  return TimeManager::SwapEndianness(word);
}

GameData* SavedProgress() {
  GameManager* gm = GameManager::Instance();
  return gm ? &gm->m_GameData : nullptr;
}

}  // namespace

TimeManager* TimeManager::GetOrCreate() {
  if (TimeManager* live = instance.get()) return live;
  return host::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
}

std::uint64_t TimeManager::SubscribeAdRewardCoolUpdate(CoolListener listener) {
  const std::uint64_t token = nextCoolToken++;
  CoolListeners().emplace(token, std::move(listener));
  return token;
}

void TimeManager::UnsubscribeAdRewardCoolUpdate(std::uint64_t token) { CoolListeners().erase(token); }

void TimeManager::Awake() {
  instance = this;
  host::GameObject::DontDestroyOnLoad(gameObject());
}

void TimeManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

TimeManager::DateTime TimeManager::Now() const {
  return DeviceUtc() + microseconds(static_cast<long long>(m_offsetTimeSec * 1e6));
}

std::uint32_t TimeManager::SwapEndianness(std::uint32_t x) {
  return ((x & 0xFFu) << 24) | ((x & 0xFF00u) << 8) | ((x >> 8) & 0xFF00u) | (x >> 24);
}

std::optional<TimeManager::DateTime> TimeManager::ReadTransmitTime(std::span<const std::uint8_t> answer) {
  // A short answer or a zero stamp carries no time (the zeros would read as 1900).
  if (answer.size() < 48) return std::nullopt;
  const std::uint64_t seconds = BigEndianWord(answer, 40);
  const std::uint64_t fraction = BigEndianWord(answer, 44);
  if (seconds == 0 && fraction == 0) return std::nullopt;
  const std::uint64_t ms = seconds * 1000 + (fraction * 1000) / 0x100000000ull;
  return kNtpEpoch + std::chrono::milliseconds(static_cast<long long>(ms));
}

std::optional<TimeManager::DateTime> TimeManager::GetNetworkTime() const {
  const std::string server = host::Settings::Get(kServerHostSetting);
  if (server.empty()) return std::nullopt;
  const auto port = host::ParseNumber<int>(host::Settings::Get(kServerPortSetting, std::to_string(kDefaultPort)));
  std::array<std::uint8_t, 48> buffer{};
  buffer[0] = 0x1B;  // leap 0, version 3, client
  host::UdpSocket socket;
  if (!port || !socket.Open(server, *port) || !socket.Send(buffer)) return std::nullopt;
  buffer.fill(0);
  const std::optional<std::size_t> got = socket.Receive(buffer, kTimeoutMs);
  if (!got) return std::nullopt;
  return ReadTransmitTime(std::span<const std::uint8_t>(buffer.data(), *got));
}

void TimeManager::Init() {
  m_netTime = GetNetworkTime();
  const DateTime device = DeviceUtc();
  Util::Debug::Log("X_DEV-UCT SERVER TIME: " + (m_netTime ? FormatIso(*m_netTime) : std::string("none")));
  Util::Debug::Log("X_DEV-UCT TIME: " + FormatIso(device));
  if (m_netTime && *m_netTime > kMinDate) m_offsetTimeSec = std::chrono::duration<double>(*m_netTime - device).count();
  Util::Debug::Log("X_DEV-UCT NOW TIME: " + FormatIso(Now()));
  m_adRewardTime = Now();
  m_dailyReward = ParseIso(SecurityPlayerPrefs::GetString("dailyreward")).value_or(kMinDate);
  m_adRemove = 0;
  m_rateStage = SecurityPlayerPrefs::GetInt("ratestage", kRateStageDefault);
}

void TimeManager::SetAdRewardCoolTime() {
  m_adRewardTime = Now() + std::chrono::seconds(kCoolSeconds);
  coolRoutine_.Stop();
  coolRoutine_ = StartCoroutine(Co_AdRewardCool());
}

TimeManager::TimeSpan TimeManager::GetAdRewardCoolTime() const { return m_adRewardTime - Now(); }
bool TimeManager::IsAdRewardCoolTime() const { return GetAdRewardCoolTime().count() > 0; }

host::Routine TimeManager::Co_AdRewardCool() {
  for (;;) {
    const TimeSpan remaining = GetAdRewardCoolTime();
    const bool running = remaining.count() > 0;
    // A listener may unsubscribe while it is told.
    const auto listeners = CoolListeners();
    for (const auto& [token, listener] : listeners)
      if (listener) listener(running, remaining);
    if (!running) co_return;
    co_await host::NextFrame();
  }
}

void TimeManager::SetInterstitialCoolTime() { m_InterstitialTime = Now() + std::chrono::seconds(kCoolSeconds); }
TimeManager::TimeSpan TimeManager::GetInterstitialCoolTime() const { return m_InterstitialTime - Now(); }
bool TimeManager::IsInterstitialCoolTime() const { return GetInterstitialCoolTime().count() > 0; }

bool TimeManager::IsDailyReward() {
  if (!m_netTime) return false;
  const DateTime now = Now();
  GameData* data = SavedProgress();
  const auto days = std::chrono::duration_cast<std::chrono::days>(now - m_dailyReward).count();
  if (days >= 2) {
    if (data) data->continuityCounts = 0;
    SecurityPlayerPrefs::SetInt("continuityCount", 0);
  }
  // The whole date: the same day a year later is a new day.
  const std::chrono::year_month_day last{std::chrono::floor<std::chrono::days>(m_dailyReward)};
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(now)};
  if (last == today) return false;
  const int count = (data ? data->continuityCounts : SecurityPlayerPrefs::GetInt("continuityCount", 0)) + 1;
  if (data) data->continuityCounts = count;
  SecurityPlayerPrefs::SetInt("continuityCount", count);
  if (count >= 3 && count <= 14 && LogEvent_Retention) LogEvent_Retention(count);
  return true;
}

void TimeManager::SetDailyReward() {
  m_dailyReward = Now();
  SecurityPlayerPrefs::SetString("dailyreward", FormatIso(m_dailyReward));
}

void TimeManager::ShowInterstitial() { ++m_adRemove; }

void TimeManager::SetAdRemove(bool bReset) {
  if (bReset) {
    m_adRemove = 0;
    m_noShowAdRemove = true;
  } else {
    ++m_adRemove;
  }
}

bool TimeManager::IsAdRemove() const { return !m_noShowAdRemove && m_adRemove > 5; }

bool TimeManager::IsRateStage(int currentStage) const { return currentStage >= m_rateStage; }

void TimeManager::SetRateStage() {
  m_rateStage += 50;
  SecurityPlayerPrefs::SetInt("ratestage", m_rateStage);
}

bool TimeManager::IsHotTime() const {
  const DateTime now = Now();
  const auto hour =
      std::chrono::duration_cast<std::chrono::hours>(now - std::chrono::floor<std::chrono::days>(now)).count();
  return (hour >= 10 && hour <= 13) || (hour >= 20 && hour <= 23);
}

std::string TimeManager::FormatIso(DateTime t) {
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss<microseconds> hms{t - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()),
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(hms.subseconds()).count()));
  return text;
}

std::optional<TimeManager::DateTime> TimeManager::ParseIso(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS[.fff]Z"
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, consumed = 0;
  const std::string copy(text);
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 ||
      consumed != 19)
    return std::nullopt;
  std::size_t at = 19;
  long long micros = 0;
  if (at < copy.size() && copy[at] == '.') {
    ++at;
    int digits = 0;
    while (at < copy.size() && copy[at] >= '0' && copy[at] <= '9') {
      if (digits < 6) micros = micros * 10 + (copy[at] - '0');
      ++digits;
      ++at;
    }
    if (digits == 0) return std::nullopt;
    for (int i = std::min(digits, 6); i < 6; ++i) micros *= 10;
  }
  if (at + 1 != copy.size() || copy[at] != 'Z') return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                        std::chrono::day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || y < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return DateTime{std::chrono::sys_days{ymd}} + std::chrono::hours(h) + std::chrono::minutes(mi) +
         std::chrono::seconds(s) + microseconds(micros);
}

#pragma once
// TimeManager: the game's corrected clock and its cool-downs. It keeps the device's UTC time plus
// an offset measured once against a network time server (SNTP over UDP), the two 120-second ad
// cool-downs, the once-a-day reward check with its count of consecutive days, the count that
// decides when to offer ad removal, the stage from which the rate prompt is offered and the daily
// hot-time hours.
//
// Made by the first scene loaded and kept across scene loads; Instance() finds it (null before).
// The time server is a setting ("time_server_host", "time_server_port"); with no host set the
// clock is the device's and the daily reward never comes due. "dailyreward" is stored as ISO 8601
// UTC text.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

class TimeManager : public host::Component {
 public:
  using Clock = std::chrono::system_clock;
  // Microseconds, so the smallest date-time (0001-01-01) and spans from it stay in range.
  using DateTime = std::chrono::time_point<Clock, std::chrono::microseconds>;
  static constexpr DateTime kMinDate{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
  using TimeSpan = std::chrono::duration<double>;

  static constexpr std::string_view kServerHostSetting = "time_server_host";
  static constexpr std::string_view kServerPortSetting = "time_server_port";
  static constexpr int kDefaultPort = 123;
  static constexpr int kTimeoutMs = 3000;
  static constexpr int kCoolSeconds = 120;
  static constexpr int kRateStageDefault = 24;

  // The clock, or null before one was made.
  static TimeManager* Instance() { return instance.get(); }
  // The clock, made (and kept across scene loads) when there is none.
  static TimeManager* GetOrCreate();

  // Listeners of the rewarded-ad cool-down: (running, remaining), once a frame while it runs, and a
  // last time with running false. Subscribe returns a token for Unsubscribe.
  using CoolListener = std::function<void(bool running, TimeSpan remaining)>;
  static std::uint64_t SubscribeAdRewardCoolUpdate(CoolListener listener);
  static void UnsubscribeAdRewardCoolUpdate(std::uint64_t token);

  // The analytics layer's retention event (the streak count, 3 to 14).
  static inline std::function<void(int count)> LogEvent_Retention;

  void Awake() override;
  void OnDestroy() override;

  // Device UTC plus the measured offset.
  DateTime Now() const;
  // Asks the time server; logs the three clock lines; restores the daily reward and rate stage.
  void Init();
  // One SNTP query; none on any failure (no host, look-up, socket, time-out, a short or zero answer).
  std::optional<DateTime> GetNetworkTime() const;
  // The time in an SNTP answer's transmit stamp; none when the answer is under 48 bytes or the
  // stamp is zero.
  static std::optional<DateTime> ReadTransmitTime(std::span<const std::uint8_t> answer);
  static std::uint32_t SwapEndianness(std::uint32_t x);

  // Rewarded-ad cool-down.
  void SetAdRewardCoolTime();
  TimeSpan GetAdRewardCoolTime() const;
  bool IsAdRewardCoolTime() const;
  // Interstitial cool-down.
  void SetInterstitialCoolTime();
  TimeSpan GetInterstitialCoolTime() const;
  bool IsInterstitialCoolTime() const;

  // Daily reward: whether a new day has come since the last one (raises the streak when it has).
  bool IsDailyReward();
  void SetDailyReward();

  // Ad-removal offer.
  void ShowInterstitial();
  void SetAdRemove(bool bReset);
  bool IsAdRemove() const;

  // Rate prompt.
  bool IsRateStage(int currentStage) const;
  void SetRateStage();

  // The UTC hour of Now is 10-13 or 20-23.
  bool IsHotTime() const;

  // ISO 8601 UTC text ("2026-12-31T23:50:00Z") and back; none when it does not parse.
  static std::string FormatIso(DateTime t);
  static std::optional<DateTime> ParseIso(std::string_view text);

  // Read by tests.
  std::optional<DateTime> netTime() const { return m_netTime; }
  double offsetSeconds() const { return m_offsetTimeSec; }
  int rateStage() const { return m_rateStage; }
  DateTime dailyReward() const { return m_dailyReward; }

 private:
  host::Routine Co_AdRewardCool();

  static inline host::Ref<TimeManager> instance;
  std::optional<DateTime> m_netTime;
  double m_offsetTimeSec = 0;
  DateTime m_adRewardTime{};
  DateTime m_dailyReward = kMinDate;
  DateTime m_InterstitialTime{};
  int m_adRemove = 0;
  int m_rateStage = kRateStageDefault;
  bool m_noShowAdRemove = false;
  host::RoutineHandle coolRoutine_;
};

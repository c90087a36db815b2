#pragma once
// Analytics: the desktop stand-in for the phone's analytics and attribution clients.
//
// An event is a name and ordered text parameters. Each one is handed to every listener (tests
// collect them through the driver) and, when a log file is set, appended to it as one JSON line
// {"event":name,"params":{...}}. With the fail switch on, events are dropped with one log line
// each, as a client that cannot reach its service would drop them; the game goes on either way.
// Frame thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
};

class Analytics {
 public:
  using Listener = std::function<void(const AnalyticsEvent&)>;

  // Records one event.
  static void LogEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> parameters = {});
  // The file that events are appended to; empty for none (the default).
  static void SetLogFile(std::filesystem::path file);
  // Makes every later event fail (dropped with a log line) until switched off.
  static void SetFailing(bool failing);

  // Attribution: an event by its token, an ad-revenue record (revenue in currency units), and the
  // file they are appended to (empty for none, the default). The fail switch drops them too.
  static void TrackEvent(std::string_view token, std::vector<std::pair<std::string, std::string>> parameters = {});
  static void AdRevenue(std::string_view source, double revenue, std::string_view currency);
  static void SetAttributionFile(std::filesystem::path file);

  static std::uint64_t Subscribe(Listener listener);
  static void Unsubscribe(std::uint64_t token);

  // No files, not failing, no listeners.
  static void Reset();
};

}  // namespace host

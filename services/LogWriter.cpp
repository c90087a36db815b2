#include "services/LogWriter.h"

#include <sys/utsname.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "host/core/Time.h"
#include "host/io/Settings.h"
#include "services/ErrorReportModule.h"

#ifndef BRILLORA_VERSION
#define BRILLORA_VERSION "0.0.0"
#endif

namespace {

const char* TypeName(host::LogType type) {
  switch (type) {
    case host::LogType::Error: return "Error";
    case host::LogType::Assert: return "Assert";
    case host::LogType::Warning: return "Warning";
    case host::LogType::Log: return "Log";
    case host::LogType::Exception: return "Exception";
  }
  return "Log";
}

// "yy-MM HH:mm:ss" of the local wall clock.
std::string Stamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(host::WallClock::LocalNow());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d:%02d", tm.tm_year % 100, tm.tm_mon + 1, tm.tm_hour, tm.tm_min,
                tm.tm_sec);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string LogWriter::TestInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["osversion"] = osversion;
  j["version"] = version;
  j["report"] = report;
  j["stack"] = stack;
  j["networkip"] = networkip;
  j["localdate"] = localdate;
  j["deviceid"] = deviceid;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

LogWriter::LogWriter() {
  ReportServerIp = host::Settings::Get("report_server_ip");
  // A deployment's own list replaces the default one.
  if (host::Settings::Has("report_filters")) filters = Lines(host::Settings::Get("report_filters"));
}

host::Routine LogWriter::Init() {
  mainThread = std::this_thread::get_id();
  OperatingSystem();  // read now, so a report does not read files on the frame thread
  SetReportUrl(ReportServerIp);
  deepLogEnabled_ = true;
  if (logToken_ == 0) {
    logToken_ =
        host::Log::SubscribeOnFrame([this](const host::LogMessage& m) { HandleLog(m.message, m.stackTrace, m.type); });
  }
  co_return;
}

void LogWriter::OnDestroy() {
  if (logToken_ != 0) host::Log::UnsubscribeOnFrame(logToken_);
  logToken_ = 0;
}

void LogWriter::SetReportUrl(std::string url) {
  URL = std::move(url);
  buildVersion = AppVersion();
}

void LogWriter::HandleLog(std::string_view message, std::string_view stackTrace, host::LogType type) {
  if (!deepLogEnabled_) return;
  std::string line = Stamp();
  line += '\t';
  line += TypeName(type);
  line += '\t';
  line += message;
  line += '\t';
  line += stackTrace;
  if (_curBuilder.size() + line.size() >= static_cast<std::size_t>(logLimit)) {
    _reserved.swap(_curBuilder);
    _curBuilder.clear();
  }
  // Each buffer is allocated at its first line, then swapped and reused, never grown: a run (a
  // headless play) that logs nothing allocates none.
  if (_curBuilder.capacity() < static_cast<std::size_t>(logLimit)) _curBuilder.reserve(logLimit);
  _curBuilder += line;
  _curBuilder += '\n';

  if (URL.empty() || (type != host::LogType::Error && type != host::LogType::Exception)) return;
  if (message.starts_with("[DONTSEND")) return;
  {
    std::lock_guard lock(reportedLock_);
    if (!reported.emplace(message).second) return;
  }
  // Outside the lock: the reporter logs, and that line comes back here.
  auto* reporter = Zorv::Modules::ErrorReportModule::Instance.get();
  if (!reporter) return;
  for (const std::string& filter : filters)
    if (message.find(filter) != std::string_view::npos) return;
  reporter->ReportAuto(std::string(message), std::string(stackTrace));
}

std::string LogWriter::GetDeepLog() const { return _reserved + _curBuilder; }

LogWriter::TestInfo LogWriter::GetEnvString(std::string title, std::string stack, std::string dump,
                                            std::string localDate) const {
  (void)dump;
  TestInfo info;
  info.osversion = OperatingSystem();
  info.version = buildVersion;
  info.report = std::move(title);
  info.stack = std::move(stack);
  info.networkip = networkip;
  info.localdate = std::move(localDate);
  return info;
}

std::string LogWriter::OperatingSystem() {
  // Read once: it does not change while the game runs.
  static const std::string description = [] {
    std::string pretty;
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("PRETTY_NAME=")) continue;
      pretty = line.substr(12);
      if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'') && pretty.back() == pretty.front())
        pretty = pretty.substr(1, pretty.size() - 2);
      break;
    }
    utsname u{};
    std::string kernel;
    if (uname(&u) == 0) kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    if (pretty.empty()) return kernel;
    return kernel.empty() ? pretty : pretty + " (" + kernel + ")";
  }();
  return description;
}

std::string LogWriter::AppVersion() { return BRILLORA_VERSION; }

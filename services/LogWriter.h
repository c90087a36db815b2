#pragma once
// LogWriter: the module that keeps the deep log (the last few hundred thousand characters of log
// lines, in two buffers that take turns) and hands each new error or exception to the issue
// reporter (ErrorReportModule.h).
//
// It hears the log on the frame thread (host::Log::SubscribeOnFrame) from its initialisation until
// its object is destroyed. An error is forwarded when URL is set, the message does not start with
// "[DONTSEND", contains no entry of `filters`, and was not seen before. Sizes count bytes of UTF-8.

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/core/Log.h"
#include "services/ModuleBase.h"

class LogWriter : public Zorv::Modules::ModuleBase<LogWriter> {
 public:
  // The environment record sent with every issue.
  struct TestInfo {
    std::string osversion;
    std::string version;
    std::string report;
    std::string stack;
    std::string networkip;
    std::string localdate;
    std::string deviceid = "<nulldeviceid>";
    // Compact JSON, fields in the order above.
    std::string ToJson() const;
  };

  static constexpr int logLimit = 200000;

  std::string ReportServerIp;  // the setting "report_server_ip", copied into URL at initialisation
  std::string URL;
  std::string buildVersion;
  std::string networkip;
  std::vector<std::string> filters{"Screen position out of view frustum"};

  LogWriter();

  bool deepLogEnabled() const { return deepLogEnabled_; }
  host::Routine Init() override;
  void Release() override {}
  void OnDestroy() override;

  void SetReportUrl(std::string url);
  void HandleLog(std::string_view message, std::string_view stackTrace, host::LogType type);
  // The previous buffer's text, then the current one's.
  std::string GetDeepLog() const;
  TestInfo GetEnvString(std::string title, std::string stack, std::string dump, std::string localDate) const;

  // The operating system as "<os-release PRETTY_NAME> (<uname sysname release machine>)".
  static std::string OperatingSystem();
  // The app's version ("x.y.z").
  static std::string AppVersion();

 private:
  bool deepLogEnabled_ = false;
  std::string _reserved;
  std::string _curBuilder;
  std::mutex reportedLock_;
  std::set<std::string> reported;
  std::thread::id mainThread;
  std::uint64_t logToken_ = 0;
};

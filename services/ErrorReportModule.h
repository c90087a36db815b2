#pragma once
// ErrorReportModule: turns an error, once, into an issue of the makers' tracker, with a screenshot
// of the moment and the deep log (LogWriter.h) zipped beside it.
//
// One report at a time: an error that comes while one is in flight is dropped for good. A report
// reads the screen at the end of the frame and copies the deep log on the frame thread; the JPEG,
// the zip and the environment record are made on a worker and handed back through the main-thread
// queue. Then, strictly in turn: the log archive to "/uploads.json", the screenshot likewise, and
// the issue to "/issues.json" (addresses and key by RedmineReporter's rules). A file that could not
// be made is not uploaded; a failed upload leaves its token empty (the log) or its entry out (the
// screenshot). Every report ends with "Complete report", whatever the tracker did.

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Routine.h"
#include "host/view/ScreenCapture.h"
#include "services/ModuleBase.h"
#include "services/TrackerRecords.h"

namespace Zorv::Modules {

class ErrorReportModule : public ModuleBase<ErrorReportModule> {
 public:
  using UploadResponse = ErrorReporter::UploadImageResult;
  using ReplyCallback = std::function<void(const UploadResponse&)>;

  std::string ReportServerIp;  // the setting "report_tracker_url"
  std::vector<std::uint8_t> tempScreenShotBuffer;
  bool isReporting = false;
  ErrorReporter::ErrorReportSetting errorReportSetting;  // kept for the record; unused

  ErrorReportModule();

  static constexpr std::string_view ReportName = "LastRepoterName";
  // Empty when the tracker's address breaks the rules (the report then sends nothing).
  std::string ErrorReportUrl() const;
  std::string UploadUrl() const;

  host::Routine Init() override { co_return; }
  void Release() override {}

  // Reports `subject` once per subject and stack, unless a report is in flight.
  void ReportAuto(std::string subject, std::string stack);

  // Waits for the end of the frame and reads the screen (the JPEG is made later, on a worker).
  host::Routine TakeScreenShot();
  // The JPEG of the report in progress (empty until made, or when the screen could not be read).
  const std::vector<std::uint8_t>& GetScreenShot() const { return tempScreenShotBuffer; }
  host::Routine DoReportAuto(std::string subject, std::string stack);
  void DeReport(ErrorReporter::ReportDocument document, std::function<void()> done);
  host::Routine Upload(std::string address, ErrorReporter::ReportDocument document, std::function<void()> done);
  host::Routine UploadFile(std::string fieldName, std::string fileName, std::vector<std::uint8_t> bytes,
                           std::string contentType, ReplyCallback reply);
  static std::vector<std::uint8_t> ZipBuffer(std::span<const std::uint8_t> bytes, std::string_view entryName,
                                             std::string_view password);

  // The system language's English name ("English", "Korean"), or its code when it is not known.
  static std::string LanguageName();

 private:
  host::RgbImage screen_;  // read by TakeScreenShot
  std::mutex reportedLock_;
  std::set<std::string> reported;
};

}  // namespace Zorv::Modules

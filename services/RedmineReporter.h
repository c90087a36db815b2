#pragma once
// RedmineReporter: a small client of the issue tracker (Redmine's REST API) and the tracker rules
// that every request of the game follows.
//
// Addresses: a tracker address with no scheme is reached over https; plain http is allowed only to
// this machine (127.0.0.0/8, ::1, localhost), since the API key travels in every request. The key
// goes only into the "X-Redmine-API-Key" header, and no address or key is ever logged: a failure
// names only the result ("connection error"). Every request ends within the time-out of the setting
// "report_timeout_s" (10 s when absent or not a positive number).

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Routine.h"
#include "host/io/HttpClient.h"
#include "services/TrackerRecords.h"

namespace ErrorReporter {

class RedmineReporter {
 public:
  // Posts `document` as an issue of setting.projectId (no attachments are sent) and calls
  // `callback` when the answer came, whatever it was. Await it from a routine.
  static host::Routine DoReportCoroutine(ErrorReportSetting setting, ReportDocument document,
                                         std::function<void()> callback);
  // Uploads `bytes` to setting.uploadFileUrlFmt with the file name put in (escaped), and appends
  // the attachment with the answer's token ("" when there is none) to `list`.
  static host::Routine UploadFile(ErrorReportSetting setting, std::string fileName, std::string contentType,
                                  std::vector<std::uint8_t> bytes, std::shared_ptr<std::vector<Attachment>> list);
  // A zip archive holding one entry deflated at level 9, with the traditional zip password when one
  // is given; empty (and an error logged) on failure. Any thread.
  static std::vector<std::uint8_t> ZipBuffer(std::span<const std::uint8_t> bytes, std::string_view entryName,
                                             std::string_view password);

  // `base` (the tracker's address) followed by `path`, by the rule above; nothing when it breaks
  // the rule or is empty.
  static std::optional<std::string> Address(std::string_view base, std::string_view path);
  // The text escaped for a query value (RFC 3986 unreserved characters kept).
  static std::string EscapeQueryValue(std::string_view text);
  static double TimeoutSeconds();
  // The warning every request gives when its address is refused.
  static constexpr std::string_view kRefusedAddress =
      "Issue report not sent: the tracker address must use https (plain http only to this machine)";
};

}  // namespace ErrorReporter

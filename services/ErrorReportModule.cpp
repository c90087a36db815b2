#include "services/ErrorReportModule.h"

#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "host/core/Application.h"
#include "host/core/Log.h"
#include "host/core/MainThreadQueue.h"
#include "host/io/HttpClient.h"
#include "host/io/Settings.h"
#include "services/LogWriter.h"
#include "services/RedmineReporter.h"

namespace Zorv::Modules {
namespace {

// Work done on a thread of its own; `done` turns true on the frame thread (step 1 of a frame).
template <class R>
struct Job {
  bool done = false;
  R result{};
};

template <class R, class F>
std::shared_ptr<Job<R>> OnWorker(F work) {
  auto job = std::make_shared<Job<R>>();
  std::thread([job, work = std::move(work)]() mutable {
    R result = work();
    host::MainThreadQueue::Post([job, result = std::move(result)]() mutable {
      job->result = std::move(result);
      job->done = true;
    });
  }).detach();
  return job;
}

struct Snapshot {
  std::vector<std::uint8_t> jpeg;
  std::string desc;
};

}  // namespace

ErrorReportModule::ErrorReportModule() { ReportServerIp = host::Settings::Get("report_tracker_url"); }

std::string ErrorReportModule::ErrorReportUrl() const {
  return ErrorReporter::RedmineReporter::Address(ReportServerIp, "/issues.json").value_or("");
}

std::string ErrorReportModule::UploadUrl() const {
  return ErrorReporter::RedmineReporter::Address(ReportServerIp, "/uploads.json").value_or("");
}

void ErrorReportModule::ReportAuto(std::string subject, std::string stack) {
  {
    std::lock_guard lock(reportedLock_);
    if (!reported.insert(subject + stack).second) return;
  }
  if (isReporting) return;
  isReporting = true;
  host::Log::Info("## [ReportAuto] " + subject);
  // An inactive object runs no routine: then no report is in flight after all.
  if (!gameObject()->activeInHierarchy()) {
    isReporting = false;
    return;
  }
  StartCoroutine(DoReportAuto(std::move(subject), std::move(stack)));
}

host::Routine ErrorReportModule::TakeScreenShot() {
  tempScreenShotBuffer.clear();
  co_await host::EndOfFrame();
  screen_ = host::ScreenCapture::Read();
}

host::Routine ErrorReportModule::DoReportAuto(std::string subject, std::string stack) {
  co_await TakeScreenShot();
  // On the frame thread only the pixels and the deep log are read; the rest is made on a worker.
  host::RgbImage image = std::move(screen_);
  screen_ = {};
  host::ScreenCapture::JpegEncoder encoder = host::ScreenCapture::Encoder();
  LogWriter* writer = LogWriter::Instance.get();
  std::string deepLog = writer ? writer->GetDeepLog() : std::string();
  LogWriter::TestInfo info = writer ? writer->GetEnvString("", "", "", LanguageName()) : LogWriter::TestInfo{};
  auto job =
      OnWorker<Snapshot>([image = std::move(image), encoder = std::move(encoder), info = std::move(info), stack]() {
        Snapshot out;
        if (!image.empty() && encoder) out.jpeg = encoder(image, 25);
        out.desc = stack + "\n\n" + info.ToJson();
        return out;
      });
  while (!job->done) co_await host::NextFrame();
  tempScreenShotBuffer = std::move(job->result.jpeg);

  ErrorReporter::ReportDocument document;
  document.reporterName = std::string(ReportName);
  document.subject = std::move(subject);
  document.desc = std::move(job->result.desc);
  document.attachments.emplace("deepLog.txt", std::move(deepLog));
  document.screenShot = tempScreenShotBuffer;
  host::Ref<ErrorReportModule> self(this);
  DeReport(std::move(document), [self] {
    host::Log::Info("Complete report");
    if (self) self->isReporting = false;
  });
}

void ErrorReportModule::DeReport(ErrorReporter::ReportDocument document, std::function<void()> done) {
  document.stage = "test";
  document.version = LogWriter::AppVersion();
  if (!gameObject()->activeInHierarchy()) {
    if (done) done();
    return;
  }
  StartCoroutine(Upload(ErrorReportUrl(), std::move(document), std::move(done)));
}

host::Routine ErrorReportModule::Upload(std::string address, ErrorReporter::ReportDocument document,
                                        std::function<void()> done) {
  if (address.empty() || UploadUrl().empty()) {
    host::Log::Warning(ErrorReporter::RedmineReporter::kRefusedAddress);
    if (done) done();
    co_return;
  }
  std::string logToken;
  for (auto& attachment : document.attachments) {
    const std::string name = attachment.first;
    auto zip = OnWorker<std::vector<std::uint8_t>>([name, text = std::move(attachment.second)]() {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
      return ZipBuffer(std::span(bytes, text.size()), name, "");
    });
    while (!zip->done) co_await host::NextFrame();
    // An archive that could not be made is not sent; its entry keeps an empty token.
    if (zip->result.empty()) continue;
    const std::string fileName = name.substr(0, name.rfind('.')) + ".zip";
    auto reply = std::make_shared<std::optional<UploadResponse>>();
    // Made before the wait: g++ 12 mishandles a lambda built inside a co_await's arguments.
    ReplyCallback onReply = [reply](const UploadResponse& r) { *reply = r; };
    co_await UploadFile("zipfile", fileName, std::move(zip->result), "application/zip", std::move(onReply));
    if (*reply) logToken = (*reply)->upload.token;
  }

  ErrorReporter::PostIssue post;
  post.issue.project_id = "brillora";
  post.issue.subject = document.subject + " - " + document.reporterName;
  post.issue.description = document.desc;
  post.issue.uploads.push_back({"deepLog.zip", "application/zip", "", logToken});

  if (!document.screenShot.empty()) {
    auto reply = std::make_shared<std::optional<UploadResponse>>();
    ReplyCallback onReply = [reply](const UploadResponse& r) { *reply = r; };
    co_await UploadFile("imgfile", "screenshot.jpg", std::move(document.screenShot), "image/jpg", std::move(onReply));
    if (*reply) post.issue.uploads.push_back({"screenshot.jpg", "image/jpg", "", (*reply)->upload.token});
  }

  const std::string json = ErrorReporter::ToJson(post);
  host::HttpRequestPtr request = host::HttpClient::Post(
      address, std::vector<std::uint8_t>(json.begin(), json.end()),
      {{"Content-Type", "application/json"}, {"X-Redmine-API-Key", host::Settings::Get("report_api_key")}},
      ErrorReporter::RedmineReporter::TimeoutSeconds());
  while (!request->isDone()) co_await host::NextFrame();
  // Only a plain success counts: an answer too large to read is no proof the issue was filed.
  if (request->result() != host::HttpResult::Success) {
    host::Log::Warning(request->text() + "-" + std::string(host::HttpResultName(request->result())));
  } else {
    host::Log::Info("send success");
  }
  if (done) done();
}

host::Routine ErrorReportModule::UploadFile(std::string fieldName, std::string fileName,
                                            std::vector<std::uint8_t> bytes, std::string contentType,
                                            ReplyCallback reply) {
  (void)fieldName;  // a form field's name in the tracker's older API; not on the wire
  (void)contentType;
  const std::string url = UploadUrl();
  host::HttpRequestPtr request = host::HttpClient::Post(
      url, std::move(bytes),
      {{"Content-Type", "application/octet-stream"}, {"X-Redmine-API-Key", host::Settings::Get("report_api_key")}},
      ErrorReporter::RedmineReporter::TimeoutSeconds());
  while (!request->isDone()) co_await host::NextFrame();
  if (request->result() != host::HttpResult::Success) {
    host::Log::Warning(request->text() + "-" + std::string(host::HttpResultName(request->result())));
    co_return;
  }
  host::Log::Info("Upload success : " + fileName);
  const std::optional<UploadResponse> response = ErrorReporter::ReadUploadReply(request->text());
  if (!response) {
    host::Log::Warning("Upload reply unreadable : " + fileName);
    co_return;
  }
  if (reply) reply(*response);
}

std::vector<std::uint8_t> ErrorReportModule::ZipBuffer(std::span<const std::uint8_t> bytes, std::string_view entryName,
                                                       std::string_view password) {
  return ErrorReporter::RedmineReporter::ZipBuffer(bytes, entryName, password);
}

std::string ErrorReportModule::LanguageName() {
  static const std::map<std::string, std::string, std::less<>> names{{"ar", "Arabic"},
                                                                     {"cs", "Czech"},
                                                                     {"da", "Danish"},
                                                                     {"de", "German"},
                                                                     {"el", "Greek"},
                                                                     {"en", "English"},
                                                                     {"es", "Spanish"},
                                                                     {"fi", "Finnish"},
                                                                     {"fr", "French"},
                                                                     {"he", "Hebrew"},
                                                                     {"hu", "Hungarian"},
                                                                     {"id", "Indonesian"},
                                                                     {"it", "Italian"},
                                                                     {"ja", "Japanese"},
                                                                     {"ko", "Korean"},
                                                                     {"nl", "Dutch"},
                                                                     {"no", "Norwegian"},
                                                                     {"nb", "Norwegian"},
                                                                     {"pl", "Polish"},
                                                                     {"pt", "Portuguese"},
                                                                     {"ro", "Romanian"},
                                                                     {"ru", "Russian"},
                                                                     {"sv", "Swedish"},
                                                                     {"th", "Thai"},
                                                                     {"tr", "Turkish"},
                                                                     {"uk", "Ukrainian"},
                                                                     {"vi", "Vietnamese"},
                                                                     {"zh_CN", "ChineseSimplified"},
                                                                     {"zh_TW", "ChineseTraditional"},
                                                                     {"zh", "Chinese"}};
  const std::string code = host::Application::systemLanguage();
  if (auto it = names.find(code); it != names.end()) return it->second;
  if (auto it = names.find(code.substr(0, code.find('_'))); it != names.end()) return it->second;
  return code;
}

}  // namespace Zorv::Modules

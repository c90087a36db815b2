#pragma once
// The records exchanged with the issue tracker (a server speaking Redmine's REST API), and their
// JSON: compact, fields in the order declared, a missing text written as "".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ErrorReporter {

struct ErrorReportSetting {
  bool canEditName = false;
  std::string uploadUrl;         // address of the issue post
  std::string uploadFileUrlFmt;  // address of a file upload, "{0}" standing for the file name
  std::string apikey;            // never serialised, logged or written anywhere
  std::string projectId;
};

struct Upload {
  std::int32_t id = 0;
  std::string token;
};

struct UploadImageResult {
  Upload upload;
};

struct Attachment {
  std::string filename;
  std::string contenttype;
  std::string description;
  std::string token;
};

struct Issue {
  std::string subject;
  std::string project_id;
  std::string description;
  std::vector<Attachment> uploads;
};

struct PostIssue {
  Issue issue;
};

struct ReportDocument {
  std::string stage;
  std::string version;
  std::string reporterName;
  std::string subject;
  std::string desc;
  std::vector<std::uint8_t> screenShot;
  std::map<std::string, std::string> attachments;  // file name to text
};

// The issue post's body, e.g. {"issue":{"subject":"…","project_id":"brillora","description":"…",
// "uploads":[{"filename":"deepLog.zip","contenttype":"application/zip","description":"","token":"…"}]}}.
// Text that is not valid UTF-8 is carried with the bad bytes replaced.
std::string ToJson(const PostIssue& post);

// The tracker's answer to a file upload: {"upload":{"id":…,"token":"…"}}, `id` a number or a text
// (Redmine sends a number). Nothing when it is not that shape; other keys are ignored.
std::optional<UploadImageResult> ReadUploadReply(std::string_view text);

}  // namespace ErrorReporter

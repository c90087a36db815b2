#include "services/RedmineReporter.h"

#include <charconv>
#include <cstdio>

#include "host/core/Log.h"
#include "host/io/Settings.h"
#include "host/io/Zip.h"

namespace ErrorReporter {
namespace {

bool IsLoopbackIpv4(std::string_view host) {
  int parts = 0;
  int first = -1;
  const char* p = host.data();
  const char* end = host.data() + host.size();
  while (p < end) {
    int value = -1;
    const auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || next == p || value < 0 || value > 255) return false;
    if (parts == 0) first = value;
    ++parts;
    p = next;
    if (p == end) break;
    if (*p != '.') return false;
    ++p;
    if (p == end) return false;
  }
  return parts == 4 && first == 127;
}

bool IsLoopbackHost(std::string_view authority) {
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    return host == "::1";
  }
  host = authority.substr(0, authority.find(':'));
  return host == "localhost" || IsLoopbackIpv4(host);
}

}  // namespace

std::optional<std::string> RedmineReporter::Address(std::string_view base, std::string_view path) {
  while (!base.empty() && base.front() == ' ') base.remove_prefix(1);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string_view scheme = base.starts_with("https://")  ? "https://"
                                  : base.starts_with("http://") ? "http://"
                                                                : "";
  if (scheme.empty() && base.find("://") != std::string_view::npos) return std::nullopt;
  std::string_view rest = base.substr(scheme.size());
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;
  if (scheme == "http://" && !IsLoopbackHost(rest.substr(0, rest.find_first_of("/?#")))) return std::nullopt;
  return std::string(scheme.empty() ? "https://" : scheme) + std::string(rest) + std::string(path);
}

std::string RedmineReporter::EscapeQueryValue(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
        u == '_' || u == '~') {
      out += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    }
  }
  return out;
}

double RedmineReporter::TimeoutSeconds() {
  const std::string text = host::Settings::Get("report_timeout_s", "10");
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !(value > 0)) return 10;
  return value;
}

std::vector<std::uint8_t> RedmineReporter::ZipBuffer(std::span<const std::uint8_t> bytes, std::string_view entryName,
                                                     std::string_view password) {
  std::string reason;
  auto zipped = host::Zip::BuildSingleEntry(entryName, bytes, password, reason, 9);
  if (!zipped) {
    host::Log::Error("ZipBuffer: " + reason);
    return {};
  }
  return std::move(*zipped);
}

host::Routine RedmineReporter::DoReportCoroutine(ErrorReportSetting setting, ReportDocument document,
                                                 std::function<void()> callback) {
  const std::optional<std::string> url = Address(setting.uploadUrl, "");
  if (!url) {
    host::Log::Warning(kRefusedAddress);
  } else {
    PostIssue post;
    post.issue.project_id = setting.projectId;
    post.issue.subject = document.subject + " - " + document.reporterName;
    post.issue.description = document.desc;
    const std::string json = ToJson(post);
    host::HttpRequestPtr request = host::HttpClient::Post(
        *url, std::vector<std::uint8_t>(json.begin(), json.end()),
        {{"X-Redmine-API-Key", setting.apikey}, {"Content-Type", "application/json"}}, TimeoutSeconds());
    while (!request->isDone()) co_await host::NextFrame();
  }
  if (callback) callback();
}

host::Routine RedmineReporter::UploadFile(ErrorReportSetting setting, std::string fileName, std::string contentType,
                                          std::vector<std::uint8_t> bytes,
                                          std::shared_ptr<std::vector<Attachment>> list) {
  std::string format = setting.uploadFileUrlFmt;
  if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, EscapeQueryValue(fileName));
  const std::optional<std::string> url = Address(format, "");
  std::string token;
  if (!url) {
    host::Log::Warning(kRefusedAddress);
  } else {
    host::HttpRequestPtr request = host::HttpClient::Post(
        *url, std::move(bytes), {{"X-Redmine-API-Key", setting.apikey}, {"Content-Type", "application/octet-stream"}},
        TimeoutSeconds());
    while (!request->isDone()) co_await host::NextFrame();
    if (request->result() == host::HttpResult::Success)
      if (const auto reply = ReadUploadReply(request->text())) token = reply->upload.token;
  }
  // The content type goes where the tracker reads it.
  if (list) list->push_back(Attachment{fileName, contentType, "", token});
}

}  // namespace ErrorReporter

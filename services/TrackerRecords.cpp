#include "services/TrackerRecords.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

namespace ErrorReporter {

std::string ToJson(const PostIssue& post) {
  nlohmann::ordered_json uploads = nlohmann::ordered_json::array();
  for (const Attachment& a : post.issue.uploads) {
    nlohmann::ordered_json u;
    u["filename"] = a.filename;
    u["contenttype"] = a.contenttype;
    u["description"] = a.description;
    u["token"] = a.token;
    uploads.push_back(std::move(u));
  }
  nlohmann::ordered_json issue;
  issue["subject"] = post.issue.subject;
  issue["project_id"] = post.issue.project_id;
  issue["description"] = post.issue.description;
  issue["uploads"] = std::move(uploads);
  nlohmann::ordered_json root;
  root["issue"] = std::move(issue);
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<UploadImageResult> ReadUploadReply(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto upload = json.find("upload");
  if (upload == json.end() || !upload->is_object()) return std::nullopt;
  const auto token = upload->find("token");
  if (token == upload->end() || !token->is_string()) return std::nullopt;
  UploadImageResult out;
  out.upload.token = token->get<std::string>();
  // The id is not used; one that is missing or does not fit reads as 0.
  if (const auto id = upload->find("id"); id != upload->end()) {
    if (id->is_number_integer()) {
      const auto v = id->get<std::int64_t>();
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        out.upload.id = static_cast<std::int32_t>(v);
    } else if (id->is_string()) {
      const std::string& s = id->get_ref<const std::string&>();
      std::int32_t v = 0;
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      if (ec == std::errc() && end == s.data() + s.size()) out.upload.id = v;
    }
  }
  return out;
}

}  // namespace ErrorReporter

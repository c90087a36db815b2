// One report to a real Redmine (scripts/redmine-local); skipped when none is reachable.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "tests/services/ReportRig.h"

namespace {

struct Redmine {
  std::string url, key;
};

// From the environment, else from what scripts/redmine-local wrote.
std::optional<Redmine> Configured() {
  Redmine r;
  if (const char* u = std::getenv("BRILLORA_REDMINE_URL")) r.url = u;
  if (const char* k = std::getenv("BRILLORA_REDMINE_KEY")) r.key = k;
  if (r.url.empty() || r.key.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::ifstream in(std::string(tmp && *tmp ? tmp : "/tmp") + "/brillora-redmine/env");
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("BRILLORA_REDMINE_URL=")) r.url = line.substr(21);
      if (line.starts_with("BRILLORA_REDMINE_KEY=")) r.key = line.substr(21);
    }
  }
  if (r.url.empty() || r.key.empty()) return std::nullopt;
  return r;
}

std::size_t Collect(char* data, std::size_t size, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// A GET of the REST API; nothing when the server does not answer with 200.
std::optional<nlohmann::json> Get(const Redmine& r, const std::string& path) {
  CURL* curl = curl_easy_init();
  std::string body;
  curl_slist* headers = curl_slist_append(nullptr, ("X-Redmine-API-Key: " + r.key).c_str());
  const std::string url = r.url + path;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  long status = 0;
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (status != 200) return std::nullopt;
  return nlohmann::json::parse(body, nullptr, false);
}

TEST(RealRedmine, TheIssueExistsWithBothAttachments) {
  const auto redmine = Configured();
  if (!redmine) GTEST_SKIP() << "no Redmine configured: run scripts/redmine-local to start one";
  if (!Get(*redmine, "/projects/brillora.json"))
    GTEST_SKIP() << "no Redmine with project \"brillora\" answers at " << redmine->url;

  ReportRig::Options o;
  o.trackerUrl = redmine->url;
  o.key = redmine->key;
  o.timeout = "20";
  ReportRig rig(o);
  const std::string subject = "Real tracker check " + std::to_string(std::time(nullptr));
  host::Log::Error(subject);
  ASSERT_TRUE(rig.WaitForReports(1));
  ASSERT_EQ(rig.Count("send success"), 1);

  const auto list = Get(*redmine, "/issues.json?project_id=brillora&sort=id:desc&limit=1");
  ASSERT_TRUE(list);
  const auto& newest = (*list)["issues"][0];
  EXPECT_EQ(newest["subject"], subject + " - LastRepoterName");
  const auto issue = Get(*redmine, "/issues/" + std::to_string(newest["id"].get<int>()) + ".json?include=attachments");
  ASSERT_TRUE(issue);
  std::vector<std::string> files;
  for (const auto& a : (*issue)["issue"]["attachments"]) files.push_back(a["filename"]);
  EXPECT_EQ(files, (std::vector<std::string>{"deepLog.zip", "screenshot.jpg"}));
}

}  // namespace

#include "host/io/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/testing/Driver.h"
#include "tests/fixtures/FakeTracker.h"

namespace {

host::HttpRequestPtr PostAndWait(host::testing::Driver& driver, const std::string& url, double timeout = 5) {
  const std::string body = "{\"a\":1}";
  host::HttpRequestPtr r = host::HttpClient::Post(url, std::vector<std::uint8_t>(body.begin(), body.end()),
                                                  {{"Content-Type", "application/json"}}, timeout);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!r->isDone() && std::chrono::steady_clock::now() < end) {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return r;
}

TEST(HttpClient, ResultsAsTheTrackerAnswers) {
  host::testing::Driver driver;
  FakeTracker tracker;
  tracker.Queue("/refused", {422, R"({"errors":["no"]})", false});
  tracker.Queue("/silent", {0, "", true});
  tracker.Queue("/huge", {200, std::string(host::HttpClient::kMaxResponse + 1, 'x'), false});
  struct Case {
    std::string url;
    double timeout;
    host::HttpResult result;
    long status;
    std::string text;
  } cases[] = {
      {tracker.url() + "/issues.json", 5, host::HttpResult::Success, 201, R"({"issue":{"id":1}})"},
      {tracker.url() + "/refused", 5, host::HttpResult::ProtocolError, 422, R"({"errors":["no"]})"},
      {tracker.url() + "/silent", 0.3, host::HttpResult::ConnectionError, 0, ""},
      {"http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/x", 5, host::HttpResult::ConnectionError, 0, ""},
      // TLS is never given up: a plain server behind an https address is no answer at all.
      {"https://127.0.0.1:" + std::to_string(tracker.port()) + "/issues.json", 0.5, host::HttpResult::ConnectionError,
       0, ""},
      {"file:///etc/hostname", 5, host::HttpResult::ConnectionError, 0, ""},
  };
  for (const Case& c : cases) {
    const auto r = PostAndWait(driver, c.url, c.timeout);
    ASSERT_TRUE(r->isDone()) << c.url;
    EXPECT_EQ(r->result(), c.result) << c.url;
    EXPECT_EQ(r->status(), c.status) << c.url;
    EXPECT_EQ(r->text(), c.text) << c.url;
  }
  const auto huge = PostAndWait(driver, tracker.url() + "/huge");
  EXPECT_EQ(huge->result(), host::HttpResult::DataProcessingError);
  // The body and headers arrive as given.
  const auto posted = tracker.requests("/issues.json");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].body, "{\"a\":1}");
  EXPECT_EQ(posted[0].headers.at("content-type"), "application/json");
  EXPECT_EQ(posted[0].headers.count("expect"), 0u);
}

}  // namespace

#include "host/io/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>

#include "host/core/MainThreadQueue.h"

namespace host {
namespace {

struct Outcome {
  HttpResult result = HttpResult::ConnectionError;
  long status = 0;
  std::string text;
};

struct Sink {
  std::string text;
  bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink->text.size() + n > HttpClient::kMaxResponse) {
    sink->tooLarge = true;
    return 0;  // curl stops with a write error
  }
  sink->text.append(data, n);
  return n;
}

Outcome Perform(const std::string& url, const std::vector<std::uint8_t>& body, const std::vector<HttpHeader>& headers,
                long timeoutMs) {
  Outcome out;
  CURL* curl = curl_easy_init();
  if (!curl) return out;
  curl_slist* list = nullptr;
  for (const HttpHeader& h : headers) list = curl_slist_append(list, (h.name + ": " + h.value).c_str());
  // curl adds "Expect: 100-continue" to larger bodies, which costs a round trip for nothing.
  list = curl_slist_append(list, "Expect:");
  Sink sink;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  if (sink.tooLarge) {
    out.result = HttpResult::DataProcessingError;
  } else if (code != CURLE_OK) {
    out.result = HttpResult::ConnectionError;
  } else {
    out.result = out.status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
  }
  if (code == CURLE_OK || out.result == HttpResult::DataProcessingError) out.text = std::move(sink.text);
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  return out;
}

}  // namespace

std::string_view HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::Success: return "success";
    case HttpResult::ConnectionError: return "connection error";
    case HttpResult::ProtocolError: return "protocol error";
    case HttpResult::DataProcessingError: return "data processing error";
  }
  return "connection error";
}

HttpRequestPtr HttpClient::Post(std::string url, std::vector<std::uint8_t> body, std::vector<HttpHeader> headers,
                                double timeoutSeconds) {
  // curl's global set-up is not thread-safe: done once, before the first worker starts.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  auto request = std::make_shared<HttpRequest>();
  // At least a millisecond (curl reads 0 as none), at most a day; an absurd value is bounded, not trusted.
  double ms = std::ceil(timeoutSeconds * 1000.0);
  if (!(ms >= 1.0)) ms = 1.0;
  const long timeoutMs = static_cast<long>(std::min(ms, 86400000.0));
  // The worker keeps the request alive until its completion has run on the frame thread.
  std::thread([request, url = std::move(url), body = std::move(body), headers = std::move(headers), timeoutMs]() {
    Outcome outcome = Perform(url, body, headers, timeoutMs);
    MainThreadQueue::Post([request, outcome = std::move(outcome)]() mutable {
      request->result_ = outcome.result;
      request->status_ = outcome.status;
      request->text_ = std::move(outcome.text);
      request->done_ = true;
    });
  }).detach();
  return request;
}

}  // namespace host

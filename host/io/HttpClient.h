#pragma once
// HttpClient: HTTP POST over libcurl on a worker thread, its answer handed to the frame thread.
//
//   HttpRequestPtr r = HttpClient::Post(url, bytes, {{"Content-Type", "application/json"}}, 10);
//   co_await Until([r] { return r->isDone(); });      // in a routine
//   if (r->result() == HttpResult::Success) Use(r->text());
//
// Each request runs on a thread of its own; its completion goes through the main-thread queue, so
// isDone turns true in step 1 of a frame and a routine waiting for it resumes in step 6 of that
// frame. Only http and https are spoken, redirects are not followed, and https is always verified
// against the system's certificates. Every request has a time-out (the whole exchange), which ends
// it as a connection error. Nothing here logs: the caller decides what to say, and curl's own
// messages (which name the host) are not kept.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class HttpResult {
  Success,              // a status below 400
  ConnectionError,      // no answer: refused, unresolved, TLS failed, timed out, cut off
  ProtocolError,        // the server answered with a status of 400 or above
  DataProcessingError,  // the answer could not be taken in (larger than kMaxResponse)
};

// "success", "connection error", "protocol error", "data processing error".
std::string_view HttpResultName(HttpResult result);

struct HttpHeader {
  std::string name;
  std::string value;
};

// One request's state; read it on the frame thread.
class HttpRequest {
 public:
  bool isDone() const { return done_; }
  // Valid once done.
  HttpResult result() const { return result_; }
  // The status line's code, 0 when no answer came.
  long status() const { return status_; }
  // The answer's body (also of a refusal).
  const std::string& text() const { return text_; }

 private:
  friend class HttpClient;
  bool done_ = false;
  HttpResult result_ = HttpResult::ConnectionError;
  long status_ = 0;
  std::string text_;
};
using HttpRequestPtr = std::shared_ptr<const HttpRequest>;

class HttpClient {
 public:
  // Answers larger than this end as a data processing error.
  static constexpr std::size_t kMaxResponse = 1u << 20;

  // Starts a POST of `body` with the given headers; `timeoutSeconds` (at least 1 ms) bounds the
  // whole exchange.
  static HttpRequestPtr Post(std::string url, std::vector<std::uint8_t> body, std::vector<HttpHeader> headers,
                             double timeoutSeconds);
};

}  // namespace host

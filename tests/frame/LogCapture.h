#pragma once
// LogCapture: collects the error lines written while it lives.

#include <string>
#include <vector>

#include "host/core/Log.h"

class LogCapture {
 public:
  LogCapture() {
    host::Log::SetEcho(false);
    token_ = host::Log::Subscribe([this](const host::LogMessage& m) {
      if (m.type == host::LogType::Error) errors.push_back(m.message);
    });
  }
  ~LogCapture() {
    host::Log::Unsubscribe(token_);
    host::Log::SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> errors;

 private:
  std::uint64_t token_ = 0;
};

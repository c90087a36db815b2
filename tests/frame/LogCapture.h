#pragma once
// LogCapture: collects the lines written to the log while it lives (echo off meanwhile).

#include <string>
#include <vector>

#include "host/core/Log.h"

class LogCapture {
 public:
  LogCapture() {
    host::Log::SetEcho(false);
    token_ = host::Log::Subscribe([this](const host::LogMessage& m) {
      lines.push_back(m.message);
      if (m.type == host::LogType::Error) errors.push_back(m.message);
    });
  }
  ~LogCapture() {
    host::Log::Unsubscribe(token_);
    host::Log::SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;   // every line, any level
  std::vector<std::string> errors;  // the error lines alone

 private:
  std::uint64_t token_ = 0;
};

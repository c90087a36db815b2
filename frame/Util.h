#pragma once
// Util::Debug: the switchable log calls through which the whole game logs.

#include <exception>
#include <string_view>

namespace Util {

class Debug {
 public:
  static inline bool bLog = true;
  static inline bool bLogWarning = true;
  static inline bool bLogError = true;
  static inline bool bLogException = true;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& exception);
};

}  // namespace Util

/*
 * Passes each message to host::Log with its severity while the matching switch is on; a message
 * whose switch is off is dropped, not kept for later.
 */
#include "frame/Util.h"

#include "host/core/Log.h"

namespace Util {

void Debug::Log(std::string_view message) {
  if (bLog) host::Log::Write(host::LogType::Log, message);
}

void Debug::LogWarning(std::string_view message) {
  if (bLogWarning) host::Log::Write(host::LogType::Warning, message);
}

void Debug::LogError(std::string_view message) {
  if (bLogError) host::Log::Write(host::LogType::Error, message);
}

void Debug::LogException(const std::exception& exception) {
  if (bLogException) host::Log::Write(host::LogType::Exception, exception.what());
}

}  // namespace Util

#include "host/clients/PushClient.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "host/clients/ClientRecord.h"
#include "host/core/Log.h"

namespace host {
namespace {

constexpr const char* kFile = "push.json";
// Read once from the file; nullopt until then.
std::optional<bool> cached;

bool ReadFlag() {
  const std::filesystem::path file = ClientRecord::PathOf(kFile);
  if (file.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("autoInit") || !j["autoInit"].is_boolean()) {
    Log::Warning("PushClient: " + file.string() + ": unreadable, registration stays on");
    return true;
  }
  return j["autoInit"].get<bool>();
}

}  // namespace

bool PushClient::AutoInitEnabled() {
  if (!cached) cached = ReadFlag();
  return *cached;
}

void PushClient::SetAutoInitEnabled(bool enabled) {
  cached = enabled;
  const std::filesystem::path file = ClientRecord::PathOf(kFile);
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << nlohmann::json{{"autoInit", enabled}}.dump() << '\n';
  if (!out) Log::Warning("PushClient: " + file.string() + ": cannot write, the setting lasts this run only");
}

void PushClient::Reset() { cached.reset(); }

}  // namespace host

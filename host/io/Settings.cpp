/*
 * Keeps settings as a flat map from key to text, filled from a JSON file and looked up by name.
 * Load empties the map before it reads, so it also drops what Set stored earlier.
 * LoadFromResources builds its path from the resource root, which has to be set first.
 */
#include "host/io/Settings.h"

#include <map>

#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Resources.h"

namespace host {
namespace {

// Far above the few keys the game keeps there.
constexpr std::uint64_t kMaxBytes = 1u << 20;

// The transparent comparator lets find take a string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

}  // namespace

bool Settings::Load(const std::filesystem::path& file) {
  Values().clear();
  const files::ReadResult read = files::ReadFile(file, kMaxBytes);
  if (!read) {
    Log::Error("settings: " + read.error);
    return false;
  }
  // With exceptions turned off, malformed text yields a discarded value, which the object check
  // below rejects.
  const nlohmann::json doc = nlohmann::json::parse(files::StripBom(read.bytes), nullptr, false);
  if (!doc.is_object()) {
    Log::Error("settings: " + file.string() + " is not a JSON object");
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      Values()[key] = value.get<std::string>();
    } else if (value.is_primitive() && !value.is_null()) {
      // Gives 5 as "5" and true as "true"; strings go the other way because dump would keep their
      // quotes. Nulls, arrays and nested objects are skipped, so Get returns the fallback for
      // them.
      Values()[key] = value.dump();
    }
  }
  return true;
}

bool Settings::LoadFromResources() { return Load(Resources::Root() / "settings.json"); }

std::string Settings::Get(std::string_view key, std::string_view fallback) {
  const auto it = Values().find(key);
  return it == Values().end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) { return Values().find(key) != Values().end(); }

void Settings::Set(std::string_view key, std::string_view value) {
  Values().insert_or_assign(std::string(key), std::string(value));
}

void Settings::Clear() { Values().clear(); }

}  // namespace host

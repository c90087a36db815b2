#pragma once
// Settings: the game's one settings file, read at start-up.
//
// A JSON object whose values are strings, numbers or booleans ("settings.json" in the resource
// folder). Fixed passwords, keys and the build's switches live here; nothing here is ever logged.
// Tests set values directly.

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

class Settings {
 public:
  // Reads the file, replacing every value held; false (one log line, nothing held) when it is
  // missing, cannot be read, is over 1 MiB or is not a JSON object. A leading byte-order mark is
  // skipped.
  static bool Load(const std::filesystem::path& file);
  // Reads "settings.json" from the resource folder.
  static bool LoadFromResources();

  // The value as text (numbers in decimal, booleans as "true"/"false"), or the fallback.
  static std::string Get(std::string_view key, std::string_view fallback = {});
  static bool Has(std::string_view key);
  static void Set(std::string_view key, std::string_view value);
  static void Clear();
};

}  // namespace host

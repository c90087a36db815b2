#pragma once
// Resources: read-only bytes by extension-less path from the resource folder.
//
// The resource folder is filled by the build (packed stage files, tables, settings). A path such as
// "Data/Stage/12" names the file "Data/Stage/12" in that folder, or failing that one file beside it
// whose name is "12" plus an extension. Templates by path live in the template registry instead.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

class Resources {
 public:
  // Sets the resource folder (a setting; the game passes the folder beside its executable).
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The bytes of the resource, or nothing when there is no such resource (silently) or it cannot
  // be read: a folder in its place, a read error, over 64 MiB (one log line).
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  // The resource as text (its bytes unchanged), or nothing.
  static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace host

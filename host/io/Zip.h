#pragma once
// Zip: password-protected zip archives over libzip.
//
// Archives are written with the traditional PKWARE encryption, so Info-ZIP's `zip -P` and
// `unzip -P` read and write the same archives as the game. Reading takes any method libzip knows
// (stored, deflated; traditional or AES encryption). Nothing here logs: failures come back as a
// reason, and no reason ever holds the password. A reason names a file only where a file is given.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Zip {
 public:
  // Entries larger than this are refused rather than inflated into memory.
  static constexpr std::uint64_t kMaxEntrySize = 64u << 20;

  // The bytes of the archive's first entry, or nothing with the reason ("no entry", "wrong
  // password", "not a zip archive", ...). An empty password reads unencrypted entries only.
  static std::optional<std::vector<std::uint8_t>> ReadFirstEntry(std::span<const std::uint8_t> archive,
                                                                 std::string_view password, std::string& error);

  // The reason ReadFirstEntry gives when the password check fails before any byte is read; any
  // other reason came from further in.
  static constexpr std::string_view kWrongPassword = "wrong password";

  // The bytes of an archive holding one entry `entryName` with `data`, encrypted with `password`
  // unless it is empty; nothing with the reason on failure. `compressionLevel` 1..9 deflates at that
  // level; 0 leaves the choice to libzip (deflate at its default).
  static std::optional<std::vector<std::uint8_t>> BuildSingleEntry(std::string_view entryName,
                                                                   std::span<const std::uint8_t> data,
                                                                   std::string_view password, std::string& error,
                                                                   int compressionLevel = 0);

  // Creates (or replaces, atomically) the archive `file` holding that one entry. False with
  // "<file>: <reason>" when it cannot be built or written (the old file is left as it was).
  static bool WriteSingleEntry(const std::filesystem::path& file, std::string_view entryName,
                               std::span<const std::uint8_t> data, std::string_view password, std::string& error);
};

}  // namespace host

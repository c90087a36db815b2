#pragma once
// ZipManager: opens the game's packed resources (a password zip whose first entry is UTF-8 text).
//
// The password reaches UnZipText in its stored form: the hexadecimal text of its UTF-16LE bytes
// ("5A00..." for "Z..."), as in the settings file. Nothing here logs; callers log the reason.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class ZipManager {
 public:
  // The text of the archive's first entry (a leading byte-order mark skipped), or nothing with the
  // reason in `error`. `password` is the hex form: two digits a byte, the bytes decoded as UTF-16LE;
  // an odd trailing digit is ignored.
  static std::optional<std::string> UnZipText(std::span<const std::uint8_t> stream, std::string_view password,
                                              std::string* error = nullptr);

  // Creates the archive `zipFileName` holding the source file as one entry named by its file name,
  // protected with `password` (plain text). False when the source does not exist or on any failure.
  static bool Zip(const std::string& sourceFileName, const std::string& zipFileName, std::string_view password,
                  std::string* error = nullptr);

  // The password text of its hex UTF-16LE form (UTF-8; an unpaired surrogate becomes U+FFFD), or
  // nothing when a digit is not hexadecimal.
  static std::optional<std::string> PasswordFromHex(std::string_view hex);
  // The hex UTF-16LE form of a UTF-8 password (upper-case digits, low byte first).
  static std::string PasswordToHex(std::string_view text);
};

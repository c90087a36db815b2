#pragma once
// ZipManager: the game's packed resources, both ways (a password zip whose first entry is UTF-8
// text). The game reads through UnZipText; the packing tool writes through ZipText.
//
// The archive passwords are settings (kStagePassword for stage records and weight tables,
// kTablePassword for the text tables) held in their stored form: the hexadecimal text of the
// password's UTF-16LE bytes ("5A00..." for "Z..."). Parameters say which form they take:
// `passwordHex` or `passwordText`. Nothing here logs; every failure comes back in `error`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class ZipManager {
 public:
  static constexpr std::string_view kStagePassword = "stage_zip_password";
  static constexpr std::string_view kTablePassword = "table_zip_password";

  // The text of the archive's first entry (a leading byte-order mark skipped), or nothing with the
  // reason.
  static std::optional<std::string> UnZipText(std::span<const std::uint8_t> stream, std::string_view passwordHex,
                                              std::string& error);

  // Creates or replaces (atomically) the archive `zipFileName` holding `text` as its one entry.
  // False with "<zipFileName>: <reason>".
  static bool ZipText(std::string_view text, std::string_view entryName, const std::filesystem::path& zipFileName,
                      std::string_view passwordHex, std::string& error);

  // Creates the archive `zipFileName` holding the source file as one entry named by its file name.
  // False with "<file>: <reason>" when the source cannot be read or the archive written.
  static bool Zip(const std::string& sourceFileName, const std::string& zipFileName, std::string_view passwordText,
                  std::string& error);

  // The password text of its hex UTF-16LE form (UTF-8; an unpaired surrogate becomes U+FFFD; an
  // odd trailing digit or byte is ignored). Nothing with the reason when a digit is not hexadecimal
  // or the password would be empty or hold a NUL: a zip password is a C string, so the first would
  // write archives without encryption and the second encrypt with the text before the NUL.
  static std::optional<std::string> PasswordFromHex(std::string_view passwordHex, std::string& error);
  // The hex UTF-16LE form of a UTF-8 password (upper-case digits, low byte first).
  static std::string PasswordToHex(std::string_view passwordText);

  // The setting `key` (hex form), checked as PasswordFromHex does; nothing with "the setting <key>
  // is missing" or "the setting <key> <reason>".
  static std::optional<std::string> PasswordSetting(std::string_view key, std::string& error);
};

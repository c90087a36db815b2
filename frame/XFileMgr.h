#pragma once
// XFileMgr: plain text and byte files for the editor. Every path first has each '\' turned into '/'.
//
// Files are written whole and atomically through host/io/Files (a crash leaves the old file or the
// new one), missing parent folders created; reads are bounded. Nothing here logs: a failure comes
// back as "<path>: <reason>" for the caller to log.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class XFileMgr {
 public:
  // Writes the text as UTF-8 with a byte-order mark, replacing the file.
  static bool File_Create_String(std::string_view path, std::string_view text, std::string& error);
  // The whole file's text (a leading byte-order mark dropped), or nothing with the reason when it
  // is missing, larger than `maxBytes` or cannot be read.
  static std::optional<std::string> File_Read_String(std::string_view path, std::uint64_t maxBytes, std::string& error);

  static bool File_Exist(std::string_view path);
  // Creates or replaces the file with the bytes.
  static bool File_Create(std::string_view path, std::span<const std::uint8_t> bytes, std::string& error);
  static bool File_Delete(std::string_view path);
  static bool File_Move(std::string_view from, std::string_view to);
  static bool Directory_Exist(std::string_view path);
  static bool Directory_Create(std::string_view path);

  // The path with each '\' replaced by '/'.
  static std::string Normalize(std::string_view path);
};

/*
 * Reads and writes whole files for the editor and wraps a few file-system calls, normalizing each
 * path first. Reads and writes go through host::files and hand back a reason, while the other
 * calls use the std::error_code forms of std::filesystem, so a file-system error shows as false.
 * Text gets a byte-order mark when written and loses it when read, so it comes back as it was
 * given.
 */
#include "frame/XFileMgr.h"

#include <algorithm>
#include <filesystem>

#include "host/io/Files.h"

namespace fs = std::filesystem;

std::string XFileMgr::Normalize(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool XFileMgr::File_Create_String(std::string_view path, std::string_view text, std::string& error) {
  std::string bytes = "\xEF\xBB\xBF";
  bytes += text;
  return host::files::WriteFileAtomic(Normalize(path), bytes, error);
}

std::optional<std::string> XFileMgr::File_Read_String(std::string_view path, std::uint64_t maxBytes,
                                                      std::string& error) {
  auto read = host::files::ReadFile(Normalize(path), maxBytes);
  if (!read) {
    error = std::move(read.error);
    return std::nullopt;
  }
  return std::string(host::files::StripBom(read.bytes));
}

bool XFileMgr::File_Exist(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(Normalize(path), ec);
}

bool XFileMgr::File_Create(std::string_view path, std::span<const std::uint8_t> bytes, std::string& error) {
  return host::files::WriteFileAtomic(
      Normalize(path), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool XFileMgr::File_Delete(std::string_view path) {
  std::error_code ec;
  // False also when there was nothing to remove; an empty directory is removed like a file.
  return fs::remove(Normalize(path), ec);
}

bool XFileMgr::File_Move(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::rename(Normalize(from), Normalize(to), ec);
  return !ec;
}

bool XFileMgr::Directory_Exist(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(Normalize(path), ec);
}

bool XFileMgr::Directory_Create(std::string_view path) {
  std::error_code ec;
  fs::create_directories(Normalize(path), ec);
  // create_directories returns false for a directory that already exists, so the result is tested
  // separately.
  return !ec && fs::is_directory(Normalize(path), ec);
}

#pragma once
// Files: whole-file reads and atomic writes of outside bytes, the one way the game touches files.
//
// Nothing here throws. A read names the file and the reason on failure and tells a missing file
// (which callers may take as "empty") apart from every other failure (a folder in its place, no
// permission, an I/O error), which callers must not take as empty: writing over such a file could
// lose a player's data. A read is bounded: a file larger than the caller's limit is refused before
// any of it is read.
//
//   auto read = host::files::ReadFile(path, 1 << 20);
//   if (!read) { host::Log::Error(read.error); return false; }
//   Parse(host::files::StripBom(read.bytes));

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace host::files {

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct ReadResult {
  ReadStatus status = ReadStatus::Failed;
  // The whole file when the status is Ok, else empty.
  std::string bytes;
  // "<path>: <reason>" when the status is not Ok.
  std::string error;

  explicit operator bool() const { return status == ReadStatus::Ok; }
};

// Reads the whole file at `path`. Missing only for "no such file or folder"; TooLarge for a regular
// file over `maxBytes` bytes (nothing read); Failed for anything else, a folder or a device included.
ReadResult ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes);

// Writes `bytes` to `path` so that a crash at any moment leaves either the old file or the new one:
// a temporary file in the same folder, fsync, rename over `path`, fsync of the folder. Missing
// folders are created. False with "<path>: <reason>" in `error` (the old file untouched) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Removes the temporary files WriteFileAtomic left beside `path` ("<name>.tmp-<pid>-<n>") in
// writes that never finished because their process died (killed mid-save). Only regular files of
// exactly that name whose process no longer runs go; this process's own and everything else stay.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// The text without a leading UTF-8 byte-order mark.
std::string_view StripBom(std::string_view text);

}  // namespace host::files

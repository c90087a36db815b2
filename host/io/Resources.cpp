/*
 * Finds a resource by its extension-less path and returns its contents as bytes or text. LoadText
 * goes through LoadBytes, which lets Resolve pick the file and then reads it whole under a size
 * cap. The folder is one static path shared by these calls, "res" in the working directory until
 * SetRoot replaces it, so SetRoot has to run before the first load that needs another folder.
 */
#include "host/io/Resources.h"

#include <string>

#include "host/core/Log.h"
#include "host/io/Files.h"

namespace host {
namespace {

// Far above any packed resource (a stage archive is a few kilobytes).
constexpr std::uint64_t kMaxBytes = 64u << 20;

std::filesystem::path& RootPath() {
  static std::filesystem::path root = "res";
  return root;
}

std::optional<std::filesystem::path> Resolve(std::string_view path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exact = RootPath() / fs::path(path);
  // Anything at the exact path is the resource; a folder there is an error the read reports.
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  const fs::path dir = exact.parent_path();
  const std::string stem = exact.filename().string();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // Compares the name without its last extension: "12" matches "12.json" but not "12.a.json",
    // whose stem is "12.a".
    if (entry.is_regular_file(ec) && entry.path().stem() == stem) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  const auto file = Resolve(path);
  if (!file) return std::nullopt;
  const files::ReadResult read = files::ReadFile(*file, kMaxBytes);
  if (!read) {
    // A file that disappears between Resolve and the read stays as silent as one that never
    // resolved.
    if (read.status != files::ReadStatus::Missing) Log::Error("Resources: " + read.error);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto bytes = LoadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace host

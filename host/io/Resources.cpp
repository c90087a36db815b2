#include "host/io/Resources.h"

#include <fstream>
#include <iterator>
#include <string>

namespace host {
namespace {

std::filesystem::path& RootPath() {
  static std::filesystem::path root = "res";
  return root;
}

std::optional<std::filesystem::path> Resolve(std::string_view path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exact = RootPath() / fs::path(path);
  if (fs::is_regular_file(exact, ec)) return exact;
  const fs::path dir = exact.parent_path();
  const std::string stem = exact.filename().string();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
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
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto bytes = LoadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace host

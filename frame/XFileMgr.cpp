#include "frame/XFileMgr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

bool WriteWhole(const fs::path& file, std::string_view prefix, std::string_view body) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string XFileMgr::Normalize(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool XFileMgr::File_Create_String(std::string_view path, std::string_view text) {
  return WriteWhole(Normalize(path), "\xEF\xBB\xBF", text);
}

std::optional<std::string> XFileMgr::File_Read_String(std::string_view path) {
  std::ifstream in(Normalize(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

bool XFileMgr::File_Exist(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(Normalize(path), ec);
}

bool XFileMgr::File_Create(std::string_view path, std::span<const std::uint8_t> bytes) {
  return WriteWhole(Normalize(path), {}, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool XFileMgr::File_Delete(std::string_view path) {
  std::error_code ec;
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
  return !ec && fs::is_directory(Normalize(path), ec);
}

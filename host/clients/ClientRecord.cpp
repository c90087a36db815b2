#include "host/clients/ClientRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

namespace host {
namespace {

struct State {
  std::mutex mutex;
  std::filesystem::path folder;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void ClientRecord::SetDataFolder(std::filesystem::path folder) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.folder = std::move(folder);
}

std::filesystem::path ClientRecord::DataFolder() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.folder;
}

std::filesystem::path ClientRecord::PathOf(std::string_view name) {
  const std::filesystem::path folder = DataFolder();
  return folder.empty() ? folder : folder / name;
}

bool ClientRecord::Append(std::string_view file, std::string_view line, std::string& error) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.folder.empty()) return true;
  const std::filesystem::path path = s.folder / file;
  std::error_code ec;
  std::filesystem::create_directories(s.folder, ec);
  if (ec) {
    error = s.folder.string() + ": " + ec.message();
    return false;
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  out.flush();
  if (!out) {
    error = path.string() + ": " + (errno != 0 ? std::strerror(errno) : "cannot append");
    return false;
  }
  return true;
}

void ClientRecord::Reset() { SetDataFolder({}); }

std::string ClientRecord::Unusable(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator list(folder, ec);
  if (ec) return "cannot be read: " + ec.message();
  const std::filesystem::path probe = folder / (".brillora-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::string("cannot be written: ") + std::strerror(errno);
  ::close(fd);
  if (::unlink(probe.c_str()) != 0) return std::string("cannot be written: ") + std::strerror(errno);
  return {};
}

}  // namespace host

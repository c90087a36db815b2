#include "host/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

namespace host::files {
namespace {

std::string Reason(const std::filesystem::path& path, int error) { return path.string() + ": " + std::strerror(error); }

std::string Reason(const std::filesystem::path& path, std::string_view what) {
  return path.string() + ": " + std::string(what);
}

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and tells whether the close reported an error (a delayed write error shows here).
  bool Close() {
    const int fd = fd_;
    // Cleared before the close so the destructor can't close the same number again, which by then
    // may belong to another open file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes: if 4 of 10 are accepted, the next round offers the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ReadResult ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  ReadResult result;
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the type check below then
  // refuses it.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    result.error = Reason(path, errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    // The status stays Failed, its default, here and in the returns below that don't set it.
    result.error = Reason(path, errno);
    return result;
  }
  if (S_ISDIR(info.st_mode)) {
    result.error = Reason(path, "is a folder, not a file");
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = Reason(path, "is not a regular file");
    return result;
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    result.status = ReadStatus::TooLarge;
    result.error = Reason(path, "larger than " + std::to_string(maxBytes) + " bytes");
    return result;
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  // The file may grow while it is read; one byte more than the limit is enough to refuse it.
  for (;;) {
    // A full buffer must grow before the next read, since a read of zero bytes returns 0 and would
    // pass for end of file. With a limit of 10000, a 100-byte file grows to min(10001, 100 * 2 +
    // 4096) = 4296, and the next read finds the end.
    if (got == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      // Adding 1 to UINT64_MAX would wrap the cap to 0.
      const std::uint64_t cap = maxBytes == UINT64_MAX ? maxBytes : maxBytes + 1;
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(cap, bytes.size() * 2 + 4096)));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = Reason(path, errno);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) {
    result.status = ReadStatus::TooLarge;
    result.error = Reason(path, "larger than " + std::to_string(maxBytes) + " bytes");
    return result;
  }
  // Cuts off the unused tail, also when the file shrank after its size was taken.
  bytes.resize(got);
  result.status = ReadStatus::Ok;
  result.bytes = std::move(bytes);
  return result;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // A bare file name has no parent, so the current folder stands in.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = Reason(folder, ec.message());
    return false;
  }
  if (std::filesystem::is_directory(path, ec)) {
    error = Reason(path, "is a folder, not a file");
    return false;
  }
  // A name of this process and call, so two writers never share a temporary file.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);

  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    error = Reason(temporary, errno);
    return false;
  }
  const auto fail = [&](int code) {
    error = Reason(path, code);
    ::unlink(temporary.c_str());
    return false;
  };
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content. Passing errno by value saves it from the calls inside fail.
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return fail(errno);
  if (!fd.Close()) return fail(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  // The rename is durable only once the folder entry is on disk.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string prefix = path.filename().string() + ".tmp-";
  auto digits = [](std::string_view s) {
    return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) continue;
    const long long pid = std::stoll(std::string(rest.substr(0, dash)));
    if (pid <= 0 || pid == ::getpid() || pid > std::numeric_limits<pid_t>::max()) continue;
    // ESRCH: no such process. A process of another user (EPERM) still runs.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::string_view StripBom(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  return text;
}

}  // namespace host::files

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/core/Application.h"
#include "host/core/Log.h"
#include "host/io/PreferenceStore.h"

namespace host {
namespace {

// File layout: magic, entry count, then per entry key length, key, value length, value, and last
// an FNV-1a hash of every byte before it. Integers are little-endian.
constexpr char kMagic[8] = {'B', 'R', 'P', 'R', 'E', 'F', 'S', '1'};

std::atomic<FilePreferenceStore::WriteHook> writeHook{nullptr};

// Set once static destruction begins. A store held in a static (the current store) may then
// outlive the application's listener list, so its destructor must not touch that list.
std::atomic<bool> exiting{false};
void MarkExiting() { exiting = true; }

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(std::uint32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool U64(std::uint64_t& v) {
    if (bytes_.size() - pos_ < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 8;
    return true;
  }
  bool Bytes(std::size_t n, std::string_view& out) {
    if (bytes_.size() - pos_ < n) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  std::size_t pos() const { return pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::string Encode(const std::map<std::string, std::string, std::less<>>& values) {
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, static_cast<std::uint32_t>(values.size()));
  for (const auto& [key, value] : values) {
    PutU32(out, static_cast<std::uint32_t>(key.size()));
    out += key;
    PutU32(out, static_cast<std::uint32_t>(value.size()));
    out += value;
  }
  PutU64(out, Fnv1a(out));
  return out;
}

// False when the bytes are not a whole, undamaged file.
bool Decode(std::string_view bytes, std::map<std::string, std::string, std::less<>>& values) {
  Reader in(bytes);
  std::string_view magic;
  std::uint32_t count = 0;
  if (!in.Bytes(sizeof kMagic, magic) || magic != std::string_view(kMagic, sizeof kMagic) || !in.U32(count))
    return false;
  std::map<std::string, std::string, std::less<>> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t keyLength = 0, valueLength = 0;
    std::string_view key, value;
    if (!in.U32(keyLength) || !in.Bytes(keyLength, key) || !in.U32(valueLength) || !in.Bytes(valueLength, value))
      return false;
    read.insert_or_assign(std::string(key), std::string(value));
  }
  const std::size_t hashed = in.pos();
  std::uint64_t hash = 0;
  if (!in.U64(hash) || !in.AtEnd() || hash != Fnv1a(bytes.substr(0, hashed))) return false;
  values = std::move(read);
  return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  ReadFile();
  pauseToken_ = Application::AddPauseListener([this](bool paused) {
    if (paused) FlushIfDirty();
  });
  quitToken_ = Application::AddQuitListener([this] { FlushIfDirty(); });
  // Registered after the application's state exists, so it runs before that state is destroyed.
  static const bool registered = std::atexit(MarkExiting) == 0;
  (void)registered;
}

FilePreferenceStore::~FilePreferenceStore() {
  if (!exiting) {
    Application::RemoveListener(pauseToken_);
    Application::RemoveListener(quitToken_);
  }
  FlushIfDirty();
}

void FilePreferenceStore::ReadFile() {
  values_.clear();
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // no file yet: an empty store
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!Decode(bytes, values_))
    Log::Warning("Preference file " + file_.string() + " is damaged; starting empty until the next save");
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  PreferenceStore::SetString(key, value);
  dirty_ = true;
}

void FilePreferenceStore::DeleteKey(std::string_view key) {
  PreferenceStore::DeleteKey(key);
  dirty_ = true;
}

void FilePreferenceStore::DeleteAll() {
  PreferenceStore::DeleteAll();
  dirty_ = true;
}

void FilePreferenceStore::Save() { WriteFile(); }

void FilePreferenceStore::FlushIfDirty() {
  if (dirty_) WriteFile();
}

bool FilePreferenceStore::WriteFile() {
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path temporary = file_.string() + ".tmp";
  const std::string bytes = Encode(values_);

  auto fail = [&](const char* what) {
    Log::Error(std::string("Preference file ") + file_.string() + ": " + what + " failed: " + std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  };

  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("open");
  const WriteHook hook = writeHook.load();
  const std::size_t half = bytes.size() / 2;
  bool ok = WriteAll(fd, bytes.data(), half);
  if (ok && hook) hook(temporary, false);
  ok = ok && WriteAll(fd, bytes.data() + half, bytes.size() - half) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) return fail("write");
  if (hook) hook(temporary, true);
  if (::rename(temporary.c_str(), file_.c_str()) != 0) return fail("rename");
  // The rename is durable only once the folder entry is on disk.
  if (!SyncFolder(folder)) Log::Warning("Preference folder " + folder.string() + " could not be synced");
  dirty_ = false;
  return true;
}

std::filesystem::path FilePreferenceStore::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "brillora";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  return std::filesystem::path(home && home[0] ? home : ".") / ".local" / "share" / "brillora";
}

std::filesystem::path FilePreferenceStore::DefaultFile() { return DefaultFolder() / "preferences.dat"; }

void FilePreferenceStore::SetWriteHookForTesting(WriteHook hook) { writeHook.store(hook); }

}  // namespace host

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/core/Application.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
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

// Larger than any store the game writes; a bigger file is taken as damaged, not read.
constexpr std::uint64_t kMaxFileBytes = 64u << 20;

using Values = std::map<std::string, std::string, std::less<>>;

enum class Copy { Good, Missing, Damaged, Unreadable };

// Reads one copy of the store; `reason` says why it is not good.
Copy ReadCopy(const std::filesystem::path& path, Values& values, std::string& reason) {
  files::ReadResult read = files::ReadFile(path, kMaxFileBytes);
  switch (read.status) {
    case files::ReadStatus::Ok:
      if (Decode(read.bytes, values)) return Copy::Good;
      reason = path.string() + ": damaged";
      return Copy::Damaged;
    case files::ReadStatus::Missing: return Copy::Missing;
    case files::ReadStatus::TooLarge: reason = read.error; return Copy::Damaged;
    case files::ReadStatus::Failed: break;
  }
  reason = read.error;
  return Copy::Unreadable;
}

// Renames a damaged copy to the first free "<path>.damaged-N"; its name, or empty on failure.
std::filesystem::path SetAside(const std::filesystem::path& path) {
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += ".damaged-" + std::to_string(n);
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    break;
  }
  return {};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  // Saves killed before their rename leave their temporaries behind; they would pile up for ever.
  files::RemoveStaleTemporaries(file_);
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

std::filesystem::path FilePreferenceStore::backupFile() const {
  std::filesystem::path backup = file_;
  backup += ".bak";
  return backup;
}

void FilePreferenceStore::ReadFile() {
  values_.clear();
  std::string reason;
  const Copy main = ReadCopy(file_, values_, reason);
  if (main == Copy::Good) return;

  // Why the file itself is not used, and what became of it.
  std::string line;
  if (main == Copy::Damaged) {
    const std::filesystem::path aside = SetAside(file_);
    if (aside.empty()) {
      // It cannot be moved out of the way, so it must not be written over either.
      writable_ = false;
      line = reason + " and could not be set aside (" + std::strerror(errno) + "); the store will not save";
    } else {
      line = reason + ", kept as " + aside.string();
    }
  } else if (main == Copy::Unreadable) {
    writable_ = false;
    line = reason + "; the store will not write over it";
  }

  const std::filesystem::path backup = backupFile();
  std::string backupReason;
  Values fromBackup;
  switch (ReadCopy(backup, fromBackup, backupReason)) {
    case Copy::Good:
      values_ = std::move(fromBackup);
      line += (line.empty() ? file_.string() + ": missing" : std::string()) + "; read the backup " + backup.string();
      break;
    case Copy::Missing:
      if (line.empty()) return;  // no store yet: empty, nothing to say
      line += "; no backup, starting empty";
      break;
    case Copy::Damaged: {
      const std::filesystem::path aside = SetAside(backup);
      line += (line.empty() ? file_.string() + ": missing" : std::string()) + "; backup " + backupReason +
              (aside.empty() ? std::string() : ", kept as " + aside.string()) + "; starting empty";
      break;
    }
    case Copy::Unreadable:
      line += (line.empty() ? file_.string() + ": missing" : std::string()) + "; backup " + backupReason +
              "; starting empty";
      break;
  }
  Log::Warning("Preference file " + line);
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  PreferenceStore::SetString(key, value);
  dirty_ = true;
  failed_ = false;
}

void FilePreferenceStore::DeleteKey(std::string_view key) {
  PreferenceStore::DeleteKey(key);
  dirty_ = true;
  failed_ = false;
}

void FilePreferenceStore::DeleteAll() {
  PreferenceStore::DeleteAll();
  dirty_ = true;
  failed_ = false;
}

void FilePreferenceStore::Refused(const std::string& line) {
  failed_ = true;
  // The same failure again (a retry, the flush at quit) says nothing new.
  if (line == lastError_) return;
  lastError_ = line;
  Log::Error(line);
}

void FilePreferenceStore::Save() { WriteFile(); }

void FilePreferenceStore::FlushIfDirty() {
  // What failed to save is tried again once something changes, not for every notice.
  if (dirty_ && !failed_) WriteFile();
}

bool FilePreferenceStore::WriteFile() {
  if (!writable_) {
    Refused("Preference file " + file_.string() + ": not saved, the file could not be read when opened");
    NotifySaveRefused();
    return false;
  }
  // The current file becomes the backup before the new one goes in. A second name for it is
  // renamed over the backup, so the file itself stays in place until the new one replaces it;
  // where hard links are refused it is renamed (a crash then leaves the backup to be read).
  struct stat info {};
  if (::lstat(file_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    const std::filesystem::path backup = backupFile();
    std::filesystem::path staging = backup;
    staging += ".new";
    ::unlink(staging.c_str());
    bool done;
    if (::link(file_.c_str(), staging.c_str()) == 0) {
      done = ::rename(staging.c_str(), backup.c_str()) == 0;
      if (!done) ::unlink(staging.c_str());
    } else {
      done = ::rename(file_.c_str(), backup.c_str()) == 0;
    }
    if (!done) {
      Refused("Preference file " + file_.string() + ": not saved, backup to " + backup.string() +
              " failed: " + std::strerror(errno));
      NotifySaveRefused();
      return false;
    }
  }
  if (const WriteHook hook = writeHook.load()) hook(file_);
  std::string error;
  if (!files::WriteFileAtomic(file_, Encode(values_), error)) {
    Refused("Preference file " + error + "; the last save is in the backup");
    NotifySaveRefused();
    return false;
  }
  dirty_ = false;
  failed_ = false;
  lastError_.clear();
  return true;
}

std::filesystem::path FilePreferenceStore::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "brillora";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  return std::filesystem::path(home && home[0] ? home : ".") / ".local" / "share" / "brillora";
}

std::filesystem::path FilePreferenceStore::DefaultFile() { return DefaultFolder() / "preferences.dat"; }

void FilePreferenceStore::SetWriteHookForTesting(WriteHook hook) { writeHook.store(hook); }

}  // namespace host

#pragma once
// PreferenceStore: the platform's key-value store of strings with an explicit flush.
//
// One store is current at a time (`Current()`); tests use the in-memory store, the game the on-disk
// store in the user's data folder. The on-disk store writes atomically (temporary file, then rename)
// on `Save()` and when the application pauses or quits, so a crash leaves either the old or the new
// content on disk, never a torn one, and keeps the previous save as a backup.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::optional<std::string> GetString(std::string_view key) const;
  virtual void SetString(std::string_view key, std::string_view value);
  virtual bool HasKey(std::string_view key) const;
  virtual void DeleteKey(std::string_view key);
  virtual void DeleteAll();
  // Writes the values through to their backing storage; the in-memory store has none.
  virtual void Save() {}

  // The store every caller uses; an in-memory store until one is installed.
  static PreferenceStore& Current();
  static void Install(std::unique_ptr<PreferenceStore> store);

  // Called (on the frame thread) each time a store refuses a save, after its log line, so the
  // game can tell the player; empty removes it.
  static void SetSaveRefusedListener(std::function<void()> listener);

 protected:
  static void NotifySaveRefused();

  std::map<std::string, std::string, std::less<>> values_;
};

// The on-disk store: the whole map in one file, read when opened.
//
// The file is length-prefixed binary with a checksum, so keys and values may hold any bytes. Each
// write first makes the current file the backup beside it ("<file>.bak"), then writes the new one
// atomically over it (host/io/Files.h), so the last good save survives any one damaged or lost file.
// Reading when opened:
//   - a missing file reads the backup, or is an empty store when there is none (no log line);
//   - a damaged file (bad checksum, cut short, too large, not this format) is renamed aside to
//     "<file>.damaged-N" (never overwritten) and the backup is read;
//   - a file that exists but cannot be read (a folder in its place, no permission, an I/O error)
//     is never written over: the store reads the backup and refuses to save;
// each with one log line naming the files and which copy was read. Save always writes; the pause
// and quit notices (Application.h) and the destructor write only when something changed since the
// last read, write or failed write. A failed save logs its "not saved" line once: the same failure
// again stays quiet until a save succeeds. Opening removes the temporaries of saves whose process
// was killed before it finished (host/io/Files.h). Create and destroy it on the frame thread.
class FilePreferenceStore : public PreferenceStore {
 public:
  explicit FilePreferenceStore(std::filesystem::path file);
  ~FilePreferenceStore() override;
  void Save() override;
  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path backupFile() const;

  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Makes the current file the backup and writes the whole map atomically. False (with a log
  // line) on failure, or when the file could not be read when opened.
  bool WriteFile();
  // True when values changed since the file was last read or written.
  bool dirty() const { return dirty_; }
  // False when the file could not be read when opened: the store then never writes over it.
  bool writable() const { return writable_; }

  // $XDG_DATA_HOME/brillora, or ~/.local/share/brillora.
  static std::filesystem::path DefaultFolder();
  // The store's file in the default folder.
  static std::filesystem::path DefaultFile();

  // Crash tests only: called once the old file is the backup and before the new one is written.
  // Null removes the hook.
  using WriteHook = void (*)(const std::filesystem::path& file);
  static void SetWriteHookForTesting(WriteHook hook);

 private:
  void ReadFile();
  void FlushIfDirty();
  // A save refused: logged unless it is the failure logged last.
  void Refused(const std::string& line);

  std::filesystem::path file_;
  bool dirty_ = false;
  bool writable_ = true;
  bool failed_ = false;  // the last write failed and nothing changed since
  std::string lastError_;
  std::uint64_t pauseToken_ = 0;
  std::uint64_t quitToken_ = 0;
};

}  // namespace host

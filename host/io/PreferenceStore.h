#pragma once
// PreferenceStore: the platform's key-value store of strings with an explicit flush.
//
// One store is current at a time (`Current()`); tests use the in-memory store, the game the on-disk
// store in the user's data folder. The on-disk store writes atomically (temporary file, then rename)
// on `Save()` and when the application pauses or quits, so a crash leaves either the old or the new
// content on disk, never a torn one.

#include <cstdint>
#include <filesystem>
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

 protected:
  std::map<std::string, std::string, std::less<>> values_;
};

// The on-disk store: the whole map in one file, read when opened.
//
// The file is length-prefixed binary with a checksum, so keys and values may hold any bytes. A
// missing file reads as empty; a damaged one reads as empty with one log line and stays on disk
// untouched until the next write. Save always writes; the pause and quit notices (Application.h)
// and the destructor write only when something changed since the last read or write. Create and
// destroy it on the frame thread.
class FilePreferenceStore : public PreferenceStore {
 public:
  explicit FilePreferenceStore(std::filesystem::path file);
  ~FilePreferenceStore() override;
  void Save() override;
  const std::filesystem::path& file() const { return file_; }

  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Writes the whole map atomically: a temporary file in the same folder, fsync, rename over the
  // old file, fsync of the folder. False (with a log line, the old file kept) on failure.
  bool WriteFile();
  // True when values changed since the file was last read or written.
  bool dirty() const { return dirty_; }

  // $XDG_DATA_HOME/brillora, or ~/.local/share/brillora.
  static std::filesystem::path DefaultFolder();
  // The store's file in the default folder.
  static std::filesystem::path DefaultFile();

  // Crash tests only: called once the temporary file is half written and again once it is complete
  // and synced (before the rename), with `complete` telling which. Null removes the hook.
  using WriteHook = void (*)(const std::filesystem::path& temporary, bool complete);
  static void SetWriteHookForTesting(WriteHook hook);

 private:
  void ReadFile();
  void FlushIfDirty();

  std::filesystem::path file_;
  bool dirty_ = false;
  std::uint64_t pauseToken_ = 0;
  std::uint64_t quitToken_ = 0;
};

}  // namespace host

#pragma once
// PreferenceStore: the platform's key-value store of strings with an explicit flush.
//
// One store is current at a time (`Current()`); tests use the in-memory store, the game the on-disk
// store in the user's data folder. The on-disk store writes atomically (temporary file, then rename)
// on `Save()` and when the application pauses or quits, so a crash leaves either the old or the new
// content on disk, never a torn one.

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
class FilePreferenceStore : public PreferenceStore {
 public:
  explicit FilePreferenceStore(std::filesystem::path file);
  void Save() override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace host

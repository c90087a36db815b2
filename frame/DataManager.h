#pragma once
// DataManager: the static loader and saver of stage records and of the two weight tables.
//
// The game reads packed resources only ("Data/Stage/12", "Data/Stage/Item/MysteryData"): a zip
// archive, protected with the stage password (ZipManager::kStagePassword), whose first entry is the
// record's JSON. The editor writes plain JSON files below Path_Stage. Nothing is thrown: every load
// or save that fails (no resource, wrong password, not JSON, not a valid record, a file larger than
// a record can be) logs one error line naming the resource or file and the reason, and gives
// nothing or false.
//
//   std::optional<Stage> stage = DataManager::LoadStage(12, 0);
//   DataManager::SaveStage(12, *stage, 2);   // Assets/Data/Stage/C/12.txt

#include <optional>
#include <string>
#include <string_view>

#include "frame/MysteryData.h"
#include "frame/S_TreeData.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Stage.h"
#include "frame/Util.h"
#include "frame/XFileMgr.h"
#include "host/io/JsonForm.h"

class DataManager {
 public:
  // The editor's stage folder, relative to the working folder.
  static inline std::string Path_Stage = "Assets/Data/Stage/";
  // No record file comes near this size (a stage is about 20 KiB); larger files are refused unread.
  static constexpr std::uint64_t kMaxRecordBytes = 1u << 20;

  // The resource name of a stage record: "Data/Stage/" + the stage number.
  static std::string StageResource(int stage);

  // How many stage records the resource folder holds (its "Data/Stage/<number>" files).
  static int StageCount();

  // The stage record of StageResource(stage), read through StageCheck: a stage with findings plays
  // after one warning line, unless one of them would hang the board (then one error line and
  // nothing). `set` is not used.
  static std::optional<Stage> LoadStage(int stage, int set);
  // Writes the record to SetFolder(set) + stage + ".txt" (set 2: ".../C/12.txt").
  static bool SaveStage(int stage, const Stage& record, int set);

  // The weight tables of "Data/Stage/Item/MysteryData" and ".../S_TreeData", totals built; `set`
  // is not used. A failing tree table logs "S_TreeData.txt not exist" with the reason.
  static std::optional<MysteryData> LoadMysteryData(int set);
  static std::optional<S_TreeData> LoadSTreeData(int set);
  static bool SaveMysteryData(const MysteryData& record, int set);
  static bool SaveSTreeData(const S_TreeData& record, int set);

  // The editor folder of a set: Path_Stage + ('A' + set) + "/"; nothing (and a log line) for a set
  // outside 0 to 25, which has no letter.
  static std::optional<std::string> SetFolder(int set);

  // A record from a packed resource, opened with the stage password.
  template <host::JsonRecord T>
  static std::optional<T> LoadRecordFromStageZip(std::string_view path) {
    std::string error;
    auto record = TryLoadRecordFromStageZip<T>(path, error);
    if (!record) Util::Debug::LogError(std::string(path) + ": " + error);
    return record;
  }

  // A record from a resource holding plain JSON.
  template <host::JsonRecord T>
  static std::optional<T> LoadFromResource(std::string_view path) {
    std::string error;
    std::optional<T> record;
    if (const auto text = ResourceText(path, error)) record = Deserialize<T>(*text, &error);
    if (!record) Util::Debug::LogError(std::string(path) + ": " + error);
    return record;
  }

  // A record from a plain JSON file of at most kMaxRecordBytes.
  template <host::JsonRecord T>
  static std::optional<T> LoadFromFile(std::string_view path) {
    std::string error;
    std::optional<T> record;
    if (const auto text = FileText(path, error)) {
      record = Deserialize<T>(*text, &error);
      if (!record) error = std::string(path) + ": " + error;
    }
    if (!record) Util::Debug::LogError(error);
    return record;
  }

  // Writes the record's JSON as a text file (UTF-8 with a byte-order mark).
  template <host::JsonRecord T>
  static bool SaveToFile(std::string_view path, const T& record) {
    std::string error;
    const auto text = Serialize(record, &error);
    if (!text) {
      Util::Debug::LogError(std::string(path) + ": not written: " + error);
      return false;
    }
    if (XFileMgr::File_Create_String(path, *text, error)) return true;
    Util::Debug::LogError(error);
    return false;
  }

  // A record kept in the enciphered settings store; a missing key gives nothing silently.
  template <host::JsonRecord T>
  static std::optional<T> LoadFromPlayerPrefs(std::string_view key) {
    const std::string text = SecurityPlayerPrefs::GetString(key, "-1");
    if (text == "-1") return std::nullopt;
    std::string error;
    auto record = Deserialize<T>(text, &error);
    if (!record) Util::Debug::LogError("error Load Data " + std::string(key) + " " + error);
    return record;
  }

  // Stores the record's JSON under the key in the enciphered settings store; a record that cannot
  // be written is logged and nothing is stored.
  template <host::JsonRecord T>
  static bool SaveToPlayerPrefs(std::string_view key, const T& record) {
    std::string error;
    const auto text = Serialize(record, &error);
    if (!text) {
      Util::Debug::LogError("error Save Data " + std::string(key) + " " + error);
      return false;
    }
    SecurityPlayerPrefs::SetString(key, *text);
    return true;
  }

  // The record's JSON, or nothing (with the reason) when it holds a value the reader would refuse.
  template <host::JsonRecord T>
  static std::optional<std::string> Serialize(const T& record, std::string* error = nullptr) {
    return host::JsonForm::Write(record, error);
  }

  // A new record from its defaults and the members of the text, or nothing with the reason.
  template <host::JsonRecord T>
  static std::optional<T> Deserialize(std::string_view text, std::string* error = nullptr) {
    return host::JsonForm::Parse<T>(text, error);
  }

  // The same as LoadRecordFromStageZip without the log line: the reason goes to `error`.
  template <host::JsonRecord T>
  static std::optional<T> TryLoadRecordFromStageZip(std::string_view path, std::string& error) {
    const auto text = StageZipText(path, error);
    if (!text) return std::nullopt;
    return Deserialize<T>(*text, &error);
  }

  // The text of a file of at most kMaxRecordBytes, byte-order mark dropped; nothing with
  // "<path>: <reason>".
  static std::optional<std::string> FileText(std::string_view path, std::string& error);

 private:
  static std::optional<std::string> StageZipText(std::string_view path, std::string& error);
  static std::optional<std::string> ResourceText(std::string_view path, std::string& error);
};

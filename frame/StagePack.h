#pragma once
// StagePack: the check and the packing of an edited record file, shared by brillora-pack and the
// stage editor, so both refuse and pack the same way.
//
// A stage file ("<N>.txt") is read through StageCheck: a file with any finding is refused. The weight
// tables ("MysteryData.txt", "S_TreeData.txt") must read as their records. A file that passes is
// packed as it stands into an archive protected with the stage password (ZipManager::kStagePassword
// in the loaded settings), written atomically.
//
//   std::vector<std::string> errors;
//   if (!StagePack::PackRecord("Assets/Data/Stage/A/12.txt", res / "Data/Stage/12", errors)) ...

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class StagePack {
 public:
  // Checks the file as the game would read it; false with every reason in `errors` (one line each,
  // each starting with the file's name; the last is the refusal).
  static bool CheckRecord(const std::filesystem::path& source, std::vector<std::string>& errors);
  // CheckRecord, then packs the file into `out` (its folder created); false with the reasons.
  static bool PackRecord(const std::filesystem::path& source, const std::filesystem::path& out,
                         std::vector<std::string>& errors);
  // The record of a file as the game reads it, in the editor's layout (no byte-order mark); nothing
  // with the reason in `error`.
  static std::optional<std::string> Normalized(const std::filesystem::path& file, std::string& error);
  // The reasons a stage record would be refused by CheckRecord, read from its JSON text (empty: none).
  static std::vector<std::string> StageFaults(const std::string& text);
};

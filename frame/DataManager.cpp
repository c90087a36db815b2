#include "frame/DataManager.h"

#include <algorithm>
#include <filesystem>

#include "frame/StageCheck.h"
#include "frame/ZipManager.h"
#include "host/io/Number.h"
#include "host/io/Resources.h"

namespace {

constexpr std::string_view kMysteryResource = "Data/Stage/Item/MysteryData";
constexpr std::string_view kTreeResource = "Data/Stage/Item/S_TreeData";

}  // namespace

std::string DataManager::StageResource(int stage) { return "Data/Stage/" + std::to_string(stage); }

int DataManager::StageCount() {
  std::error_code ec;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(host::Resources::Root() / "Data/Stage", ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && host::ParseNumber<int>(name) && name[0] != '-' && name[0] != '0') ++count;
  }
  return count;
}

std::optional<std::string> DataManager::SetFolder(int set) {
  // Checked before the letter is formed: 25 gives Z, but 26 would give the bracket that follows it
  // in ASCII.
  if (set < 0 || set >= 26) {
    Util::Debug::LogError("stage set " + std::to_string(set) + ": outside A to Z");
    return std::nullopt;
  }
  return Path_Stage + static_cast<char>('A' + set) + "/";
}

std::optional<std::string> DataManager::FileText(std::string_view path, std::string& error) {
  return XFileMgr::File_Read_String(path, kMaxRecordBytes, error);
}

std::optional<std::string> DataManager::ResourceText(std::string_view path, std::string& error) {
  auto text = host::Resources::LoadText(path);
  // The reason leaves out the path, which the loaders add when they log; the reason from FileText
  // already has it.
  if (!text) error = "no such resource";
  return text;
}

std::optional<std::string> DataManager::StageZipText(std::string_view path, std::string& error) {
  const auto bytes = host::Resources::LoadBytes(path);
  if (!bytes) {
    error = "no such resource";
    return std::nullopt;
  }
  const auto password = ZipManager::PasswordSetting(ZipManager::kStagePassword, error);
  if (!password) return std::nullopt;
  return ZipManager::UnZipText(*bytes, *password, error);
}

std::optional<Stage> DataManager::LoadStage(int stage, int /*set*/) {
  const std::string path = StageResource(stage);
  std::string error;
  const auto text = StageZipText(path, error);
  if (!text) {
    Util::Debug::LogError(path + ": " + error);
    return std::nullopt;
  }
  StageCheck::Result read = StageCheck::Read(*text);
  if (!read.stage) {
    Util::Debug::LogError(path + ": " + read.error);
    return std::nullopt;
  }
  if (read.findings.empty()) return std::move(read.stage);
  // One line either way: the first finding that refuses the stage, or the first of those it plays with.
  const auto first = std::find_if(read.findings.begin(), read.findings.end(),
                                  [&](const StageCheck::Finding& f) { return f.hangs || !read.Hangs(); });
  std::string line = path + ": " + first->text;
  if (read.findings.size() > 1) line += " (and " + std::to_string(read.findings.size() - 1) + " more)";
  if (read.Hangs()) {
    Util::Debug::LogError(line + "; not played");
    return std::nullopt;
  }
  Util::Debug::LogWarning(line);
  return std::move(read.stage);
}

bool DataManager::SaveStage(int stage, const Stage& record, int set) {
  const auto folder = SetFolder(set);
  // A set without a letter stops here before a file is touched, already logged by SetFolder.
  return folder && SaveToFile(*folder + std::to_string(stage) + ".txt", record);
}

std::optional<MysteryData> DataManager::LoadMysteryData(int /*set*/) {
  auto data = LoadRecordFromStageZip<MysteryData>(kMysteryResource);
  // The totals come from the parsed weights, so they are built only once a record exists.
  if (data) data->InitTotal();
  return data;
}

std::optional<S_TreeData> DataManager::LoadSTreeData(int /*set*/) {
  std::string error;
  // The variant that does not log is used so that a failure gives one line, in this method's own
  // wording.
  auto data = TryLoadRecordFromStageZip<S_TreeData>(kTreeResource, error);
  if (!data) {
    Util::Debug::LogError("S_TreeData.txt not exist (" + std::string(kTreeResource) + ": " + error + ")");
    return std::nullopt;
  }
  data->InitTotal();
  return data;
}

bool DataManager::SaveMysteryData(const MysteryData& record, int set) {
  const auto folder = SetFolder(set);
  return folder && SaveToFile(*folder + "Item/MysteryData.txt", record);
}

bool DataManager::SaveSTreeData(const S_TreeData& record, int set) {
  const auto folder = SetFolder(set);
  return folder && SaveToFile(*folder + "Item/S_TreeData.txt", record);
}

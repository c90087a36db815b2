#include "frame/DataManager.h"

#include "frame/ZipManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

namespace {

constexpr std::string_view kMysteryResource = "Data/Stage/Item/MysteryData";
constexpr std::string_view kTreeResource = "Data/Stage/Item/S_TreeData";

}  // namespace

std::string DataManager::SetFolder(int set) {
  return Path_Stage + static_cast<char>('A' + set) + "/";
}

std::optional<std::string> DataManager::ResourceText(std::string_view path, std::string& error) {
  auto text = host::Resources::LoadText(path);
  if (!text) error = "no such resource";
  return text;
}

std::optional<std::string> DataManager::ResourceZipText(std::string_view path, std::string& error) {
  const auto bytes = host::Resources::LoadBytes(path);
  if (!bytes) {
    error = "no such resource";
    return std::nullopt;
  }
  if (!host::Settings::Has("stage_zip_password")) {
    error = "the setting stage_zip_password is missing";
    return std::nullopt;
  }
  return ZipManager::UnZipText(*bytes, host::Settings::Get("stage_zip_password"), &error);
}

std::optional<Stage> DataManager::LoadStage(int stage, int /*set*/) {
  return LoadFromResourceZip<Stage>("Data/Stage/" + std::to_string(stage));
}

bool DataManager::SaveStage(int stage, const Stage& record, int set) {
  return SaveToFile(SetFolder(set) + std::to_string(stage) + ".txt", record);
}

std::optional<MysteryData> DataManager::LoadMysteryData(int /*set*/) {
  auto data = LoadFromResourceZip<MysteryData>(kMysteryResource);
  if (data) data->InitTotal();
  return data;
}

std::optional<S_TreeData> DataManager::LoadSTreeData(int /*set*/) {
  std::string error;
  auto data = TryLoadFromResourceZip<S_TreeData>(kTreeResource, error);
  if (!data) {
    Util::Debug::LogError("S_TreeData.txt not exist (" + std::string(kTreeResource) + ": " + error + ")");
    return std::nullopt;
  }
  data->InitTotal();
  return data;
}

bool DataManager::SaveMysteryData(const MysteryData& record, int set) {
  return SaveToFile(SetFolder(set) + "Item/MysteryData.txt", record);
}

bool DataManager::SaveSTreeData(const S_TreeData& record, int set) {
  return SaveToFile(SetFolder(set) + "Item/S_TreeData.txt", record);
}

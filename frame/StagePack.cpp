#include "frame/StagePack.h"

#include "frame/DataManager.h"
#include "frame/MysteryData.h"
#include "frame/S_TreeData.h"
#include "frame/Stage.h"
#include "frame/StageCheck.h"
#include "frame/ZipManager.h"
#include "host/io/Files.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Stage, Mystery, Tree };

Kind KindOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name == "MysteryData.txt") return Kind::Mystery;
  if (name == "S_TreeData.txt") return Kind::Tree;
  return Kind::Stage;
}

std::optional<std::string> Read(const fs::path& file, std::string& error) {
  auto read = host::files::ReadFile(file, DataManager::kMaxRecordBytes);
  if (read.status == host::files::ReadStatus::TooLarge) {
    error = file.string() + ": larger than " + std::to_string(DataManager::kMaxRecordBytes) +
            " bytes, which no such file comes near";
    return std::nullopt;
  }
  if (!read) {
    error = read.error;
    return std::nullopt;
  }
  return std::move(read.bytes);
}

}  // namespace

std::vector<std::string> StagePack::StageFaults(const std::string& text) {
  const StageCheck::Result r = StageCheck::Read(text);
  if (!r.stage) return {r.error};
  std::vector<std::string> out;
  for (const auto& f : r.findings) out.push_back(f.text);
  return out;
}

std::optional<std::string> StagePack::Normalized(const fs::path& file, std::string& error) {
  const auto text = Read(file, error);
  if (!text) return std::nullopt;
  std::optional<std::string> out;
  switch (KindOf(file)) {
    case Kind::Stage:
      if (auto r = DataManager::Deserialize<Stage>(*text, &error)) out = DataManager::Serialize(*r, &error);
      break;
    case Kind::Mystery:
      if (auto r = DataManager::Deserialize<MysteryData>(*text, &error)) out = DataManager::Serialize(*r, &error);
      break;
    case Kind::Tree:
      if (auto r = DataManager::Deserialize<S_TreeData>(*text, &error)) out = DataManager::Serialize(*r, &error);
      break;
  }
  if (!out) error = file.string() + ": " + error;
  return out;
}

bool StagePack::CheckRecord(const fs::path& source, std::vector<std::string>& errors) {
  std::string error;
  if (KindOf(source) != Kind::Stage) {
    if (Normalized(source, error)) return true;
    errors.push_back(error);
    return false;
  }
  const auto text = Read(source, error);
  if (!text) {
    errors.push_back(error);
    return false;
  }
  const auto faults = StageFaults(*text);
  for (const auto& f : faults) errors.push_back(source.string() + ": " + f);
  return faults.empty();
}

bool StagePack::PackRecord(const fs::path& source, const fs::path& out, std::vector<std::string>& errors) {
  if (!CheckRecord(source, errors)) return false;
  std::string error;
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  const auto text = Read(source, error);
  const auto password = text ? ZipManager::PasswordSetting(ZipManager::kStagePassword, error) : std::nullopt;
  if (!password || !ZipManager::ZipText(*text, source.filename().string(), out, *password, error)) {
    errors.push_back(error);
    return false;
  }
  return true;
}

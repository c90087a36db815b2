// brillora-pack: packs edited stage files, weight tables and text tables into the game's resource
// folder, and reads them back. The archive passwords come from the settings file and are never
// printed.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/DataManager.h"
#include "frame/MysteryData.h"
#include "frame/S_TreeData.h"
#include "frame/Stage.h"
#include "frame/StageCheck.h"
#include "frame/StagePack.h"
#include "frame/TableDataManager.h"
#include "frame/TutorialBook.h"
#include "frame/ZipManager.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Number.h"
#include "host/io/Settings.h"
#include "host/io/Zip.h"
#include "tools/brillora-pack/SoundPack.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = R"(usage: brillora-pack [--settings FILE] COMMAND ARGS...

Commands:
  stage SRC.txt OUT       pack one editor stage file into the archive OUT
  tree SRCDIR RESDIR      pack every SRCDIR/N.txt into RESDIR/Data/Stage/N and
                          SRCDIR/Item/MysteryData.txt, SRCDIR/Item/S_TreeData.txt into
                          RESDIR/Data/Stage/Item/
  table SRC OUT           pack a text table with the tables' password
  unpack ARCHIVE          print the text of the archive's first entry (tries the stage
                          and the tables' passwords)
  check SRC.txt           read a stage file (or Item/MysteryData.txt, Item/S_TreeData.txt)
                          as the game would and report what is wrong; also the
                          tutorial pages (tutorial.json)
  format SRC.txt          print the record as the editor writes it: every field, in order,
                          with its defaults (byte-order mark included)
  sounds RECIPES DIR      render every sound recipe into DIR/<name>.wav (16-bit), the clips
                          the game loads

Options:
  --settings FILE         the settings file holding the passwords
                          (default: )" BRILLORA_DEFAULT_SETTINGS R"()
  -h, --help              show this text
)";

struct Failure {
  std::string message;
};

// The whole file, refused unread when it is larger than `maxBytes`.
std::string ReadFile(const fs::path& file, std::uint64_t maxBytes) {
  auto read = host::files::ReadFile(file, maxBytes);
  if (read.status == host::files::ReadStatus::TooLarge) {
    throw Failure{file.string() + ": larger than " + std::to_string(maxBytes) +
                  " bytes, which no such file comes near"};
  }
  if (!read) throw Failure{read.error};
  return std::move(read.bytes);
}

// The password setting in its stored (hex) form, checked.
std::string Password(std::string_view key) {
  std::string error;
  auto hex = ZipManager::PasswordSetting(key, error);
  if (!hex) throw Failure{error};
  return *hex;
}

// The shared check and packing, with its reasons as the tool's lines: every reason but the last on a
// line of its own, the last as the failure.
void Report(const std::vector<std::string>& errors) {
  for (std::size_t i = 0; i + 1 < errors.size(); ++i) std::cerr << "brillora-pack: " << errors[i] << "\n";
  throw Failure{errors.empty() ? std::string("refused") : errors.back()};
}

void PackRecord(const fs::path& source, const fs::path& out) {
  std::vector<std::string> errors;
  if (!StagePack::PackRecord(source, out, errors)) Report(errors);
}

void CheckRecord(const fs::path& source) {
  std::vector<std::string> errors;
  if (!StagePack::CheckRecord(source, errors)) Report(errors);
}

std::string Normalized(const fs::path& file) {
  std::string error;
  auto text = StagePack::Normalized(file, error);
  if (!text) throw Failure{error};
  return *text;
}

void PackText(const fs::path& source, const std::string& text, const fs::path& out, const std::string& passwordHex) {
  std::string error;
  if (!ZipManager::ZipText(text, source.filename().string(), out, passwordHex, error)) throw Failure{error};
}

// Checks the table first, as the game would load it: a table with a row the game refuses is never
// packed. The table is named by the resource it packs into ("Table/Text" for OUT .../Table/Text).
void PackTable(const fs::path& source, const fs::path& out) {
  const std::string text = ReadFile(source, TableDataManager::kMaxTableBytes);
  const std::string fault = TableDataManager::TableFault(out.filename().string(), host::files::StripBom(text));
  if (!fault.empty()) throw Failure{source.string() + ": " + fault};
  PackText(source, text, out, Password(ZipManager::kTablePassword));
}

bool IsStageNumber(const std::string& stem) {
  return !stem.empty() && stem.size() < 10 &&
         std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

int Tree(const fs::path& src, const fs::path& res) {
  if (!fs::is_directory(src)) throw Failure{src.string() + (fs::exists(src) ? ": not a folder" : ": no such folder")};
  std::vector<fs::path> stages;
  for (const auto& entry : fs::directory_iterator(src)) {
    const auto& p = entry.path();
    if (entry.is_regular_file() && p.extension() == ".txt" && IsStageNumber(p.stem().string())) stages.push_back(p);
  }
  std::sort(stages.begin(), stages.end());
  std::vector<std::string> errors;
  const auto pack = [&](const fs::path& source, const fs::path& out) {
    try {
      PackRecord(source, out);
    } catch (const Failure& f) {
      errors.push_back(f.message);
    }
  };
  // "7.txt" and "07.txt" would both become Data/Stage/7; refuse rather than keep one at random.
  std::map<int, fs::path> byNumber;
  for (const auto& p : stages) {
    const int number = host::ParseNumber<int>(p.stem().string()).value_or(0);
    if (const auto [it, fresh] = byNumber.emplace(number, p); !fresh) {
      errors.push_back(it->second.string() + " and " + p.string() + " both pack into " +
                       DataManager::StageResource(number));
      continue;
    }
    pack(p, res / DataManager::StageResource(number));
  }
  for (const char* name : {"MysteryData", "S_TreeData"}) {
    pack(src / "Item" / (std::string(name) + ".txt"), res / "Data/Stage/Item" / name);
  }
  for (const auto& e : errors) std::cerr << "brillora-pack: " << e << "\n";
  if (!errors.empty()) return 1;
  std::cout << "packed " << stages.size() << " stages and 2 weight tables into " << (res / "Data/Stage").string()
            << "\n";
  return 0;
}

// Packed archives hold one record or table; nothing larger is one of ours.
constexpr std::uint64_t kMaxArchiveBytes = host::Zip::kMaxEntrySize;

int Unpack(const fs::path& archive) {
  const std::string raw = ReadFile(archive, kMaxArchiveBytes);
  const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
  // Each password is tried; the reason shown is that of the attempt that got furthest, since a
  // wrong password stops before any byte is read and says nothing of the damage behind it.
  std::string reason;
  for (const std::string_view key : {ZipManager::kStagePassword, ZipManager::kTablePassword}) {
    if (!host::Settings::Has(key)) continue;
    std::string error;
    const auto hex = ZipManager::PasswordSetting(key, error);
    if (!hex) throw Failure{error};
    if (auto text = ZipManager::UnZipText(bytes, *hex, error)) {
      std::cout << *text;
      return 0;
    }
    if (reason.empty() || reason == host::Zip::kWrongPassword) reason = error;
  }
  throw Failure{archive.string() + ": " + (reason.empty() ? "no password in the settings file" : reason)};
}

int Run(std::vector<std::string> args) {
  std::string settings = BRILLORA_DEFAULT_SETTINGS;
  if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
    std::cout << kUsage << "\nStage checks (check, stage, tree):\n" << StageCheck::Bounds();
    return 0;
  }
  if (!args.empty() && args[0] == "--settings") {
    if (args.size() < 2) throw Failure{"--settings needs the settings file (see --help)"};
    settings = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = args[0];
  const auto expect = [&](std::size_t count) {
    if (args.size() != count + 1) {
      throw Failure{command + " takes " + std::to_string(count) + (count == 1 ? " argument" : " arguments") +
                    " (see --help)"};
    }
  };
  const auto loadSettings = [&] {
    if (!host::Settings::Load(settings)) throw Failure{settings + ": cannot read the settings file"};
  };
  if (command == "-h" || command == "--help") {
    std::cout << kUsage << "\nStage checks (check, stage, tree):\n" << StageCheck::Bounds();
    return 0;
  }
  if (command == "stage") {
    expect(2);
    loadSettings();
    PackRecord(args[1], args[2]);
    return 0;
  }
  if (command == "tree") {
    expect(2);
    loadSettings();
    return Tree(args[1], args[2]);
  }
  if (command == "table") {
    expect(2);
    loadSettings();
    PackTable(args[1], args[2]);
    return 0;
  }
  if (command == "unpack") {
    expect(1);
    loadSettings();
    return Unpack(args[1]);
  }
  if (command == "check") {
    expect(1);
    if (fs::path(args[1]).filename() == "tutorial.json") {
      std::string error;
      if (!TutorialBook::Parse(ReadFile(args[1], TutorialBook::kMaxBytes), &error)) throw Failure{args[1] + ": " + error};
    } else {
      CheckRecord(args[1]);
    }
    std::cout << args[1] << ": ok\n";
    return 0;
  }
  if (command == "sounds") {
    expect(2);
    std::vector<std::string> errors;
    const int count = SoundPack::Pack(args[1], args[2], errors);
    for (const auto& e : errors) std::cerr << "brillora-pack: " << e << "\n";
    if (!errors.empty()) return 1;
    std::cout << "rendered " << count << " sound clips into " << args[2] << "\n";
    return 0;
  }
  if (command == "format") {
    expect(1);
    std::cout << "\xEF\xBB\xBF" << Normalized(args[1]);
    return 0;
  }
  throw Failure{"unknown command \"" + command + "\" (see --help)"};
}

}  // namespace

int main(int argc, char** argv) {
  host::Log::SetEcho(false);
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Failure& f) {
    std::cerr << "brillora-pack: " << f.message << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "brillora-pack: " << e.what() << "\n";
    return 1;
  }
}

// brillora-pack: packs edited stage files, weight tables and text tables into the game's resource
// folder, and reads them back. The archive passwords come from the settings file and are never
// printed.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/DataManager.h"
#include "frame/MysteryData.h"
#include "frame/S_TreeData.h"
#include "frame/Stage.h"
#include "frame/ZipManager.h"
#include "host/core/Log.h"
#include "host/io/Settings.h"
#include "host/io/Zip.h"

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
                          as the game would and report what is wrong
  format SRC.txt          print the record as the editor writes it: every field, in order,
                          with its defaults (byte-order mark included)

Options:
  --settings FILE         the settings file holding the passwords
                          (default: )" BRILLORA_DEFAULT_SETTINGS R"()
  -h, --help              show this text
)";

struct Failure {
  std::string message;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Failure{file.string() + ": cannot be read"};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Password(const char* key) {
  const std::string hex = host::Settings::Get(key);
  if (hex.empty()) throw Failure{std::string("the settings file has no ") + key};
  const auto text = ZipManager::PasswordFromHex(hex);
  if (!text) throw Failure{std::string("the setting ") + key + " is not hexadecimal"};
  return *text;
}

enum class Kind { Stage, Mystery, Tree };

Kind KindOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name == "MysteryData.txt") return Kind::Mystery;
  if (name == "S_TreeData.txt") return Kind::Tree;
  return Kind::Stage;
}

// The record of a file as the game reads it, written back in the editor's form.
std::string Normalized(const fs::path& file) {
  const std::string text = ReadFile(file);
  std::string error;
  std::optional<std::string> out;
  switch (KindOf(file)) {
    case Kind::Stage:
      if (auto r = DataManager::Deserialize<Stage>(text, &error)) out = DataManager::Serialize(*r);
      break;
    case Kind::Mystery:
      if (auto r = DataManager::Deserialize<MysteryData>(text, &error)) out = DataManager::Serialize(*r);
      break;
    case Kind::Tree:
      if (auto r = DataManager::Deserialize<S_TreeData>(text, &error)) out = DataManager::Serialize(*r);
      break;
  }
  if (!out) throw Failure{file.string() + ": " + error};
  return *out;
}

void PackBytes(const fs::path& source, const std::string& text, const fs::path& out, const std::string& password) {
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  std::string error;
  if (!host::Zip::WriteSingleEntry(out, source.filename().string(), bytes, password, error)) {
    throw Failure{out.string() + ": " + error};
  }
}

// Checks the record first: a file the game would refuse is never packed.
void PackRecord(const fs::path& source, const fs::path& out) {
  Normalized(source);
  PackBytes(source, ReadFile(source), out, Password("stage_zip_password"));
}

bool IsStageNumber(const std::string& stem) {
  return !stem.empty() && stem.size() < 10 && std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
    return std::isdigit(c) != 0;
  });
}

int Tree(const fs::path& src, const fs::path& res) {
  if (!fs::is_directory(src)) throw Failure{src.string() + ": no such folder"};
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
  std::map<unsigned long, fs::path> byNumber;
  for (const auto& p : stages) {
    const unsigned long number = std::stoul(p.stem().string());
    if (const auto [it, fresh] = byNumber.emplace(number, p); !fresh) {
      errors.push_back(it->second.string() + " and " + p.string() + " both pack into Data/Stage/" +
                       std::to_string(number));
      continue;
    }
    pack(p, res / "Data/Stage" / std::to_string(number));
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

int Unpack(const fs::path& archive) {
  const std::string raw = ReadFile(archive);
  const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
  std::string reason;
  for (const char* key : {"stage_zip_password", "table_zip_password"}) {
    if (!host::Settings::Has(key)) continue;
    std::string error;
    if (auto text = ZipManager::UnZipText(bytes, host::Settings::Get(key), &error)) {
      std::cout << *text;
      return 0;
    }
    reason = error;
  }
  throw Failure{archive.string() + ": " + (reason.empty() ? "no password in the settings file" : reason)};
}

int Run(std::vector<std::string> args) {
  std::string settings = BRILLORA_DEFAULT_SETTINGS;
  if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
    std::cout << kUsage;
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
    std::cout << kUsage;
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
    PackBytes(args[1], ReadFile(args[1]), args[2], Password("table_zip_password"));
    return 0;
  }
  if (command == "unpack") {
    expect(1);
    loadSettings();
    return Unpack(args[1]);
  }
  if (command == "check") {
    expect(1);
    Normalized(args[1]);
    std::cout << args[1] << ": ok\n";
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

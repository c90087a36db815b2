// Runs the brillora-pack executable as the build and a stage author would.

#include <gtest/gtest.h>

#include <unistd.h>
#include "RunCommand.h"
#include "../frame/PlayableStage.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/DataManager.h"
#include "frame/ZipManager.h"
#include "host/io/Files.h"
#include "host/io/JsonForm.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

namespace {

namespace fs = std::filesystem;

using Result = CommandResult;

// Runs the packer with the arguments (shell words) and gives its exit code and standard output;
// standard error goes to the file err.txt in the working folder.
Result Pack(const fs::path& cwd, const std::string& args) {
  // Relative paths in args resolve inside cwd, and && keeps the packer from running elsewhere when
  // the cd fails. Each run of the packer empties err.txt first, so it holds the messages of the
  // latest run alone.
  const std::string cmd = "cd '" + cwd.string() + "' && '" BRILLORA_PACK "' " + args + " 2>err.txt";
  return RunCommand(cmd);
}

// Binary mode keeps every byte, so archives compare exactly. A file that cannot be opened reads as
// an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes missing parent folders and replaces an old file. The temporary stream closes at the end of
// its statement, so the text is written out before a packer process reads it.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class BrilloraPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name make the folder unique, so tests running in parallel do
    // not share files or err.txt.
    dir_ = fs::temp_directory_path() / ("brillora-pack-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The packer is a separate process. These settings are for the test process itself, which
    // calls DataManager and looks up passwords directly.
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Must be read before the next Pack call, which overwrites the file.
  std::string Err() const { return Read(dir_ / "err.txt"); }

  fs::path dir_;
};

TEST_F(BrilloraPackTest, HelpAndUsageErrors) {
  const auto help = Pack(dir_, "--help");
  EXPECT_EQ(help.exit, 0);
  for (const char* command : {"stage", "tree", "table", "unpack", "check", "format", "--settings"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
  // No command at all exits with 2, whereas a wrong command or argument exits with 1.
  EXPECT_EQ(Pack(dir_, "").exit, 2);
  EXPECT_EQ(Pack(dir_, "bogus").exit, 1);
  EXPECT_NE(Err().find("unknown command \"bogus\""), std::string::npos);
  EXPECT_EQ(Pack(dir_, "stage only-one").exit, 1);
  EXPECT_NE(Err().find("stage takes 2 arguments"), std::string::npos);
  EXPECT_EQ(Pack(dir_, "--settings").exit, 1);
  EXPECT_NE(Err().find("--settings needs the settings file"), std::string::npos) << Err();
  EXPECT_EQ(Pack(dir_, "--settings missing.json stage a.txt b").exit, 1);
  EXPECT_NE(Err().find("missing.json: cannot read the settings file"), std::string::npos);
}

TEST_F(BrilloraPackTest, StageArchiveLoadsInTheGameAndOpensWithInfoZip) {
  Stage s = PlayableStage();
  s.limit_Move = 17;
  Write(dir_ / "12.txt", "\xEF\xBB\xBF" + *DataManager::Serialize(s));
  ASSERT_EQ(Pack(dir_, "stage 12.txt res/Data/Stage/12").exit, 0) << Err();

  const fs::path oldRoot = host::Resources::Root();
  host::Resources::SetRoot(dir_ / "res");
  const auto loaded = DataManager::LoadStage(12, 0);
  host::Resources::SetRoot(oldRoot);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->limit_Move, 17);

  if (std::system("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip not installed";
  std::string error;
  const std::string password = *ZipManager::PasswordFromHex(host::Settings::Get("stage_zip_password"), error);
  const std::string cmd =
      "cd '" + dir_.string() + "' && unzip -qq -P '" + password + "' -p res/Data/Stage/12 12.txt > out.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(Read(dir_ / "out.txt"), Read(dir_ / "12.txt"));

  const auto unpacked = Pack(dir_, "unpack res/Data/Stage/12");
  EXPECT_EQ(unpacked.exit, 0);
  EXPECT_EQ(unpacked.out, *DataManager::Serialize(s));
}

TEST_F(BrilloraPackTest, RefusesToPackAStageTheGameWouldRefuse) {
  Write(dir_ / "3.txt", "{\"items\":[\"Normal\"]}");
  EXPECT_EQ(Pack(dir_, "stage 3.txt out/3").exit, 1);
  EXPECT_NE(Err().find("3.txt: items: expected 81 entries, got 1"), std::string::npos) << Err();
  // A refused stage must leave no output file behind.
  EXPECT_FALSE(fs::exists(dir_ / "out/3"));

  const auto check = Pack(dir_, "check 3.txt");
  EXPECT_EQ(check.exit, 1);
  EXPECT_NE(Err().find("items: expected 81 entries"), std::string::npos);
  // The closing brace is left out, so this fails as JSON syntax, before the contents could matter.
  Write(dir_ / "4.txt", "{\"limit_Move\":4");
  EXPECT_EQ(Pack(dir_, "check 4.txt").exit, 1);
  EXPECT_NE(Err().find("not valid JSON"), std::string::npos);
  EXPECT_EQ(Pack(dir_, "check nothing.txt").exit, 1);
  EXPECT_EQ(Err(), "brillora-pack: nothing.txt: No such file or directory\n");
}

TEST_F(BrilloraPackTest, CheckNamesTheCellOfABrokenCake) {
  Stage s;
  s.appearColor.fill(true);
  // The board is 9 cells wide, so index 10 is 1 * 9 + 1, the cell reported as (1, 1). It gets a
  // single cake entry and no other cell gets one.
  s.panels[10].listinfo.push_back({PanelType::Cake_A, 3, 0, std::nullopt});
  Write(dir_ / "6.txt", *DataManager::Serialize(s));
  EXPECT_EQ(Pack(dir_, "check 6.txt").exit, 1);
  EXPECT_NE(Err().find("cell 10 (1, 1): cake not whole on the board"), std::string::npos) << Err();
}

// Shipped stage 1 damaged one way per row: `check` and `stage` each refuse it with one line naming
// the key or cell, and pack nothing.
TEST_F(BrilloraPackTest, DamagedStageFilesAreRefusedNamingTheKeyOrCell) {
  using nlohmann::json;
  const json base = json::parse(host::files::StripBom(Read(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/1.txt")));
  const json plain = base["panels"][0]["listinfo"][0];
  const auto layers = [&](int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back(plain);
    return list;
  };
  const struct {
    const char* name;
    std::function<void(json&)> damage;
    const char* line;  // empty: the file is fine
  } cases[] = {
      {"no panels", [](json& s) { s.erase("panels"); }, "panels: missing"},
      {"no goal", [](json& s) { s["missionInfo"] = json::array(); }, "missionInfo: no goal"},
      {"no goal but steles, which bring their own",
       [](json& s) {
         s["missionInfo"] = json::array();
         s["missionType"] = "Stele";
         for (int cell : {0, 1})
           s["panels"][cell]["listinfo"].push_back(
               {{"paneltype", "Stele"}, {"defence", 1}, {"value", 0}, {"addData", nullptr}});
       },
       ""},
      {"no moves", [](json& s) { s["limit_Move"] = 0; }, "limit_Move: 0 moves (1 to 999"},
      {"endless moves", [](json& s) { s["limit_Move"] = 2147483647; }, "limit_Move: 2147483647 moves (1 to 999"},
      {"moves past int", [](json& s) { s["limit_Move"] = 2147483648LL; }, "limit_Move: integer out of range"},
      {"huge goal", [](json& s) { s["missionInfo"][0]["count"] = 1000000000; },
       "missionInfo[0].count: 1000000000 Red (1 to 9999)"},
      {"colour goal of 0", [](json& s) { s["missionInfo"][1]["count"] = 0; }, "missionInfo[1].count: 0 Yellow"},
      {"layer goal of 0",
       [](json& s) { s["missionInfo"].push_back({{"type", "OrderN"}, {"kind", "Bread"}, {"count", 0}}); }, ""},
      {"every cell empty",
       [](json& s) {
         for (json& cell : s["panels"]) cell["listinfo"][0]["paneltype"] = "Default_Empty";
       },
       "panels: no cell is on the board"},
      {"panehtype",
       [](json& s) {
         json& layer = s["panels"][3]["listinfo"][0];
         layer["panehtype"] = layer["paneltype"];
         layer.erase("paneltype");
       },
       "panels[3].listinfo[0].panehtype: unknown key (the nearest known key is \"paneltype\")"},
      {"dgfence", [](json& s) { s["panels"][5]["listinfo"][0]["dgfence"] = 2; },
       "panels[5].listinfo[0].dgfence: unknown key (the nearest known key is \"defence\")"},
      {"MystarySpawnLine", [](json& s) { s["MystarySpawnLine"] = s["MysterySpawnLine"]; },
       "MystarySpawnLine: unknown key (the nearest known key is \"MysterySpawnLine\")"},
      {"goal key", [](json& s) { s["missionInfo"][0]["cuont"] = 3; },
       "missionInfo[0].cuont: unknown key (the nearest known key is \"count\")"},
      {"1,000 drop entries", [](json& s) { s["DropDirs"] = json(std::vector<std::vector<std::string>>(1000, {"U"})); },
       "DropDirs: 1000 entries"},
      {"a side twice", [](json& s) { s["DropDirs"] = json(std::vector<std::vector<std::string>>(81, {"U", "L", "U"})); },
       "DropDirs[0]: U twice"},
      {"1,000 focus marks", [](json& s) { s["focus"] = json(std::vector<int>(1000, 4)); }, "focus: 1000 marks"},
      {"a focus mark twice", [](json& s) { s["focus"] = {4, 7, 4}; }, "focus[2]: cell 4 marked twice"},
      {"50 layers", [&](json& s) { s["panels"][40]["listinfo"] = layers(50); },
       "panels[40] (cell 4, 4): 50 layers (at most 8)"},
      {"a layer twice", [&](json& s) { s["panels"][10]["listinfo"] = layers(2); },
       "panels[10] (cell 1, 1): Default_Full twice"},
      {"nested number", [](json& s) { s["limit_Move"] = json::array({json::array({25})}); },
       "limit_Move: expected an integer, got an array"},
      {"nested hit points", [](json& s) { s["panels"][2]["listinfo"][0]["defence"] = json::array({json::array()}); },
       "panels[2].listinfo[0].defence: expected an integer, got an array"},
      {"missionType against goals", [](json& s) { s["missionType"] = "Food"; },
       "missionType: Food, which no goal of missionInfo is"},
      {"goal type off",
       [](json& s) {
         s["isOrderNMission"] = false;
         s["missionInfo"].erase(1);
       },
       "missionInfo[0].type: OrderN goal on a stage whose isOrderNMission is false"},
      {"two colours", [](json& s) { s["appearColor"] = {true, false, false, true, false, false}; },
       "appearColor: 2 colours (at least 3"},
      {"food on every cell and more", [](json& s) { s["food_MaxExist"] = 1000; },
       "food_MaxExist: 1000 is more pieces than the 81 cells"},
      {"interval past the moves", [](json& s) { s["Key_Interval"] = 5000; }, "Key_Interval: 5000 is above 999 moves"},
  };
  for (const auto& c : cases) {
    json stage = base;
    c.damage(stage);
    Write(dir_ / "7.txt", stage.dump(1, '\t'));
    const auto check = Pack(dir_, "check 7.txt");
    if (!*c.line) {
      EXPECT_EQ(check.exit, 0) << c.name << "\n" << Err();
      continue;
    }
    const std::string err = Err();
    EXPECT_EQ(check.exit, 1) << c.name;
    EXPECT_EQ(err.rfind(std::string("brillora-pack: 7.txt: ") + c.line, 0), 0u) << c.name << "\n" << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << "\n" << err;
    EXPECT_EQ(Pack(dir_, "stage 7.txt out/7").exit, 1) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "out/7")) << c.name;
  }
}

TEST_F(BrilloraPackTest, FormatFillsEveryFieldInTheEditorsForm) {
  Write(dir_ / "5.txt", "{ \"limit_Move\" : 9, \"colors\": null, \"zzz\": 1 }");
  EXPECT_EQ(Pack(dir_, "check 5.txt").exit, 1);  // colors may not be null
  Write(dir_ / "5.txt",
        "{ \"limit_Move\" : 9, \"appearColor\": [false, true, false, false, false, false], \"zzz\": 1 }");
  const auto formatted = Pack(dir_, "format 5.txt");
  ASSERT_EQ(formatted.exit, 0) << Err();
  Stage s;
  s.limit_Move = 9;
  s.appearColor[1] = true;
  EXPECT_EQ(formatted.out, "\xEF\xBB\xBF" + *DataManager::Serialize(s));
  // The unknown member is named, with the key it most resembles; the one colour would never settle.
  EXPECT_EQ(Pack(dir_, "check 5.txt").exit, 1);
  EXPECT_NE(Err().find("5.txt: zzz: unknown key"), std::string::npos) << Err();
  EXPECT_NE(Err().find("5.txt: appearColor: 1 colour"), std::string::npos) << Err();
}

TEST_F(BrilloraPackTest, TreeAndTableFillTheResourceFolder) {
  const fs::path src = BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A";
  const auto tree = Pack(dir_, "tree '" + src.string() + "' res");
  ASSERT_EQ(tree.exit, 0) << Err();
  const fs::path oldRoot = host::Resources::Root();
  host::Resources::SetRoot(dir_ / "res");
  int stages = 0;
  for (const auto& entry : fs::directory_iterator(src)) {
    if (entry.path().extension() != ".txt") continue;
    ++stages;
    // The file name without its extension is the stage number, and stoi throws on a name that does
    // not start with one.
    EXPECT_TRUE(DataManager::LoadStage(std::stoi(entry.path().stem().string()), 0)) << entry.path();
  }
  const auto mystery = DataManager::LoadMysteryData(0);
  const auto trees = DataManager::LoadSTreeData(0);
  host::Resources::SetRoot(oldRoot);
  // Without a minimum, a folder holding no stages would pass the loop above unnoticed.
  EXPECT_GE(stages, 3);
  ASSERT_TRUE(mystery && trees);
  // Every setting row carries weights.
  for (std::size_t row = 0; row < MysteryData::kRows; ++row) EXPECT_GT(mystery->total[row], 0) << row;
  for (std::size_t row = 0; row < S_TreeData::kRows; ++row) EXPECT_GT(trees->total[row], 0) << row;

  Write(dir_ / "Text.txt", "1|a|b|c|d|e|f|g|h|i|j|k|l\n");
  ASSERT_EQ(Pack(dir_, "table Text.txt res/Table/Text").exit, 0) << Err();
  const auto raw = Read(dir_ / "res/Table/Text");
  std::string error;
  // Tables have their own password setting, apart from the stages' one. The unpack command below
  // is not told which kind of archive it gets.
  EXPECT_EQ(ZipManager::UnZipText(std::vector<std::uint8_t>(raw.begin(), raw.end()),
                                  host::Settings::Get("table_zip_password"), error),
            "1|a|b|c|d|e|f|g|h|i|j|k|l\n");
  EXPECT_EQ(Pack(dir_, "unpack res/Table/Text").out, "1|a|b|c|d|e|f|g|h|i|j|k|l\n");

  Write(dir_ / "bad/7.txt", "{}");
  Write(dir_ / "bad/07.txt", "{}");
  // Both 7.txt and 07.txt mean stage 7, and the folder also lacks MysteryData.txt. One run has to
  // report both problems, not stop at the first.
  EXPECT_EQ(Pack(dir_, "tree bad res2").exit, 1);
  EXPECT_NE(Err().find("MysteryData.txt: No such file or directory"), std::string::npos) << Err();
  EXPECT_NE(Err().find("07.txt and bad/7.txt both pack into Data/Stage/7"), std::string::npos) << Err();
}

// A table is packed only when the game would load every row of it.
TEST_F(BrilloraPackTest, TableRefusesWhatTheGameWouldRefuse) {
  std::string random(4096, '\0');
  // A fixed formula gives the same bytes on every run: 13 for i = 0, then (7919 + 13) % 251 = 151
  // for i = 1.
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
  Write(dir_ / "random", random);
  Write(dir_ / "short", "0|1|100\n1|2\n");
  Write(dir_ / "word", "0|x|100\n");
  Write(dir_ / "gap", "0|1|100\n\n1|2|200\n");
  // A gigabyte of NUL bytes, sparse on disk, refused before it is read.
  Write(dir_ / "huge", "");
  // 1 << 30 is 1,073,741,824 bytes, 256 times the 4,194,304 limit named in the expected message.
  fs::resize_file(dir_ / "huge", std::uint64_t{1} << 30);
  // The file short appears twice: under a real table its second row is the complaint, under an
  // unknown table the name is.
  const struct {
    const char* source;
    const char* table;
    std::string line;
  } cases[] = {
      {"random", "2_goldbox", "brillora-pack: random: line 1: "},
      {"short", "2_goldbox", "brillora-pack: short: line 2: 2 fields, the table needs 3\n"},
      {"word", "2_goldbox", "brillora-pack: word: line 1: field 2 is not a 32-bit whole number\n"},
      {"gap", "2_goldbox", "brillora-pack: gap: line 3: follows an empty line, so it is never read\n"},
      {"huge", "Text", "brillora-pack: huge: larger than 4194304 bytes, which no such file comes near\n"},
      {"short", "9_nothing", "brillora-pack: short: not one of the game's tables"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pack(dir_, std::string("table ") + c.source + " res/Table/" + c.table).exit, 1) << c.source;
    // rfind from position 0 tests that the message starts with the line, since some rows give only
    // its beginning.
    EXPECT_EQ(Err().rfind(c.line, 0), 0u) << Err();
    EXPECT_FALSE(fs::exists(dir_ / "res/Table" / c.table)) << c.source;
  }
}

// A password setting the zip library would take as "no password" or cut at a NUL is refused.
TEST_F(BrilloraPackTest, RefusesPasswordSettingsThatWouldWeakenTheArchive) {
  const Stage s = PlayableStage();
  Write(dir_ / "1.txt", *DataManager::Serialize(s));
  const struct {
    const char* hex;
    const char* reason;
  } cases[] = {
      {"7", "decodes to an empty password"},
      {"00", "decodes to an empty password"},
      {"410000004200", "holds a NUL character"},
      {"XY00", "is not hexadecimal"},
  };
  for (const auto& c : cases) {
    Write(dir_ / "settings.json", std::string("{\"stage_zip_password\":\"") + c.hex + "\"}");
    EXPECT_EQ(Pack(dir_, "--settings settings.json stage 1.txt out/1").exit, 1) << c.hex;
    EXPECT_EQ(Err(), std::string("brillora-pack: the setting stage_zip_password ") + c.reason + "\n") << c.hex;
    EXPECT_FALSE(fs::exists(dir_ / "out/1"));
  }
}

TEST_F(BrilloraPackTest, FailuresSayTheRealReasonOnce) {
  const Stage s = PlayableStage();
  Write(dir_ / "12.txt", *DataManager::Serialize(s));
  ASSERT_EQ(Pack(dir_, "stage 12.txt good").exit, 0) << Err();

  // A damaged archive: the stage password opens it and meets the damage; the tables' password
  // fails at once. The reason shown is the one that got furthest.
  std::string damaged = Read(dir_ / "good");
  for (std::size_t i = 60; i < 80 && i < damaged.size(); ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  Write(dir_ / "damaged", damaged);
  EXPECT_EQ(Pack(dir_, "unpack damaged").exit, 1);
  EXPECT_EQ(Err().find("wrong password"), std::string::npos) << Err();
  EXPECT_EQ(Err().rfind("brillora-pack: damaged: ", 0), 0u) << Err();

  fs::create_directories(dir_ / "outdir");
  Write(dir_ / "plain", "x");
  const struct {
    const char* out;
    const char* line;
  } cases[] = {
      {"outdir", "brillora-pack: outdir: is a folder, not a file\n"},
      {"plain/sub/12", "brillora-pack: plain/sub: Not a directory\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pack(dir_, std::string("stage 12.txt ") + c.out).exit, 1) << c.out;
    EXPECT_EQ(Err(), c.line);
  }
}

}  // namespace

namespace {

// The sound clips are rendered once, by the packer, into files the game loads as they are.
TEST_F(BrilloraPackTest, SoundsRenderEveryRecipeOrNone) {
  Write(dir_ / "good.txt", "pop | tone f=880 len=0.1 decay=0.03\nloop | music key=C4 bpm=120 bars=2\n");
  const auto ok = Pack(dir_, "sounds good.txt out");
  ASSERT_EQ(ok.exit, 0) << Err();
  EXPECT_NE(ok.out.find("rendered 2 sound clips into out"), std::string::npos) << ok.out;
  for (const char* name : {"pop", "loop"}) {
    const std::string wav = Read(dir_ / "out" / (std::string(name) + ".wav"));
    ASSERT_GT(wav.size(), 44u) << name;
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(int(wav[34]), 16) << "16-bit samples";
    EXPECT_EQ(int(wav[22]), std::string(name) == "loop" ? 2 : 1) << "channels";
  }

  const struct {
    const char* recipes;
    const char* says;
  } bad[] = {
      {"pop | tone f=880 len=0.1\nbad | tone wave=organ\n", "bad.txt: Sound recipe bad: unknown wave organ"},
      {"../up | tone f=880 len=0.1\n", "Sound recipe ../up: not a name for a file"},
      {"pop | tone f=880\npop | tone f=440\n", "Sound recipe pop: named twice"},
      {"# nothing\n", "bad.txt: no sound recipes"},
  };
  for (const auto& c : bad) {
    Write(dir_ / "bad.txt", c.recipes);
    EXPECT_EQ(Pack(dir_, "sounds bad.txt refused").exit, 1) << c.recipes;
    EXPECT_NE(Err().find(c.says), std::string::npos) << Err();
    EXPECT_FALSE(fs::exists(dir_ / "refused")) << "nothing written for " << c.recipes;
  }
  EXPECT_EQ(Pack(dir_, "sounds missing.txt out").exit, 1);
  EXPECT_NE(Err().find("missing.txt: No such file or directory"), std::string::npos) << Err();
}

}  // namespace

#include "frame/DataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "LogCapture.h"
#include "PlayableStage.h"
#include "TempFolder.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/ZipManager.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

namespace {

namespace fs = std::filesystem;

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the first assertion: gtest runs TearDown even when SetUp fails, and it would
    // otherwise restore an empty root.
    oldRoot_ = host::Resources::Root();
    host::Resources::SetRoot(dir_.path() / "res");
    // A fatal failure here ends SetUp and gtest then skips the test body, so no test runs without
    // its password.
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    std::string error;
    password_ = *ZipManager::PasswordFromHex(host::Settings::Get("stage_zip_password"), error);
    host::PreferenceStore::Current().DeleteAll();
  }
  void TearDown() override {
    host::Resources::SetRoot(oldRoot_);
    host::PreferenceStore::Current().DeleteAll();
  }

  // Packs `text` as the resource `path` with the given (plain) password.
  void Pack(const std::string& path, const std::string& text, const std::string& password) {
    // The source is named after the last part of the path: "Data/Stage/6" is written as src/6.txt
    // and zipped to res/Data/Stage/6, which has no extension.
    const auto source = dir_.Write("src/" + fs::path(path).filename().string() + ".txt", text);
    fs::create_directories((dir_.path() / "res" / path).parent_path());
    std::string error;
    // A failed ASSERT returns from Pack alone; the calling test carries on without the resource.
    ASSERT_TRUE(ZipManager::Zip(source.string(), (dir_.path() / "res" / path).string(), password, error)) << error;
  }

  TempFolder dir_;
  fs::path oldRoot_;
  std::string password_;
};

TEST_F(DataManagerTest, LoadsAStageZippedByInfoZip) {
  if (std::system("zip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "zip not installed";
  Stage s = PlayableStage();
  s.limit_Move = 21;
  s.items[9] = ItemType::Misson_Food2;
  s.panels[9].listinfo = {PanelData{PanelType::Creator_Sprial, 1, 0, std::nullopt}};
  dir_.Write("src/7.txt", "\xEF\xBB\xBF" + *DataManager::Serialize(s));
  fs::create_directories(dir_.path() / "res/Data/Stage");
  const std::string cmd = "cd '" + dir_.path().string() + "' && zip -q -j -P '" + password_ +
                          "' res/Data/Stage/7.zip src/7.txt && mv res/Data/Stage/7.zip res/Data/Stage/7";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  LogCapture log;
  const auto loaded = DataManager::LoadStage(7, 0);
  ASSERT_TRUE(loaded) << (log.errors.empty() ? "" : log.errors[0]);
  EXPECT_EQ(*DataManager::Serialize(*loaded), *DataManager::Serialize(s));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(DataManagerTest, BadStageResourcesGiveNothingAndOneLogLine) {
  // Eighty entries, one short of the 81 a stage needs; the first is added without a leading comma
  // to keep the JSON valid.
  const std::string items80 = [] {
    std::string t = "{\"items\":[";
    for (int i = 0; i < 80; ++i) t += i ? ",\"Normal\"" : "\"Normal\"";
    return t + "]}";
  }();
  // The 4-byte signature and 18 zero bytes make the 22-byte end record of a zip archive that has
  // no entries.
  const std::string emptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  dir_.Write("res/Data/Stage/3", emptyZip);
  dir_.Write("res/Data/Stage/4", "this is no zip");
  dir_.Write("res/Data/Stage/5", "");
  Pack("Data/Stage/2", "{\"limit_Move\":1}", "not the password");
  Pack("Data/Stage/6", "{\"limit_Move\":1", password_);
  Pack("Data/Stage/8", items80, password_);
  Pack("Data/Stage/9", "{\"limit_Move\":true}", password_);
  Pack("Data/Stage/10", "[1,2]", password_);
  // Stage 1 is never written, which makes it the missing resource; the other numbers match the
  // files prepared above.
  const struct {
    int stage;
    std::string reason;
  } cases[] = {
      {1, "no such resource"},
      {2, "password"},
      {3, "no entry"},
      {4, "not a zip archive"},
      {5, ""},
      {6, "not valid JSON"},
      {8, "items: expected 81 entries, got 80"},
      {9, "limit_Move: expected an integer, got a boolean"},
      {10, "expected an object, got an array"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so the count of one line is not mixed with lines of earlier
    // stages.
    LogCapture log;
    EXPECT_FALSE(DataManager::LoadStage(c.stage, 0)) << c.stage;
    ASSERT_EQ(log.errors.size(), 1u) << c.stage;
    const std::string prefix = "Data/Stage/" + std::to_string(c.stage) + ": ";
    EXPECT_EQ(log.errors[0].rfind(prefix, 0), 0u) << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.reason), std::string::npos) << log.errors[0];
    EXPECT_EQ(log.errors[0].find(password_), std::string::npos);
  }
}

// What a stage maker never means plays after one warning; what would hang the board is refused with
// one error line.
TEST_F(DataManagerTest, CheckedStagesWarnOnceOrAreRefused) {
  Stage fewColours = PlayableStage();
  fewColours.appearColor = {true, true, false, false, false, false};
  Stage endless = PlayableStage();
  endless.limit_Move = 2147483647;
  Stage noGoal = PlayableStage();
  noGoal.missionInfo.clear();
  Pack("Data/Stage/1", *DataManager::Serialize(fewColours), password_);
  Pack("Data/Stage/2", *DataManager::Serialize(endless), password_);
  Pack("Data/Stage/3", *DataManager::Serialize(noGoal), password_);
  Pack("Data/Stage/4", "{\"limt_Move\":1," + DataManager::Serialize(PlayableStage())->substr(1), password_);
  const struct {
    int stage;
    bool loads;
    const char* line;
  } cases[] = {
      {1, false, "Data/Stage/1: appearColor: 2 colours (at least 3; the board could never settle); not played"},
      {2, false, "Data/Stage/2: limit_Move: 2147483647 moves"},
      {3, true, "Data/Stage/3: missionInfo: no goal"},
      {4, true, "Data/Stage/4: limt_Move: unknown key (the nearest known key is \"limit_Move\"); it is ignored"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(DataManager::LoadStage(c.stage, 0).has_value(), c.loads) << c.stage;
    ASSERT_EQ(log.lines.size(), 1u) << c.stage;
    EXPECT_EQ(log.errors.size(), c.loads ? 0u : 1u) << c.stage;
    EXPECT_EQ(log.lines[0].rfind(c.line, 0), 0u) << log.lines[0];
  }
}

TEST_F(DataManagerTest, SaveStageWritesTheSetFolderWithAByteOrderMark) {
  const fs::path oldCwd = fs::current_path();
  // SaveStage writes to a relative path here, so the working folder is moved into the temporary
  // one. Results are only collected until the old folder is back, because a failing ASSERT in
  // between would leave later tests in the wrong place.
  fs::current_path(dir_.path());
  Stage s;
  s.limit_Move = 12;
  s.appearColor[0] = true;
  // Set 2 is the folder C, counting from A as 0.
  const bool saved = DataManager::SaveStage(12, s, 2);
  std::string error;
  const auto text = XFileMgr::File_Read_String("Assets\\Data\\Stage\\C\\12.txt", 1 << 20, error);
  const auto back = DataManager::LoadFromFile<Stage>("Assets/Data/Stage/C/12.txt");
  // Read as raw bytes, since File_Read_String returns the text without the mark.
  std::ifstream raw("Assets/Data/Stage/C/12.txt", std::ios::binary);
  std::string head(3, '\0');
  raw.read(head.data(), 3);
  fs::current_path(oldCwd);
  EXPECT_TRUE(saved);
  ASSERT_TRUE(text);
  EXPECT_EQ(head, "\xEF\xBB\xBF");
  EXPECT_EQ(*text, *DataManager::Serialize(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->limit_Move, 12);
}

// Each save that must not happen writes nothing and says why in one line.
TEST_F(DataManagerTest, RefusedSavesWriteNothing) {
  const std::string oldPath = DataManager::Path_Stage;
  // Path_Stage is static, so it is redirected for the refused saves and restored before the size
  // check.
  DataManager::Path_Stage = (dir_.path() / "Stage").string() + "/";
  Stage unnamed;
  // The cast makes an enum value that has no name, which Serialize cannot write as text.
  unnamed.items[4] = static_cast<ItemType>(12345);
  const struct {
    const char* name;
    int set;
    Stage record;
    std::string line;
  } cases[] = {
      {"set below A", -1, Stage{}, "stage set -1: outside A to Z"},
      {"set past Z", 26, Stage{}, "stage set 26: outside A to Z"},
      {"an item without a name", 0, unnamed, "items[4]: ItemType value 12345 has no name"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(DataManager::SaveStage(3, c.record, c.set)) << c.name;
    ASSERT_EQ(log.errors.size(), 1u) << c.name;
    EXPECT_NE(log.errors[0].find(c.line), std::string::npos) << log.errors[0];
  }
  EXPECT_FALSE(fs::exists(dir_.path() / "Stage")) << "nothing was written";
  DataManager::Path_Stage = oldPath;

  // A file far larger than any record is refused before it is read.
  const auto big = dir_.Write("big.txt", std::string(DataManager::kMaxRecordBytes + 1, ' '));
  LogCapture log;
  EXPECT_FALSE(DataManager::LoadFromFile<Stage>(big.string()));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0], big.string() + ": larger than " + std::to_string(DataManager::kMaxRecordBytes) + " bytes");
}

// Each table gets a single weight, 6 and 3, and the totals asked for must equal exactly that
// weight.
TEST_F(DataManagerTest, LoadsWeightTablesWithTotals) {
  MysteryData mystery;
  mystery.List_Prob[2][4] = 6;
  Pack("Data/Stage/Item/MysteryData", *DataManager::Serialize(mystery), password_);
  S_TreeData tree;
  tree.List_Prob[4][14] = 3;
  Pack("Data/Stage/Item/S_TreeData", "{\"List_Prob\":" + nlohmann::json(tree.List_Prob).dump() + "}", password_);
  const auto m = DataManager::LoadMysteryData(0);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Total(MysterySettingType::Mystery_Normal, false), 6);
  const auto t = DataManager::LoadSTreeData(0);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Total(S_TreeSettingType::Last_Test), 3);

  // Replaces the good table under the same path with one of the wrong shape: a single row with a
  // single entry.
  Pack("Data/Stage/Item/S_TreeData", "{\"List_Prob\":[[1]]}", password_);
  LogCapture log;
  EXPECT_FALSE(DataManager::LoadSTreeData(0));
  ASSERT_EQ(log.errors.size(), 1u);
  // Only the start of the line is compared, up to the field that failed; the wording after it may
  // change.
  EXPECT_EQ(log.errors[0].rfind("S_TreeData.txt not exist (Data/Stage/Item/S_TreeData: List_Prob", 0), 0u)
      << log.errors[0];
}

TEST_F(DataManagerTest, PlayerPrefsRecords) {
  LogCapture log;
  // A key that was never saved is an ordinary case and logs nothing, unlike the damaged text
  // further down.
  EXPECT_FALSE(DataManager::LoadFromPlayerPrefs<MissionInfo>("goal"));
  EXPECT_TRUE(log.errors.empty());

  DataManager::SaveToPlayerPrefs("goal", MissionInfo{MissionType::Jam, MissionKind::Jam, 3});
  const auto back = DataManager::LoadFromPlayerPrefs<MissionInfo>("goal");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, MissionKind::Jam);
  EXPECT_EQ(back->count, 3);

  // Written past SaveToPlayerPrefs, which takes a whole record, to leave cut-off JSON under the
  // key.
  SecurityPlayerPrefs::SetString("goal", "{\"count\":");
  EXPECT_FALSE(DataManager::LoadFromPlayerPrefs<MissionInfo>("goal"));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].rfind("error Load Data goal not valid JSON", 0), 0u) << log.errors[0];
}

}  // namespace

/*
 * Checks how the player's progress is loaded at start-up, changed during play, written back from a
 * cloud copy and turned into JSON. Each test gets a new in-memory preference store that counts
 * writes and flushes, so a test can prove that a refused or read-only call stored nothing. Data
 * passes from one GameData object to the next only through that store, which is why many tests
 * save with one object and read with another. The display, map and sign-in hooks are static and
 * have to be cleared after use.
 */
#include "frame/GameData.h"

#include <climits>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "frame/SecurityPlayerPrefs.h"
#include "host/core/Log.h"
#include "host/io/JsonForm.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Settings.h"

#include "LogCapture.h"

namespace {

using Prefs = SecurityPlayerPrefs;

// Counts writes and flushes, so a test can show that an operation wrote nothing.
struct CountingStore : host::PreferenceStore {
  int writes = 0;
  int flushes = 0;
  // Counts the call and then hands it to the base class, so the value is really stored and can be
  // read back.
  void SetString(std::string_view key, std::string_view value) override {
    ++writes;
    PreferenceStore::SetString(key, value);
  }
  // A flush is counted and not passed on to the base class.
  void Save() override { ++flushes; }
};

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    auto owned = std::make_unique<CountingStore>();
    // The raw pointer is taken before the move, because Install receives the ownership. It serves
    // to read the counters while this store stays installed.
    store_ = owned.get();
    host::PreferenceStore::Install(std::move(owned));
  }
  void TearDown() override {
    // The hooks are static and outlive the test; a lambda left behind would change the stage
    // counter or the cover count of the next one.
    GameData::MapCurrentStage = nullptr;
    GameData::DisplayCoverCount = nullptr;
  }

  // Saves through a temporary GameData, so the test's own object has nothing in memory and has to
  // fetch the record from the store.
  void StoreRecord(int stage, int score, int stars, int plays) {
    StageSaveData r;
    r.BestScore = score;
    r.BestStartCnt = stars;
    r.TotalPlayCnt = plays;
    GameData{}.SSD_Save(stage, r);
  }

  CountingStore* store_ = nullptr;
  // Created with the fixture, so it also collects lines logged during SetUp and earlier steps of
  // the same test.
  LogCapture log_;
};

TEST_F(GameDataTest, AFreshDeviceGetsTwoOfEachBoosterOnce) {
  GameData data;
  data.LoadData_PlayerPrefs(false);
  EXPECT_TRUE(data.GamePlayFirst);
  EXPECT_EQ(data.MyItemCnt, (std::vector<int>{2, 2, 2}));
  // The gift has to be in the store as well as in memory, or it would be lost with the object.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Prefs::GetInt("MyItem" + std::to_string(i), 0), 2);
  EXPECT_EQ(data.CashItemCover, (std::array<bool, 3>{true, true, true}));
  EXPECT_TRUE(data.Bg_Snd);
  EXPECT_TRUE(data.Effect_Snd);
  EXPECT_EQ(data.Notification, 1);
  EXPECT_EQ(data.MyCollectStarIndex, 1);
  EXPECT_EQ(data.PackageOpenStage, 50);
  EXPECT_EQ(data.stageClearFirebaseValue, 50);
  EXPECT_EQ(data.continuityCounts, 0);
  EXPECT_EQ(data.BestStartData, "");
  EXPECT_FALSE(data.LoginChk);

  // Start-up marks the first play as done; a booster spent afterwards is not given back.
  Prefs::SetInt("GamePalyFirst", 0);
  Prefs::SetInt("MyItem1", 0);
  // A new object knows only what the store holds, as after a restart of the game. With the first
  // play marked as done, the stored 0 for MyItem1 stays 0.
  GameData next;
  next.LoadData_PlayerPrefs(false);
  EXPECT_FALSE(next.GamePlayFirst);
  EXPECT_EQ(next.MyItemCnt, (std::vector<int>{2, 0, 2}));
}

TEST_F(GameDataTest, LoadReadsStoredValuesAndAppliesItsRules) {
  // The digit at position i belongs to stage i + 1, so "3213" gives stage 1 three stars, stage 2
  // two, stage 3 one and stage 4 three.
  Prefs::SetString("BestStartData", "3213");
  Prefs::SetInt("MyGold", 1234);
  // Stage 120 has passed the stored offer stage 50, so the load moves the offer to 120 + 10 = 130.
  Prefs::SetInt("CurrentStage", 120);
  Prefs::SetInt("PackageOpenStage", 50);
  Prefs::SetString("isBGM", "on");
  Prefs::SetInt("isEffect", 0);
  Prefs::SetBool("ItemCovers1", false);
  Prefs::SetBool("isEventStage", true);
  Prefs::SetInt("continuityCount", 6);
  // Set for this one load and cleared before any expectation. LoginChk comes out true through this
  // hook, with no Login key stored.
  GameData::IsLocalUserSignedIn = [] { return true; };
  GameData data;
  data.LoadData_PlayerPrefs(false);
  GameData::IsLocalUserSignedIn = nullptr;

  EXPECT_EQ(data.BestStars, (std::map<int, int>{{1, 3}, {2, 2}, {3, 1}, {4, 3}}));
  EXPECT_EQ(data.MyGold, 1234);
  EXPECT_EQ(data.PackageOpenStage, 130);
  EXPECT_EQ(Prefs::GetInt("PackageOpenStage", 0), 50) << "moved in memory only";
  EXPECT_TRUE(data.Bg_Snd) << "a value that is not a decimal number reads as the default";
  EXPECT_FALSE(data.Effect_Snd);
  EXPECT_EQ(data.CashItemCover, (std::array<bool, 3>{true, false, true}));
  EXPECT_TRUE(data.is500EventStage);
  EXPECT_EQ(data.continuityCounts, 6);
  EXPECT_TRUE(data.LoginChk);
}

// Every other path keeps a star count within 0 to 3; the stored text may still hold any digit.
TEST_F(GameDataTest, StartUpClampsStarDigitsAboveThree) {
  // By position: stage 1 has 0, stage 2 has 3, while 4 and 9 are cut to 3 for stages 3 and 4. The
  // x gives stage 5 no entry but still uses up its place, so the last 9 belongs to stage 6.
  Prefs::SetString("BestStartData", "0349x9");
  GameData data;
  data.LoadData_PlayerPrefs(false);
  EXPECT_EQ(data.BestStars, (std::map<int, int>{{1, 0}, {2, 3}, {3, 3}, {4, 3}, {6, 3}}));
}

// A stage counter far past the game's stages must not make a walk over every stage up to it.
TEST_F(GameDataTest, StageWalksStopAtTheGamesStages) {
  // A small stage count makes the cap visible. A star update covers the stages up to the counter
  // plus one, so it stops at 20 + 1 = 21 digits; the load before a cloud save covers the stages up
  // to the counter itself and stops at 20.
  host::Settings::Set("stage_count", "20");
  const struct {
    const char* name;
    std::function<void(GameData&)> run;
    std::size_t digits;
  } cases[] = {
      {"star update, saved counter",
       [](GameData& d) {
         // INT_MAX also shows that adding one to the counter does not overflow.
         d.CurrentStage = INT_MAX;
         d.SetBestStarCount(2, 3);
       },
       21},
      {"star update, map counter",
       [](GameData& d) {
         // With the hook set, the map's counter is used in place of CurrentStage.
         GameData::MapCurrentStage = [] { return std::optional<int>(2000000000); };
         d.SetBestStarCount(2, 3);
       },
       21},
      {"load before a cloud save",
       [](GameData& d) {
         d.CurrentStage = 2000000;
         d.LoadData_PlayerPrefs(true);
       },
       20},
      {"negative counter",
       [](GameData& d) {
         // A counter below zero still leaves one digit, the one for stage 1.
         d.CurrentStage = -5;
         d.SetBestStarCount(1, 1);
       },
       1},
  };
  for (const auto& c : cases) {
    GameData data;
    c.run(data);
    // Cleared after each case, so that the next one uses its own CurrentStage again.
    GameData::MapCurrentStage = nullptr;
    ASSERT_TRUE(data.BestStartData) << c.name;
    EXPECT_EQ(data.BestStartData->size(), c.digits) << c.name;
  }
  GameData data;
  data.CurrentStage = INT_MAX;
  // The cases above have already written, so only the difference counts: one write for each of the
  // 20 records, however large CurrentStage is.
  const int writes = store_->writes;
  data.SSD_AllClear();
  EXPECT_EQ(store_->writes, writes + 20);
  host::Settings::Set("stage_count", "");
  EXPECT_EQ(GameData::StageCount(), 300) << "without the setting the game has 300 stages";
}

// The offer moves to current + 10 only if the current stage is greater than the stored one. 120
// against 50 gives 130 and 101 against 100 gives 111; 50 against 50 is not passed yet, and 200 is
// still ahead of 120.
TEST_F(GameDataTest, PackageOfferStageMovesAheadOnlyWhenPassed) {
  const struct {
    int stored, current, expected;
  } cases[] = {{50, 120, 130}, {50, 50, 50}, {200, 120, 200}, {100, 101, 111}};
  for (const auto& c : cases) {
    Prefs::SetInt("PackageOpenStage", c.stored);
    Prefs::SetInt("CurrentStage", c.current);
    GameData data;
    data.LoadData_PlayerPrefs(false);
    EXPECT_EQ(data.PackageOpenStage, c.expected) << c.stored << " at " << c.current;
  }
}

TEST_F(GameDataTest, CoversFollowTheDisplay) {
  Prefs::SetBool("ItemCovers0", false);
  // With two covers on the display, slot 0 reads its stored false, slot 1 has no key and defaults
  // to true, and slot 2 is skipped.
  GameData::DisplayCoverCount = [] { return std::optional<int>(2); };
  GameData data;
  data.LoadData_PlayerPrefs(false);
  // Slots the display does not have are not read and stay uncovered.
  EXPECT_EQ(data.CashItemCover, (std::array<bool, 3>{false, true, false}));
}

TEST_F(GameDataTest, BestStarsNeverDropAndRebuildTheStarText) {
  // Only the store knows these two stars; they must turn up in the text although the test never
  // sets stage 2 on the object.
  StoreRecord(2, 900, 2, 1);
  // The map's counter 4 gives a text of five digits. Stage 2 takes its 2 from the record, stage 5
  // its 3 from the call, and stages 1, 3 and 4 have neither and become 0.
  GameData::MapCurrentStage = [] { return std::optional<int>(4); };
  GameData data;
  data.SetBestStarCount(5, 3);
  // A worse result after a better one: the 3 stays.
  data.SetBestStarCount(5, 1);
  EXPECT_EQ(data.GetBestStarCount(5), 3);
  // Stages 1 .. map's CurrentStage + 1; a stage not yet asked for comes from its record.
  EXPECT_EQ(data.BestStartData, "02003");
  EXPECT_EQ(Prefs::GetString("BestStartData", ""), "02003");

  // A cloud load adds to memory without touching the stored text.
  data.SetBestStarCount(1, 3, true);
  EXPECT_EQ(data.GetBestStarCount(1), 3);
  EXPECT_EQ(Prefs::GetString("BestStartData", ""), "02003");
}

TEST_F(GameDataTest, StageRecordsAndTheirCounters) {
  GameData data;
  const int before = store_->writes;
  EXPECT_FALSE(data.SSD_Load(7));
  // For a stage without a record SSD_GetData returns a default one, where SSD_Load returns
  // nothing. Callers that must tell the two apart need SSD_Load.
  const StageSaveData fresh = data.SSD_GetData(7);
  EXPECT_EQ(host::JsonForm::Write(fresh), host::JsonForm::Write(StageSaveData{}));
  EXPECT_EQ(store_->writes, before) << "reading a stage never played writes nothing";

  // Each counter call reads the record, adds one, saves it and returns the new count. The three
  // counters share one record, so a call must leave the other two as they were.
  EXPECT_EQ(data.SSD_TotalPlayCnt_Plus(7), 1);
  EXPECT_EQ(data.SSD_TotalPlayCnt_Plus(7), 2);
  EXPECT_EQ(data.SSD_TotalFailCnt_Plus(7), 1);
  EXPECT_EQ(data.SSD_TotalClearCnt_Plus(7), 1);
  const auto stored = data.SSD_Load(7);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->TotalPlayCnt, 2);
  EXPECT_EQ(stored->TotalFailCnt, 1);
  EXPECT_EQ(stored->TotalClearCnt, 1);
  // Stored as JSON under the stage's key.
  EXPECT_EQ(Prefs::GetString("SSD_7", ""),
            "{\n\t\"BestScore\":0,\n\t\"BestStartCnt\":0,\n\t\"FailCount\":0,\n\t\"TotalPlayCnt\":2,\n"
            "\t\"TotalClearCnt\":1,\n\t\"TotalFailCnt\":1\n}");

  // Text where a number belongs makes the whole record unreadable.
  Prefs::SetString("SSD_8", "{\"BestScore\":\"lots\"}");
  EXPECT_FALSE(data.SSD_Load(8));
  // The capture has run since the test began, so a total of one line also proves that loading the
  // absent stage 7 logged nothing.
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_EQ(log_.lines[0].rfind("error Load Data SSD_8", 0), 0u);

  data.CurrentStage = 8;
  // Clearing stores default records and does not remove the keys, and it includes stage 0. That is
  // why SSD_Load(0) finds a record afterwards although none was saved before.
  data.SSD_AllClear();
  EXPECT_EQ(data.SSD_GetData(7).TotalPlayCnt, 0);
  EXPECT_EQ(data.SSD_GetData(0).TotalPlayCnt, 0);
  EXPECT_TRUE(data.SSD_Load(0));
}

TEST_F(GameDataTest, LoadBeforeACloudSaveTakesTheStarsFromTheRecords) {
  StoreRecord(1, 10, 3, 1);
  StoreRecord(3, 10, 1, 1);
  StoreRecord(4, 10, 2, 1);
  // Must be ignored: with true the load builds the text from the stage records.
  Prefs::SetString("BestStartData", "1111");
  GameData data;
  // Only stages 1 to 3 are covered. Stage 1 has 3, stage 2 has no record and counts as 0, stage 3
  // has 1, and the two stars of stage 4 lie past the counter, which gives "301".
  data.CurrentStage = 3;
  data.LoadData_PlayerPrefs(true);
  EXPECT_EQ(data.BestStartData, "301");
}

TEST_F(GameDataTest, WriteBackKeepsDeviceScoresAndTakesHigherStars) {
  StoreRecord(1, 5000, 3, 9);
  StoreRecord(2, 4000, 1, 4);
  GameData cloud;
  // Stage by stage the higher count wins: 3 against 1 stays 3, 1 against 2 becomes 2, and stage 3
  // has no record and takes the 3, so the stored text becomes "323".
  cloud.BestStartData = "123";
  cloud.MyItemCnt = {4, 5, 6};
  cloud.MyGold = 777;
  cloud.CurrentStage = 3;
  cloud.CashItemCover = {false, true, false};
  const int flushes = store_->flushes;
  ASSERT_TRUE(cloud.SaveData_PlayerPrefs(false));
  // One flush for the whole write-back, not one for each key.
  EXPECT_EQ(store_->flushes, flushes + 1);

  GameData device;
  // Scores and play counts are not part of the star text, so the write-back must change the stars
  // inside the record and keep the rest.
  EXPECT_EQ(device.SSD_GetData(1).BestScore, 5000);
  EXPECT_EQ(device.SSD_GetData(1).BestStartCnt, 3) << "a lower cloud star does not lower the record";
  EXPECT_EQ(device.SSD_GetData(1).TotalPlayCnt, 9);
  EXPECT_EQ(device.SSD_GetData(2).BestScore, 4000);
  EXPECT_EQ(device.SSD_GetData(2).BestStartCnt, 2);
  EXPECT_EQ(device.SSD_GetData(3).BestStartCnt, 3);
  EXPECT_EQ(Prefs::GetString("BestStartData", ""), "323");

  // Everything written reads back through the start-up load.
  Prefs::SetInt("GamePalyFirst", 0);
  // With the first play still open, this load would hand out the starting boosters and hide the 4,
  // 5 and 6 that were written.
  device.LoadData_PlayerPrefs(false);
  EXPECT_EQ(device.MyGold, 777);
  EXPECT_EQ(device.CurrentStage, 3);
  EXPECT_EQ(device.MyItemCnt, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(device.CashItemCover, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(device.BestStars, (std::map<int, int>{{1, 3}, {2, 2}, {3, 3}}));
  EXPECT_EQ(device.stageClearFirebaseValue, 50);
  // The test never sets this field, so 1 is the member's initial value carried through the store.
  // A load without the key gives 0, as on a fresh device.
  EXPECT_EQ(device.continuityCounts, 1);
}

// Every stored field under its own key and wrapper: a key spelt differently by the write-back and the
// start-up load would drop that part of a player's progress without a trace.
TEST_F(GameDataTest, EveryStoredFieldHasItsKeyAndWrapperBothWays) {
  GameData cloud;
  // Builds a string of one character, '3', inside the optional: three stars for stage 1.
  cloud.BestStartData.emplace(1, '3');
  // The numbers from 101 on are all different, so two keys that were swapped would show up as
  // wrong values.
  cloud.MyGold = 101;
  cloud.MyStar = 102;
  cloud.MyBank = 103;
  cloud.MyCollectStar = 104;
  cloud.MyCollectStarIndex = 105;
  // Must be false, or the load would replace the boosters below with the starting gift.
  cloud.GamePlayFirst = false;
  cloud.MyItemCnt = {7, 8, 9};
  cloud.LoginChk = true;
  cloud.AdsFreeChk = true;
  cloud.RateRecodeChk = true;
  cloud.sharechk = true;
  cloud.adFreeCoolTime = "2024-05-01 10:00";
  cloud.NowClearStageIndex = 106;
  cloud.NowMyStarIndex = 107;
  cloud.NowComboIndex = 108;
  cloud.NowClearPointIndex = 109;
  cloud.MyBestScore = 110;
  cloud.Bg_Snd = false;
  cloud.Effect_Snd = false;
  cloud.Notification = 0;
  cloud.CurrentStage = 20;
  cloud.FreeRewardnowindex = 3;
  // Kept above CurrentStage 20, because an offer stage already passed would be moved by the load
  // and no longer match.
  cloud.PackageOpenStage = 70;
  cloud.is500EventStage = true;
  cloud.CashItemCover = {false, true, false};
  cloud.continuityCounts = 4;
  cloud.stageClearFirebaseValue = 150;
  ASSERT_TRUE(cloud.SaveData_PlayerPrefs(false));
  GameData loaded;
  loaded.LoadData_PlayerPrefs(false);

  using Field = std::function<std::string(const GameData&)>;
  // These helpers turn a member or an array slot into a function that gives its value as text, so
  // that fields of different types fit one table.
  const auto number = [](int GameData::*m) -> Field { return [m](const GameData& d) { return std::to_string(d.*m); }; };
  const auto flag = [](bool GameData::*m) -> Field { return [m](const GameData& d) { return d.*m ? "yes" : "no"; }; };
  const auto item = [](int i) -> Field { return [i](const GameData& d) { return std::to_string(d.MyItemCnt.at(i)); }; };
  const auto cover = [](int j) -> Field {
    return [j](const GameData& d) { return d.CashItemCover[j] ? "yes" : "no"; };
  };
  const struct {
    const char* key;
    // Two forms of truth value occur: most flags are stored as 0 or 1, while isEventStage and the
    // covers are stored as True or False. Reading one with the wrapper of the other is what this
    // column guards against.
    const char* stored;  // the exact stored text, so the wrapper shows
    Field field;         // null for a key the load does not read
  } cases[] = {
      {"BestStartData", "3", [](const GameData& d) { return std::to_string(d.BestStars.at(1)); }},
      {"MyGold", "101", number(&GameData::MyGold)},
      {"MyStar", "102", number(&GameData::MyStar)},
      {"MyBank", "103", number(&GameData::MyBank)},
      {"MyCollectStar", "104", number(&GameData::MyCollectStar)},
      {"MyCollectStarIndex", "105", number(&GameData::MyCollectStarIndex)},
      {"GamePalyFirst", "0", flag(&GameData::GamePlayFirst)},
      {"Login", "1", nullptr},
      {"addfreechk", "1", flag(&GameData::AdsFreeChk)},
      {"raterecodechk", "1", flag(&GameData::RateRecodeChk)},
      {"sharechk", "1", flag(&GameData::sharechk)},
      {"adFreeCoolTime", "2024-05-01 10:00", [](const GameData& d) { return d.adFreeCoolTime; }},
      {"GPGSclearstageindex", "106", number(&GameData::NowClearStageIndex)},
      {"GPGSmystarindex", "107", number(&GameData::NowMyStarIndex)},
      {"GPGScomboindex", "108", number(&GameData::NowComboIndex)},
      {"GPGSclearpoint", "109", number(&GameData::NowClearPointIndex)},
      {"GPGSmybestscore", "110", number(&GameData::MyBestScore)},
      {"isBGM", "0", flag(&GameData::Bg_Snd)},
      {"notification", "0", number(&GameData::Notification)},
      {"isEffect", "0", flag(&GameData::Effect_Snd)},
      {"isEventStage", "True", flag(&GameData::is500EventStage)},
      {"CurrentStage", "20", number(&GameData::CurrentStage)},
      {"FreeRewardnowindex", "3", number(&GameData::FreeRewardnowindex)},
      {"PackageOpenStage", "70", number(&GameData::PackageOpenStage)},
      {"MyItem0", "7", item(0)},
      {"MyItem1", "8", item(1)},
      {"MyItem2", "9", item(2)},
      {"ItemCovers0", "False", cover(0)},
      {"ItemCovers1", "True", cover(1)},
      {"ItemCovers2", "False", cover(2)},
      {"continuityCount", "4", number(&GameData::continuityCounts)},
      {"stageClearFirebaseValue", "150", number(&GameData::stageClearFirebaseValue)},
  };
  for (const auto& c : cases) {
    // The fallback text differs from every expected value, so an absent key cannot pass as a
    // stored one.
    EXPECT_EQ(Prefs::GetString(c.key, "(missing)"), c.stored) << c.key;
    if (c.field) {
      // The star row calls at(1) on both objects, and at throws for an absent key. The write-back
      // therefore has to fill BestStars of the cloud object too, not just the store.
      EXPECT_EQ(c.field(loaded), c.field(cloud)) << c.key;
    }
  }
}

TEST_F(GameDataTest, AMalformedCloudCopyIsRefusedWhole) {
  // Fixes the limit that the rows for 301 digits and stage 301 depend on.
  host::Settings::Set("stage_count", "300");
  const auto none = [](GameData&) {};
  const struct {
    const char* name;
    std::vector<int> items;
    std::optional<std::string> stars;
    // Runs last on an otherwise acceptable copy, so each row breaks a single rule. Rows whose
    // fault is in the boosters or the stars pass none, which changes nothing.
    std::function<void(GameData&)> spoil;
  } cases[] = {
      {"two boosters", {1, 2}, "12", none},
      {"no boosters", {}, "12", none},
      {"four stars", {1, 2, 3}, "14", none},
      {"a letter", {1, 2, 3}, "1x", none},
      {"a sign", {1, 2, 3}, "-1", none},
      {"more digits than stages", {1, 2, 3}, std::string(301, '1'), none},
      {"negative booster", {1, -2, 3}, "12", none},
      {"stage past the last", {1, 2, 3}, "12", [](GameData& d) { d.CurrentStage = 301; }},
      {"stage at INT_MAX", {1, 2, 3}, "12", [](GameData& d) { d.CurrentStage = INT_MAX; }},
      {"negative stage", {1, 2, 3}, "12", [](GameData& d) { d.CurrentStage = -1; }},
      {"negative gold", {1, 2, 3}, "12", [](GameData& d) { d.MyGold = -5; }},
      {"negative bank", {1, 2, 3}, "12", [](GameData& d) { d.MyBank = -1; }},
  };
  for (const auto& c : cases) {
    GameData cloud;
    cloud.MyItemCnt = c.items;
    cloud.BestStartData = c.stars;
    cloud.MyGold = 99;
    c.spoil(cloud);
    // The capture belongs to the fixture and lasts for all rows, so it is emptied before each one.
    log_.lines.clear();
    const int writes = store_->writes, flushes = store_->flushes;
    EXPECT_FALSE(cloud.SaveData_PlayerPrefs(false)) << c.name;
    // The check has to finish before the first write: a copy refused halfway would leave new and
    // old progress mixed in the store.
    EXPECT_EQ(store_->writes, writes) << c.name;
    EXPECT_EQ(store_->flushes, flushes) << c.name;
    ASSERT_EQ(log_.lines.size(), 1u) << c.name;
    EXPECT_EQ(log_.lines[0].rfind("GameData: cloud copy refused, nothing written: ", 0), 0u) << log_.lines[0];
    EXPECT_EQ(log_.lines[0].find(*c.stars), std::string::npos) << "the log line carries no saved value";
  }
  // The last stage itself is a stage the game has.
  GameData last;
  // Accepted limits: no boosters left, and a star text that was never set.
  last.MyItemCnt = {0, 0, 0};
  last.CurrentStage = 300;
  EXPECT_TRUE(last.SaveData_PlayerPrefs(false));
  // A cover array of another length never becomes a GameData.
  std::string error;
  // The array has a fixed length of three, so the parser refuses two entries and names the member.
  EXPECT_FALSE(host::JsonForm::Parse<GameData>("{\"CashItemCover\":[true,false]}", &error));
  EXPECT_NE(error.find("CashItemCover"), std::string::npos);
}

TEST_F(GameDataTest, JsonFormCarriesEveryPublicFieldInOrder) {
  GameData data;
  // JSON object keys are strings, so stage 12 is written as "12" and has to become an int again
  // when parsed.
  data.BestStars = {{12, 3}};
  data.MyItemCnt = {1, 2, 3};
  const std::string text = *host::JsonForm::Write(data);
  // The start and the end are compared as exact text, including tabs and line breaks, so a change
  // of layout fails here as well.
  EXPECT_EQ(text.rfind("{\n\t\"BestStars\":{\n\t\t\"12\":3\n\t},\n\t\"BestStartData\":null,\n\t\"MyGold\":0,", 0), 0u);
  EXPECT_NE(text.find("\t\"stageClearFirebaseValue\":50,\n\t\"RewardAdViewCount\":0\n}"), std::string::npos);
  EXPECT_EQ(text.find("sd_key"), std::string::npos);
  // The cloud payload's members, by name and in declaration order.
  std::vector<std::string> members;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // One tab and a quote mark a member of the outer object; nested entries such as "12" have two
    // tabs and are passed over. The name runs from position 2 to the next quote: for MyGold that
    // quote is at 8, so 8 - 2 = 6 characters are taken.
    if (line.rfind("\t\"", 0) == 0) members.push_back(line.substr(2, line.find('"', 2) - 2));
  }
  // A member added, renamed or moved in GameData has to be changed in this list too.
  EXPECT_EQ(members, (std::vector<std::string>{"BestStars",
                                               "BestStartData",
                                               "MyGold",
                                               "MyStar",
                                               "MyBank",
                                               "MyCollectStar",
                                               "MyCollectStarIndex",
                                               "GamePlayFirst",
                                               "MyItemCnt",
                                               "LoginChk",
                                               "AdsFreeChk",
                                               "RateRecodeChk",
                                               "sharechk",
                                               "adFreeCoolTime",
                                               "NowClearStageIndex",
                                               "NowMyStarIndex",
                                               "NowComboIndex",
                                               "NowClearPointIndex",
                                               "MyBestScore",
                                               "Bg_Snd",
                                               "Effect_Snd",
                                               "Notification",
                                               "CurrentStage",
                                               "FreeRewardnowindex",
                                               "PackageOpenStage",
                                               "ShopCloseAD",
                                               "BankOpen",
                                               "is500EventStage",
                                               "CashItemCover",
                                               "continuityCounts",
                                               "stageClearFirebaseValue",
                                               "RewardAdViewCount"}));
  const auto back = host::JsonForm::Parse<GameData>(text);
  ASSERT_TRUE(back);
  // Writing the parsed object again must give the same text, which compares all written members at
  // once.
  EXPECT_EQ(host::JsonForm::Write(*back), text);
}

}  // namespace

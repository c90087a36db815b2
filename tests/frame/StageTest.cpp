/*
 * Checks how a stage for a board of 81 cells is written as JSON and read back, and which records
 * the reader refuses. FullStage builds a record with nothing left at its default, which the
 * round-trip test uses to catch members that are lost. A golden file fixes the writer's exact
 * text, while partial and null input show which defaults survive. A table then pairs each bad text
 * with the whole error message expected, and the last test covers how gravity directions are
 * added.
 */
#include "frame/Stage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "frame/ConveyerBeltInfo.h"
#include "frame/DataManager.h"

namespace {

// A stage in which every member differs from its default.
Stage FullStage() {
  Stage s;
  // One entry per cell: a stage that uses gravity is refused with fewer than 81.
  s.DropDirs.assign(81, {DROP_DIR::L, DROP_DIR::List, DROP_DIR::R});
  s.isUseGravity = true;
  for (int i = 0; i < 81; ++i) {
    // The third number is the cell's index and items and colours alternate, so cells that end up
    // in the wrong order change the text.
    s.panels[i].listinfo = {PanelData{PanelType::Default_Full, -1, 0, std::nullopt},
                            PanelData{PanelType::Creator_Sprial, 2, i, std::nullopt}};
    s.items[i] = i % 2 ? ItemType::Misson_Food2 : ItemType::None;
    s.colors[i] = i % 2 ? ColorType::Rnd : ColorType::ORANGE;
  }
  // A conveyor belt panel is refused without its chain record, which is stored as JSON text inside
  // the panel's JSON. The index 39 in it has to be a cell on the board.
  s.panels[40].listinfo.push_back(
      PanelData{PanelType::ConveyerBelt, 0, 0,
                host::JsonForm::Write(
                    ConveyerBeltInfo{ConveyerBeltType::Mid, ConveyerBeltDir::Top, ConveyerBeltDir::Bottom, 39})});
  // The first and last cell, the two ends of the accepted range.
  s.focus = {0, 80};
  for (auto* line : {&s.defaultSpawnLine, &s.foodSpawnLine, &s.SpiralSpawnLine, &s.DonutSpawnLine, &s.TimeBombSpawnLine,
                     &s.MysterySpawnLine, &s.ChameleonSpawnLine, &s.KeySpawnLine}) {
    line->fill(true);
  }
  // The row lines default to true, so here false is the value that differs.
  for (auto* line : {&s.defaultSpawnLineY, &s.foodSpawnLineY, &s.SpiralSpawnLineY, &s.DonutSpawnLineY,
                     &s.TimeBombSpawnLineY, &s.MysterySpawnLineY, &s.ChameleonSpawnLineY, &s.KeySpawnLineY}) {
    line->fill(false);
  }
  s.appearColor = {true, false, true, false, true, true};
  // All three scores are above 4294967295, so a 32-bit step anywhere on the way would change them.
  s.scoreStar1 = 5000000000LL;
  s.scoreStar2 = 6000000000LL;
  s.scoreStar3 = 9000000000LL;
  s.limit_Move = 25;
  s.missionType = MissionType::Stele;
  for (auto* flag : {&s.isOrderNMission, &s.isOrderSMission, &s.isWaferMission, &s.isFoodMission, &s.isBearMission,
                     &s.isIceCreamMission, &s.isJamMission}) {
    *flag = true;
  }
  // The second goal is left at its defaults to show that such an entry is still written and keeps
  // its place.
  s.missionInfo = {MissionInfo{MissionType::Food, MissionKind::Stele, 4}, MissionInfo{}};
  // Each counter gets its own number, 100 for food_MaxExist, 101 for food_Interval and so on, so a
  // value read into the wrong member shows up.
  int n = 100;
  for (int* v : {&s.food_MaxExist,       &s.food_Interval,      &s.food_SpawnCnt,
                 &s.Spiral_MinExist,     &s.Spiral_MaxExist,    &s.Spiral_Interval,
                 &s.Spiral_SpawnCnt,     &s.Donut_MinExist,     &s.Donut_MaxExist,
                 &s.Donut_Interval,      &s.Donut_SpawnCnt,     &s.TimeBomb_MinExist,
                 &s.TimeBomb_MaxExist,   &s.TimeBomb_Interval,  &s.TimeBomb_SpawnCnt,
                 &s.TimeBomb_FirstCount, &s.Bear_MaxExist,      &s.Bear_Interval,
                 &s.Bear_SpawnCount,     &s.IceCream_Interval,  &s.IceCreamCreator_Interval,
                 &s.Mystery_MinExist,    &s.Mystery_MaxExist,   &s.Mystery_Interval,
                 &s.Mystery_SpawnCnt,    &s.Chameleon_MinExist, &s.Chameleon_MaxExist,
                 &s.Chameleon_Interval,  &s.Chameleon_SpawnCnt, &s.Key_MinExist,
                 &s.Key_MaxExist,        &s.Key_Interval,       &s.Key_SpawnCnt}) {
    *v = n++;
  }
  s.Mystery_SettingType = MysterySettingType::Mystery_Empty;
  s.S_Tree_SettingType = S_TreeSettingType::Last_Test;
  s.JewelTreeItem = {ItemType::Bomb, ItemType::Key, ItemType::Normal, ItemType::Rainbow};
  s.JewelTreeItemColor = {ColorType::RED, ColorType::None, ColorType::BLUE, ColorType::PURPLE};
  return s;
}

// Binary mode keeps line ends and the leading byte-order mark as they are. A file that cannot be
// opened gives an empty text, which then fails the comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a JSON array that repeats one value for all 81 cells. The value must already be JSON, so
// a text brings its own quotes, as in Cells("\"Bomb\"").
std::string Cells(const std::string& value) {
  std::string out = "[";
  for (int i = 0; i < 81; ++i) out += (i ? "," : "") + value;
  return out + "]";
}

TEST(StageTest, FullStageRoundTripsEveryMember) {
  const Stage full = FullStage();
  const std::string text = *DataManager::Serialize(full);
  std::string error;
  const auto back = DataManager::Deserialize<Stage>(text, &error);
  ASSERT_TRUE(back) << error;
  // Compares the texts, so any member that the writer covers is checked without a comparison
  // operator on Stage.
  EXPECT_EQ(*DataManager::Serialize(*back), text);

  // Every member of the full stage differs from the default, so none can be lost on the way.
  const auto written = nlohmann::json::parse(text);
  const auto defaults = nlohmann::json::parse(*DataManager::Serialize(Stage{}));
  // The expected size is the number of entries in JsonFields, so a field that is not written, or
  // two that share a name, fails here.
  ASSERT_EQ(written.size(), std::tuple_size_v<decltype(Stage::JsonFields())>);
  // A field added to JsonFields but not set in FullStage fails here by name, as the round trip
  // would otherwise say nothing about it.
  for (const auto& [name, value] : written.items()) EXPECT_NE(value, defaults[name]) << name;
}

TEST(StageTest, WriterMatchesTheGoldenFile) {
  Stage s;
  s.panels[0].listinfo = {PanelData{PanelType::Default_Full, -1, 0, std::nullopt}};
  s.panels[1].listinfo = {PanelData{PanelType::Creator_Sprial, 1, 0, std::nullopt},
                          PanelData{PanelType::ConveyerBelt, 0, 0, std::string("{\"Type\":\"Start\"}")}};
  s.items[2] = ItemType::Misson_Food2;
  s.colors[3] = ColorType::Rnd;
  s.focus = {4};
  s.scoreStar3 = 12345678901LL;
  s.missionInfo = {MissionInfo{MissionType::OrderN, MissionKind::Red, 20}};
  // The three leading bytes are the UTF-8 byte-order mark. The file starts with it but Serialize
  // does not produce it, so it is added for the comparison.
  EXPECT_EQ("\xEF\xBB\xBF" + *DataManager::Serialize(s),
            ReadFile(BRILLORA_SOURCE_DIR "/tests/frame/data/stage_golden.txt"));
}

TEST(StageTest, PartialFileKeepsEveryDefault) {
  // One colour is switched on because a list that names none is refused.
  const std::string text = "{\"panels\":" + Cells("{\"listinfo\":[]}") + ",\"items\":" + Cells("\"Bomb\"") +
                           ",\"colors\":" + Cells("\"RED\"") +
                           ",\"limit_Move\":30,\"appearColor\":[true,false,false,false,false,false]}";
  std::string error;
  const auto s = DataManager::Deserialize<Stage>(text, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->items[80], ItemType::Bomb);
  EXPECT_EQ(s->colors[0], ColorType::RED);
  EXPECT_EQ(s->limit_Move, 30);
  // These defaults are not zero, so a reader that cleared absent members would be caught.
  EXPECT_EQ(s->TimeBomb_FirstCount, 15);
  EXPECT_EQ(s->Bear_SpawnCount, 1);
  EXPECT_EQ(s->IceCream_Interval, 1);
  EXPECT_EQ(s->IceCreamCreator_Interval, 1);
  for (const auto& line : {s->defaultSpawnLineY, s->foodSpawnLineY, s->SpiralSpawnLineY, s->DonutSpawnLineY,
                           s->TimeBombSpawnLineY, s->MysterySpawnLineY, s->ChameleonSpawnLineY, s->KeySpawnLineY}) {
    EXPECT_EQ(line, (std::array<bool, 9>{true, true, true, true, true, true, true, true, true}));
  }
  EXPECT_EQ(s->JewelTreeItem,
            (std::array<ItemType, 4>{ItemType::Line_X, ItemType::Line_X, ItemType::Line_X, ItemType::Line_X}));
  EXPECT_EQ(s->JewelTreeItemColor,
            (std::array<ColorType, 4>{ColorType::Rnd, ColorType::Rnd, ColorType::Rnd, ColorType::Rnd}));
  EXPECT_EQ(s->Mystery_SettingType, MysterySettingType::Mystery_Basic);
  EXPECT_TRUE(s->DropDirs.empty());
  EXPECT_FALSE(s->isUseGravity);
}

TEST(StageTest, NullRowSpawnLinesKeepTheirDefaults) {
  // Null counts as absent for these row lines, whereas a null for panels is an error.
  const auto s = DataManager::Deserialize<Stage>(
      "{\"foodSpawnLineY\":null,\"KeySpawnLineY\":null,\"appearColor\":[true,false,false,false,false,false]}");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->foodSpawnLineY[0] && s->KeySpawnLineY[8]);
}

// The goals keep every entry of the file; the game plays with the first four.
TEST(StageTest, MoreThanFourGoalsAreRead) {
  std::string error;
  const auto s = DataManager::Deserialize<Stage>(
      "{\"missionInfo\":[{},{},{},{},{\"count\":5}],\"appearColor\":[true,false,false,false,false,false]}", &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->missionInfo.size(), 5u);
  // The fifth goal carries the only count given, so reading it at index 4 shows that neither the
  // number nor the order of the entries changed.
  EXPECT_EQ(s->missionInfo[4].count, 5);
}

TEST(StageTest, RefusesRecordsTheBoardCannotUse) {
  // The open start of a conveyor belt panel; each case appends its own addData value and the
  // closing brace.
  const std::string panels = "{\"paneltype\":\"ConveyerBelt\",\"addData\":";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\"items\":[\"Normal\"]}", "items: expected 81 entries, got 1"},
      {"{\"panels\":null}", "panels: expected an array, got null"},
      {"{\"panels\":" + Cells("{\"listinfo\":{}}") + "}", "panels[0].listinfo: expected an array, got an object"},
      {"{\"defaultSpawnLine\":[true]}", "defaultSpawnLine: expected 9 entries, got 1"},
      {"{\"appearColor\":[true,true,true,true,true]}", "appearColor: expected 6 entries, got 5"},
      {"{\"JewelTreeItem\":[\"Bomb\"]}", "JewelTreeItem: expected 4 entries, got 1"},
      {"{\"colors\":" + Cells("\"Red\"") + "}", "colors[0]: unknown ColorType name \"Red\""},
      {"{\"limit_Move\":\"30\"}", "limit_Move: expected an integer, got a text"},
      {"{\"isUseGravity\":true}", "DropDirs: expected at least 81 entries, got 0"},
      {"{\"DropDirs\":[[\"U\"]]}", "DropDirs: expected at least 81 entries, got 1"},
      {"{\"focus\":[81]}", "focus[0]: cell 81 is off the board"},
      {"{\"panels\":" + Cells("{\"listinfo\":[" + panels + "null}]}") + "}",
       "panels[0].listinfo[0].addData: a conveyor belt needs its chain record"},
      {"{\"panels\":" + Cells("{\"listinfo\":[" + panels + "\"{\\\"Dir_In\\\":\\\"Up\\\"}\"}]}") + "}",
       "panels[0].listinfo[0].addData: Dir_In: unknown ConveyerBeltDir name \"Up\""},
      {"{\"panels\":" + Cells("{\"listinfo\":[" + panels + "\"{\\\"WaropIndex\\\":-1}\"}]}") + "}",
       "panels[0].listinfo[0].addData: WaropIndex -1 is off the board"},
      {"{\"panels\":" + Cells("{\"listinfo\":[{\"paneltype\":\"Stele\",\"value\":99}]}") + "}",
       "panels[0].listinfo[0].value: stele anchor 99 is off the board"},
      {"{\"appearColor\":[false,false,false,false,false,false]}", "appearColor: names no colour"},
      // Counts, intervals and scores.
      {"{\"limit_Move\":-2147483648}", "limit_Move: -2147483648 is below zero"},
      {"{\"scoreStar2\":-1}", "scoreStar2: -1 is below zero"},
      {"{\"Key_SpawnCnt\":-3}", "Key_SpawnCnt: -3 is below zero"},
      {"{\"IceCream_Interval\":-1}", "IceCream_Interval: -1 is below zero"},
      {"{\"missionInfo\":[{\"count\":2},{\"count\":-2}]}", "missionInfo[1].count: -2 is below zero"},
  };
  // The whole message is compared, which fixes the path to the member, the wording and which fault
  // is reported. Where Cells repeats a bad entry 81 times, the message names cell 0, the first one
  // met.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DataManager::Deserialize<Stage>(c.text, &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(StageTest, CreateGravityAppendsWithoutClearing) {
  Stage fresh;
  // A new stage has no directions, so the call gives it one upward entry for each of the 81 cells.
  fresh.CreateGravity();
  ASSERT_EQ(fresh.DropDirs.size(), 81u);
  EXPECT_EQ(fresh.DropDirs[80], std::vector<DROP_DIR>{DROP_DIR::U});

  Stage own;
  own.DropDirs.assign(81, {DROP_DIR::L, DROP_DIR::R});
  own.CreateGravity();
  // The 81 entries already there stay in front and 81 are added, 162 in all. Index 80 is the last
  // of the stage's own and 81 the first added, so a lookup by cell number still finds the stage's
  // own directions.
  ASSERT_EQ(own.DropDirs.size(), 162u);
  EXPECT_EQ(own.DropDirs[80], (std::vector<DROP_DIR>{DROP_DIR::L, DROP_DIR::R}));
  EXPECT_EQ(own.DropDirs[81], std::vector<DROP_DIR>{DROP_DIR::U});
}

}  // namespace

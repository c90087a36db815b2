#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frame/TableDataManager.h"
#include "host/core/Time.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIWrapContent.h"
#include "tests/ui/map/MapScene.h"
#include "ui/map/StageItemLien.h"
#include "ui/screens/UI_WorldMap.h"

namespace {

using brillora_test::MapScene;

// The gold-box stages of the packed table, with their gold.
std::vector<std::pair<int, int>> GoldBoxes() {
  std::vector<std::pair<int, int>> out;
  for (const GoldBoxStage& row : TableDataManager::Instance()->m_GoldBoxStage) out.emplace_back(row.stage, row.gold);
  return out;
}

TEST(StageItemManagerTest, InitBuildsTheRecordsAndPlacesTheMarkerOnTheNextStage) {
  const struct {
    int cleared;
    const char* label;
    int marker;  // the button the marker stands on
  } cases[] = {{0, "Level 1", 1}, {5, "Level 6", 6}, {300, "Level 300", 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE("cleared " + std::to_string(c.cleared));
    MapScene scene(c.cleared, 3);
    StageItemManager& map = *scene.map;
    ASSERT_EQ(map.m_StageDatas.size(), 300u);
    EXPECT_EQ(map.TotalnowStage, c.cleared);
    EXPECT_EQ(map.m_stageText->text(), c.label);
    for (const StageData& d : map.m_StageDatas) {
      EXPECT_EQ(d.StageOpne, d.StageNum <= c.cleared + 1) << d.StageNum;
      EXPECT_EQ(d.StarCount, d.StageNum <= c.cleared ? 3 : 0) << d.StageNum;
    }
    const std::vector<std::pair<int, int>> boxes = GoldBoxes();
    ASSERT_FALSE(boxes.empty());
    for (const auto& [stage, gold] : boxes) {
      const StageData& d = map.m_StageDatas[static_cast<std::size_t>(stage - 1)];
      EXPECT_TRUE(d.isGoldBox);
      EXPECT_EQ(d.Gold, gold);
      EXPECT_EQ(d.isGoldBoxOpen, stage <= c.cleared) << "box of stage " << stage;
    }
    EXPECT_FALSE(map.m_StageDatas[0].isGoldBox && boxes.front().first != 1);
    ASSERT_TRUE(scene.map->m_MyCharacter->activeInHierarchy());
    StageItem* at = map.FindStageToStageIndex(c.marker);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(map.m_MyCharacter->transform().parent(), &at->transform());
    // The shown buttons: covered exactly when closed, their stars as saved.
    int shown = 0;
    for (const auto& row : map.m_NewStageItemLiens)
      for (const auto& item : row->Items)
        if (item->gameObject()->activeInHierarchy()) {
          ++shown;
          EXPECT_EQ(item->m_Cover->activeSelf(), !item->record()->StageOpne) << item->record()->StageNum;
          EXPECT_EQ(item->m_Stars[2]->activeSelf(), item->record()->StarCount == 3);
        }
    EXPECT_GE(shown, 12) << "a few rows of buttons are in the list";
  }
}

TEST(StageItemManagerTest, PostionToIndexRoundsHalvesToEvenAndDropsTheSign) {
  MapScene scene(0);
  const float size = WorldMapBuilder::kItemSize;
  const struct {
    float rows;
    int index;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-1.5f, 2}, {0.49f, 0}, {-0.5f, 0}, {-74.f, 74}};
  for (const auto& c : cases) EXPECT_EQ(scene.map->PostionToIndex(c.rows * size), c.index) << c.rows;
}

// The newest stage is the first gold-box stage; it has just been cleared with 3 stars.
struct Cleared {
  explicit Cleared(bool instant) {
    // The gold-box stages come with the packed tables, which start-up loads.
    int first = 0;
    {
      MapScene probe(0);
      const std::vector<std::pair<int, int>> boxes = GoldBoxes();
      if (!boxes.empty()) first = boxes.front().first;
    }
    EXPECT_GT(first, 1);
    scene.emplace(std::max(0, first - 1));
    StageItemManager& map = *scene->map;
    stage = map.TotalnowStage + 1;
    gold = map.m_StageDatas[static_cast<std::size_t>(stage - 1)].Gold;
    goldBefore = scene->game->m_GameData.MyGold;
    map.nowplaystage = stage - 1;
    map.IsNewStageClear = true;
    scene->game->m_GameData.SetBestStarCount(stage, 3);
    StageItem::isNextPlayButtonClick = instant;
    UI_WorldMap::isNextLevel = instant;
  }
  std::optional<MapScene> scene;
  int stage = 0, gold = 0, goldBefore = 0;
};

TEST(StageItemManagerTest, TheTimedRevealPopsAStarEachSlotThenPaysTheGiftOnceAndWalks) {
  Cleared c(false);
  StageItemManager& map = *c.scene->map;
  StageItem* button = map.FindStageToStageIndex(c.stage);
  ASSERT_NE(button, nullptr);
  ASSERT_GT(c.gold, 0);
  map.StageSartSetting(3);
  EXPECT_FALSE(c.scene->game->IsTouch()) << "input is off during the reveal";
  EXPECT_EQ(map.rewardstar, 0);
  // Slot by slot, 0.3 s apart, each with its sound.
  for (int slot = 0; slot < 3; ++slot) {
    // The rows filled again meanwhile (the list laid out as the map shows) keep the pace.
    map.m_WrapContent->Refresh();
    EXPECT_TRUE(button->m_Stars[static_cast<std::size_t>(slot)]->activeSelf()) << slot;
    if (slot < 2) {
      EXPECT_FALSE(button->m_Stars[static_cast<std::size_t>(slot + 1)]->activeSelf()) << slot;
    }
    EXPECT_EQ(c.scene->Plays("star_c"), slot + 1);
    c.scene->driver.Advance(StageItem::kStarSeconds);
  }
  EXPECT_EQ(c.scene->game->m_GameData.MyGold, c.goldBefore) << "the gift waits 0.5 s";
  EXPECT_FALSE(c.scene->game->IsTouch());
  c.scene->driver.Advance(StageItem::kGiftSeconds);
  // No gift window is built yet: the gold is paid as the instant reveal pays it.
  EXPECT_EQ(c.scene->game->m_GameData.MyGold, c.goldBefore + c.gold);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), c.goldBefore + c.gold);
  EXPECT_TRUE(c.scene->game->IsTouch()) << "input is on again";
  EXPECT_EQ(map.TotalnowStage, c.stage) << "the marker walked on";
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage"), c.stage);
  EXPECT_EQ(c.scene->Plays("5m"), 1);
  EXPECT_TRUE(map.m_StageDatas[static_cast<std::size_t>(c.stage)].StageOpne) << "the next stage opened";
  c.scene->driver.Step(10);
  StageItem* next = map.FindStageToStageIndex(c.stage + 1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(map.m_MyCharacter->transform().parent(), &next->transform());

  // A replay with more stars pays nothing more.
  map.nowplaystage = c.stage - 1;
  button->record()->StarCount = 1;
  map.StageSartSetting(3);
  c.scene->driver.Advance(2);
  EXPECT_EQ(c.scene->game->m_GameData.MyGold, c.goldBefore + c.gold);
  EXPECT_EQ(map.TotalnowStage, c.stage) << "a replay does not walk";
}

TEST(StageItemManagerTest, TheInstantRevealPaysTheGoldAtOnceAndWalks) {
  Cleared c(true);
  StageItemManager& map = *c.scene->map;
  map.StageSartSetting(3);
  EXPECT_EQ(c.scene->game->m_GameData.MyGold, c.goldBefore + c.gold);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), c.goldBefore + c.gold);
  EXPECT_EQ(map.TotalnowStage, c.stage);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage"), c.stage);
  EXPECT_FALSE(StageItem::isNextPlayButtonClick);
  EXPECT_FALSE(UI_WorldMap::isNextLevel);
  EXPECT_TRUE(c.scene->game->IsTouch());
  EXPECT_EQ(c.scene->Plays("star_c"), 0);
}

TEST(StageItemManagerTest, ClearingTheLastStageRevealsButDoesNotWalk) {
  MapScene scene(299);
  StageItemManager& map = *scene.map;
  map.nowplaystage = 299;
  map.IsNewStageClear = true;
  scene.game->m_GameData.SetBestStarCount(300, 2);
  StageItem::isNextPlayButtonClick = true;
  map.StageSartSetting(2);
  EXPECT_EQ(map.FindStageToStageIndex(300)->record()->StarCount, 2);
  EXPECT_EQ(map.TotalnowStage, 299);
  EXPECT_EQ(scene.Plays("5m"), 0);
  EXPECT_EQ(map.m_stageText->text(), "Level 300");
}

// A stage button starts its stage only while input is on and only when no cover lies over it.
TEST(StageItemManagerTest, CoveredOrGatedButtonsStartNothing) {
  MapScene scene(5);
  StageItemManager& map = *scene.map;
  StageItem* open = map.FindStageToStageIndex(3);
  StageItem* closed = map.FindStageToStageIndex(8);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(closed, nullptr);
  ASSERT_TRUE(closed->m_Cover->activeSelf());

  scene.game->SetIsTouch(false);
  scene.driver.Click(open->gameObject());
  scene.driver.Step(3);
  EXPECT_TRUE(scene.started.empty()) << "input off";
  scene.game->SetIsTouch(true);
  scene.driver.Click(closed->gameObject());
  scene.driver.Step(3);
  EXPECT_TRUE(scene.started.empty()) << "the cover took the press";
  scene.driver.Click(open->gameObject());
  scene.driver.Step(3);
  EXPECT_EQ(scene.started, std::vector<int>{3});
  EXPECT_EQ(map.nowplaystage, 2);
  EXPECT_EQ(scene.Plays("play_click"), 1);
  // The play button starts the next stage to play.
  scene.driver.Click(scene.mapRoot->transform().Find("PlayButton")->gameObject());
  scene.driver.Step(3);
  EXPECT_EQ(scene.started, (std::vector<int>{3, 6}));
}

}  // namespace

namespace {

// A damaged store's count outside the map is read as the nearest end, with one line; the store
// keeps what it holds.
TEST(StageItemManagerTest, AStoredCountOutsideTheMapReadsAsItsNearestEnd) {
  const struct {
    int stored, shown;
    const char* label;
  } cases[] = {{-5, 0, "Level 1"}, {99999, 300, "Level 300"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    brillora_test::MapScene scene(c.stored, 0);
    EXPECT_EQ(scene.map->TotalnowStage, c.shown);
    EXPECT_EQ(scene.map->CurrentStage, c.shown);
    EXPECT_EQ(scene.map->m_stageText->text(), c.label);
    EXPECT_TRUE(scene.driver.HasLog("saved progress: " + std::to_string(c.stored) + " cleared stages is outside"));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage"), c.stored);
    EXPECT_NE(scene.map->FindStageToStageIndex(std::min(c.shown + 1, 300)), nullptr);
  }
}

}  // namespace

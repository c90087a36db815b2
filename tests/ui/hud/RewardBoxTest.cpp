// The in-stage reward box on a clocked timeline: which stages roll one, when counted time stands
// still, the three legs of its flight, the weighted draw, and what each tap pays.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/flow/MissionManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/sdl/SpriteArt.h"
#include "host/clients/AdClient.h"
#include "host/clients/ClientSwitches.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "tests/ui/windows/WindowScene.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/hud/RewardBox.h"
#include "ui/windows/OneButtonWindow.h"

namespace {

FreeBox Row(int type, std::string kind, int reward, int rate1 = 1) {
  FreeBox row;
  row.type = type;
  row.kind = std::move(kind);
  row.reward = reward;
  row.rate1 = rate1;
  return row;
}

struct BoxScene : brillora_test::WindowScene {
  BoxScene() {
    WindowTemplates::Register();
    TableDataManager::Instance()->Load_LocalizingTable();
    TableDataManager::Instance()->Load_FreeBoxReward();
    InState(GAMESTATE::ThreeMatch);
    ads = host::GameObject::Create("ads")->AddComponent<AdManager>();
    match->m_StepType = StepType::Wait;
    match->m_MatchState = MatchState::Playing;
    match->m_CSD.limit_Move = 10;
    mission = host::GameObject::Create("mission")->AddComponent<MissionManager>();
    mission->m_stage = &match->m_CSD;
    box = RewardBox::Build(ui.rootObject);
    box->Percentage = 100;
    Roll(23);
  }
  void Roll(int stage) {
    match->m_StageIndex = stage;
    MatchHooks::RewardBoxReStart();
  }
  bool Shown() const { return box->m_RewardBoxObj->activeSelf(); }
  int Validates() const {
    int n = 0;
    for (const host::AnalyticsEvent& e : ui.driver.analyticsEvents())
      for (const auto& [key, value] : e.parameters) n += key == "RewardBox_Validate";
    return n;
  }
  host::Vector3 Carrier() const { return box->m_ShaftObj->transform().localPosition(); }

  AdManager* ads = nullptr;
  MissionManager* mission = nullptr;
  RewardBox* box = nullptr;
};

TEST(RewardBoxTest, FromStage23AStageRollsABoxAndCountedTimeWaitsForARestingBoard) {
  BoxScene s;
  const struct {
    int stage, percentage;
    bool box;
  } rolls[] = {{22, 100, false}, {23, 100, true}, {23, 0, false}, {40, 100, true}};
  for (const auto& r : rolls) {
    s.box->Percentage = r.percentage;
    s.Roll(r.stage);
    EXPECT_EQ(s.box->Count < s.box->MaxCount, r.box) << "stage " << r.stage << " at " << r.percentage;
    EXPECT_GE(s.box->m_StartDelayTiem, 30);
    EXPECT_LT(s.box->m_StartDelayTiem, 120);
  }

  // Counted time stands still in a tutorial, in cheat mode, after the clear and in flight.
  struct Freeze {
    const char* name;
    std::function<void(BoxScene&, bool)> set;
  };
  const Freeze freezes[] = {
      {"tutorial", [](BoxScene&, bool on) { MatchHooks::IsTutorial = on ? [] { return true; } : std::function<bool()>{}; }},
      {"cheat mode", [](BoxScene& b, bool on) { b.game->isCheatMode = on; }},
      {"cleared", [](BoxScene& b, bool on) { b.match->m_MatchState = on ? MatchState::GameClear : MatchState::Playing; }},
      {"in flight", [](BoxScene& b, bool on) { b.box->isPaly = on; }},
  };
  s.box->Percentage = 100;
  for (const Freeze& f : freezes) {
    s.Roll(23);
    s.box->m_StartDelayTiem = 1;
    f.set(s, true);
    s.ui.driver.Advance(2);
    EXPECT_EQ(s.box->m_Time, 0) << f.name;
    EXPECT_EQ(s.box->Count, 0) << f.name;
    f.set(s, false);
  }

  // Past the delay the box waits for the turn step Wait and the state Playing.
  s.Roll(23);
  s.box->m_StartDelayTiem = 1;
  s.match->m_StepType = StepType::Matching;
  s.ui.driver.Advance(1.5f);
  s.match->m_StepType = StepType::Wait;
  s.match->m_MatchState = MatchState::BonusTime;
  s.ui.driver.Step(3);
  EXPECT_GT(s.box->m_Time, 1);
  EXPECT_FALSE(s.Shown());
  s.match->m_MatchState = MatchState::Playing;
  s.ui.driver.Step();
  EXPECT_TRUE(s.Shown());
  EXPECT_TRUE(s.box->isPaly);
  EXPECT_EQ(s.box->Count, 1);
  EXPECT_EQ(s.box->m_Time, 0);
  EXPECT_EQ(s.box->m_StartDelayTiem, 1 + s.box->m_ExtensionDelayTiem);
}

TEST(RewardBoxTest, TheFlightCrossesInThreeLegsAndEachAppearanceIsLogged) {
  BoxScene s;
  for (int appearance = 1; appearance <= 2; ++appearance) {
    s.box->PlayRewardBox();
    EXPECT_EQ(s.Validates(), appearance);
    const host::Vector3 start = s.Carrier();
    EXPECT_FLOAT_EQ(start.x, RewardBox::kEdgeX);
    EXPECT_LE(std::abs(start.y), 100);
    const float leg = static_cast<float>(s.box->VisibleTime);
    s.ui.driver.Advance(leg);
    const host::Vector3 mid = s.Carrier();
    s.ui.driver.Advance(leg * 0.9f);
    const host::Vector3 rest = s.Carrier();
    EXPECT_TRUE(s.Shown());
    s.ui.driver.Advance(leg * 1.2f);
    const host::Vector3 end = s.Carrier();
    EXPECT_FLOAT_EQ(end.x, -RewardBox::kEdgeX);
    EXPECT_NEAR(mid.x, 0, 1e-3f);
    EXPECT_NEAR(mid.y, (start.y + end.y) / 2, 1e-3f);
    EXPECT_EQ(rest, mid) << "it rests until twice the leg";
    EXPECT_FALSE(s.Shown());
    EXPECT_FALSE(s.box->isPaly);
  }
}

TEST(RewardBoxTest, TheDrawFillsRunningSumsAndFallsOnTheFirstRowPastTheNumber) {
  BoxScene s;
  std::vector<FreeBox>& rows = TableDataManager::Instance()->m_FreeBoxlist;
  rows = {Row(0, "gold_02", 1, 2), Row(0, "gold_02", 2, 0), Row(0, "gold_02", 3, 3)};
  rows[0].rate2 = 4;
  rows[2].rate2 = 1;
  bool sawEdgeBelow = false, sawEdgeAt = false;
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    s.ui.driver.SeedRandom(seed);
    const int a = host::Random::Range(0, 5);
    s.ui.driver.SeedRandom(seed);
    ASSERT_TRUE(s.box->DrawReward());
    EXPECT_EQ(s.box->m_CurrentReward.reward, a < 2 ? 1 : 3) << "a = " << a;
    sawEdgeBelow |= a == 1;
    sawEdgeAt |= a == 2;
  }
  EXPECT_TRUE(sawEdgeBelow && sawEdgeAt);
  EXPECT_EQ(rows[0].accumulateRate1, 2);
  EXPECT_EQ(rows[1].accumulateRate1, 2);
  EXPECT_EQ(rows[2].accumulateRate1, 5);
  EXPECT_EQ(rows[2].accumulateRate2, 5);

  rows = {Row(0, "gold_02", 1, 0), Row(2, "item_moves", 7, 0)};
  ASSERT_TRUE(s.box->DrawReward());
  EXPECT_EQ(s.box->m_CurrentReward.reward, 7) << "all weights 0: the last row";

  rows.clear();
  EXPECT_FALSE(s.box->DrawReward());
  s.box->PlayRewardBox();
  EXPECT_FALSE(s.Shown()) << "an empty table gives no box";
  EXPECT_EQ(s.Validates(), 0);
}

TEST(RewardBoxTest, ATapPaysPlainOrDoubledByAnAdAndNothingWithoutOne) {
  enum class Choice { Plain, Ad, NoAd, BonusTime };
  const struct {
    const char* name;
    FreeBox row;
    Choice choice;
    int gold, booster1, moves;
  } cases[] = {
      {"gold plain", Row(0, "gold_02", 50), Choice::Plain, 50, 0, 0},
      {"gold doubled", Row(0, "gold_02", 50), Choice::Ad, 100, 0, 0},
      {"bomb plain", Row(1, "item_02", 1), Choice::Plain, 0, 1, 0},
      {"bomb doubled", Row(1, "item_02", 1), Choice::Ad, 0, 2, 0},
      {"moves plain", Row(2, "item_moves", 3), Choice::Plain, 0, 0, 3},
      {"moves doubled", Row(2, "item_moves", 3), Choice::Ad, 0, 0, 6},
      {"no ad ready", Row(0, "gold_02", 50), Choice::NoAd, 0, 0, 0},
      {"bonus time", Row(0, "gold_02", 50), Choice::BonusTime, 0, 0, 0},
      {"no booster 7", Row(1, "item_07", 1), Choice::Plain, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxScene s;
    TableDataManager::Instance()->m_FreeBoxlist = {c.row};
    UI_ThreeMatch::SetBoosterCount(1, 0);
    s.game->m_GameData.MyGold = 0;
    brillora_test::InstantAds(*s.ads, s.ui.driver, c.choice != Choice::NoAd);
    if (c.choice == Choice::BonusTime) s.match->m_MatchState = MatchState::BonusTime;
    s.box->PlayRewardBox();
    std::vector<std::string> warnings;
    const std::uint64_t token = host::Log::Subscribe([&](const host::LogMessage& m) {
      if (m.type == host::LogType::Warning) warnings.push_back(m.message);
    });
    s.box->OnRewardBoxClick();
    s.ui.driver.Step();
    EXPECT_EQ(s.Shown(), c.choice == Choice::BonusTime);
    EXPECT_EQ(s.manager->IsActive(WindowIds::notice_window), c.choice == Choice::NoAd);
    auto* offer = s.manager->GetWindow<TwoButtonWindow2>(WindowIds::two_button_window2);
    const bool offered = c.choice == Choice::Plain || c.choice == Choice::Ad;
    ASSERT_EQ(s.manager->IsActive(WindowIds::two_button_window2), offered);
    if (offered) {
      if (c.choice == Choice::Plain)
        offer->OnOKClickButton();
      else
        offer->OnCloseClickButton();
      brillora_test::AwaitAd(s.ui.driver, [&] { return s.manager->IsActive(WindowIds::one_button_window); }, 5);
      const bool pays = c.booster1 + c.gold + c.moves > 0;
      ASSERT_EQ(s.manager->IsActive(WindowIds::one_button_window), pays);
      if (pays) s.manager->GetWindow<OneButtonWindow>(WindowIds::one_button_window)->OnOKClickButton();
      s.ui.driver.Advance(2);
    }
    host::Log::Unsubscribe(token);
    EXPECT_EQ(s.game->m_GameData.MyGold, c.gold);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem1", 0), c.booster1);
    EXPECT_EQ(s.match->m_CSD.limit_Move, 10 + c.moves);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("RewardBox") != std::string::npos; }),
              c.row.kind == "item_07" ? 1 : 0);
  }
}

TEST(RewardBoxTest, AnAdThatPaidNothingDoesNotDoubleALaterStage) {
  BoxScene s;
  TableDataManager::Instance()->m_FreeBoxlist = {Row(0, "gold_02", 50)};
  s.game->m_GameData.MyGold = 0;
  brillora_test::InstantAds(*s.ads, s.ui.driver, true);
  s.box->PlayRewardBox();
  s.box->OnRewardBoxClick();
  host::ClientSwitches::Set("ad-no-reward");  // the ad closes without a reward
  s.manager->GetWindow<TwoButtonWindow2>(WindowIds::two_button_window2)->OnCloseClickButton();
  brillora_test::AwaitAd(s.ui.driver, [] { return false; }, 5);
  EXPECT_EQ(s.game->m_GameData.MyGold, 0);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::one_button_window));

  s.ui.driver.Advance(1);
  s.Roll(24);
  host::ClientSwitches::Set("ad-no-reward", false);
  brillora_test::InstantAds(*s.ads, s.ui.driver, true);
  s.box->PlayRewardBox();
  s.box->OnRewardBoxClick();
  s.ui.driver.Step();
  s.manager->GetWindow<TwoButtonWindow2>(WindowIds::two_button_window2)->OnOKClickButton();
  s.ui.driver.Step(5);
  EXPECT_EQ(s.game->m_GameData.MyGold, 50);
}

TEST(RewardBoxTest, EveryAuthoredPrizeHasItsOwnPictureAndBoostersNameABooster) {
  BoxScene s;
  std::vector<std::string> recipes;
  for (const host::sdl::SpriteRecipe& r : host::sdl::SpriteRecipes()) recipes.push_back(r.name);
  const std::vector<FreeBox>& rows = TableDataManager::Instance()->m_FreeBoxlist;
  ASSERT_FALSE(rows.empty());
  for (const FreeBox& row : rows) {
    SCOPED_TRACE(row.kind);
    const std::string picture = RewardBox::Picture(row);
    // A recipe of its own: neither the placeholder nor an alias of a piece ("item_01" is the red one).
    EXPECT_NE(std::find(recipes.begin(), recipes.end(), picture), recipes.end()) << picture;
    EXPECT_NE(picture, "placeholder");
    EXPECT_EQ(picture.rfind("piece_", 0), std::string::npos);
    if (row.type == 1) {
      EXPECT_GE(RewardBox::BoosterIndex(row.kind), 0);
    }
  }
  EXPECT_EQ(RewardBox::BoosterIndex("item_02"), 1);
  EXPECT_EQ(RewardBox::BoosterIndex("item_00"), -1);
  EXPECT_EQ(RewardBox::BoosterIndex("item_04"), -1);
  EXPECT_EQ(RewardBox::BoosterIndex("item"), -1);
}

}  // namespace

// The makers' panel: shown and paying only in cheat mode, the time-scale switch, stage texts, and
// the blast.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/cells/Board.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "host/view/Input.h"
#include "host/widgets/UIInput.h"
#include "tests/fixtures/BoardPicture.h"
#include "tests/host/widgets/UiScene.h"
#include "ui/cheat/Cheat.h"

namespace {

// A first row, the rest holes.
std::string FirstRow(const std::string& row) {
  std::string s = row;
  for (int i = 0; i < 72; ++i) s += " _";
  return s;
}

GameManager* MakeGame(bool cheat) {
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  GameManager* game = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
  game->SetEnabled(false);  // its start-up is not the panel's matter
  game->isCheatMode = cheat;
  return game;
}

Cheat* MakePanel(host::GameObject*& button) {
  button = host::GameObject::Create("CheatButton");
  auto* cheat = host::GameObject::Create("Cheat")->AddComponent<Cheat>();
  cheat->button = button;
  return cheat;
}

TEST(CheatTest, ShownAndPaidOnlyInCheatMode) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "cheat mode" : "normal");
    host::testing::Driver driver;
    GameManager* game = MakeGame(on);
    game->m_GameData.MyGold = 120;
    SecurityPlayerPrefs::SetInt("MyGold", 120);
    host::GameObject* button = nullptr;
    Cheat* cheat = MakePanel(button);
    driver.Step();
    EXPECT_EQ(cheat->gameObject()->activeSelf(), on);
    EXPECT_EQ(button->activeSelf(), on);
    EXPECT_EQ(game->m_GameData.MyGold, on ? 30000 : 120);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), on ? 30000 : 120);
    host::Object::DestroyImmediate(cheat->gameObject());
    host::Object::DestroyImmediate(button);
    host::Object::DestroyImmediate(game->gameObject());
  }
}

TEST(CheatTest, SpeedSwitchesBetweenOneAndFive) {
  Cheat cheat;
  for (auto [from, to] : {std::pair{1.f, 5.f}, {5.f, 1.f}, {0.5f, 1.f}}) {
    host::Time::SetTimeScale(from);
    cheat.SpeedUpDown();
    EXPECT_EQ(host::Time::timeScale(), to) << "from " << from;
  }
  host::Time::SetTimeScale(1);
}

TEST(CheatTest, StageTextsAreWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {{"12", 12},          {"-3", -3},       {"+7", 7},  {"0", 0},
                        {"", std::nullopt},  {"+", std::nullopt}, {"-", std::nullopt},
                        {"1.5", std::nullopt}, {" 4", std::nullopt}, {"4 ", std::nullopt},
                        {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"++1", std::nullopt},
                        {"abc", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Cheat::WholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(CheatTest, PlusCashItemLeavesTheStoreAlone) {
  host::testing::Driver driver;
  GameManager* game = MakeGame(true);
  game->m_GameData.MyItemCnt = {0, 1, 2};
  SecurityPlayerPrefs::SetInt("MyItem0", 0);
  Cheat cheat;
  cheat.PlusCashItem();
  EXPECT_EQ(game->m_GameData.MyItemCnt, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem0", -1), 0);
}

struct BoomScene {
  explicit BoomScene(const char* row) : board(FirstRow(row)) {
    host::GameObject::Create("effects")->AddComponent<EffectManager>();
    host::GameObject::Create("ability")->AddComponent<AbilityManager>();
    cheat = host::GameObject::Create("Cheat")->AddComponent<Cheat>();
    board.match->m_StepType = StepType::Wait;
    board.driver.Step();
    cheat->gameObject()->SetActive(true);
  }
  BoardPicture board;
  Cheat* cheat = nullptr;
};

TEST(CheatTest, BoomOnlyAtWaitOnceAndWithoutRings) {
  BoomScene s("r1R Y G B P O R Y G");
  ASSERT_EQ(Board::ListRingPanel.size(), 1u);
  s.board.match->m_StepType = StepType::Matching;
  s.cheat->Boom();
  EXPECT_FALSE(s.cheat->isBoom);
  EXPECT_EQ(Board::ListRingPanel.size(), 1u);

  s.board.match->m_StepType = StepType::Wait;
  s.cheat->Boom();
  EXPECT_TRUE(s.cheat->isBoom);
  EXPECT_TRUE(Board::ListRingPanel.empty());
  EXPECT_FALSE(s.board.At(0, 0)->IsRingBoard);
  EXPECT_EQ(Item::Swap_A, s.board.PieceAt(0, 0));
  EXPECT_EQ(Item::Swap_B, s.board.PieceAt(1, 0));
  // A second press while it runs starts nothing.
  Item::Swap_A = nullptr;
  s.cheat->Boom();
  EXPECT_EQ(Item::Swap_A, nullptr);
  for (int i = 0; i < 600 && s.cheat->isBoom; ++i) s.board.driver.Step();
  EXPECT_FALSE(s.cheat->isBoom);
}

TEST(CheatTest, BoomUnderTwoNormalPiecesClearsAtOnce) {
  BoomScene s("@ R _ _ _ _ _ _ _");
  s.cheat->Boom();
  EXPECT_FALSE(s.cheat->isBoom);
}

TEST(CheatTest, StageFieldsAndJumpsStartTheStageTheyName) {
  brillora_test::UiScene ui;
  MakeGame(true);
  std::vector<int> started;
  const GameManager::Hooks saved = GameManager::hooks;
  GameManager::hooks.StartGame = [&](int stage) { started.push_back(stage); };
  Cheat* cheat = CheatTemplate::Build(ui.rootObject);
  ui.driver.Step();
  host::GameObject* field = nullptr;
  for (host::GameObject* go : cheat->list)
    if (go->name() == "START") field = go;
  ASSERT_NE(field, nullptr);
  auto submit = [&](const std::string& text) {
    ui.driver.Click(field);
    host::Input::QueueText(text);
    ui.driver.Step();
    ui.driver.KeyDown(host::KeyCode::Return);
    ui.driver.KeyUp(host::KeyCode::Return);
    field->GetComponent<host::UIInput>()->SetValue("");
    ui.driver.Step(3);
  };
  submit("+4");
  submit("4x");
  submit("-");
  EXPECT_EQ(started, std::vector<int>{4});
  // With no stage played yet (nowplaystage 0), Next starts stage 2 and Previous nothing.
  started.clear();
  cheat->NextStage();
  cheat->PreviousStage();
  ui.driver.Step(3);
  EXPECT_EQ(started, std::vector<int>{2});
  GameManager::hooks = saved;
}

}  // namespace

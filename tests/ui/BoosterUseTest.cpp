// The heads-up display's boosters: picked as a button would, used on the tapped cell with the
// routine on the display's own object, one spent from the saved counts.

#include <gtest/gtest.h>

#include "board/flow/BoardHooks.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "host/core/GameObject.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "tests/fixtures/BoardPicture.h"
#include "ui/UI_ThreeMatch.h"

namespace {

using CashItem = UI_ThreeMatch::CashItem;

struct DisplayScene {
  DisplayScene()
      : board("@  R  B  R  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ "
              "_  _  _  _  _  _  _  _  _ ") {
    // The saved booster counts go through the enciphered store, which needs its settings.
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    host::GameObject::Create("effects")->AddComponent<EffectManager>();
    host::GameObject::Create("ability")->AddComponent<AbilityManager>();
    display = host::GameObject::Create("display")->AddComponent<UI_ThreeMatch>();
    board.match->m_StepType = StepType::Wait;
    board.match->SpecialEffect = true;
    board.driver.Step();
  }
  BoardPicture board;
  UI_ThreeMatch* display = nullptr;
};

TEST(BoosterUseTest, APickNeedsAWaitingBoardAndABoosterLeft) {
  DisplayScene s;
  s.display->CashItemSelect(CashItem::Hammer);
  EXPECT_EQ(s.display->SelectCashItem, CashItem::None);  // none left
  UI_ThreeMatch::SetBoosterCount(0, 2);
  s.board.match->m_StepType = StepType::Matching;
  s.display->CashItemSelect(CashItem::Hammer);
  EXPECT_EQ(s.display->SelectCashItem, CashItem::None);  // the board is busy
  s.board.match->m_StepType = StepType::Wait;
  s.display->CashItemSelect(CashItem::Hammer);
  EXPECT_EQ(s.display->SelectCashItem, CashItem::Hammer);
  EXPECT_EQ(s.board.match->m_TouchState, TouchState::CashItemUse);
  s.display->CashItemSelect(CashItem::None);
  EXPECT_EQ(s.board.match->m_TouchState, TouchState::Switching);
}

TEST(BoosterUseTest, TheThunderRefusesAColourlessCellAndRunsOnTheDisplay) {
  DisplayScene s;
  UI_ThreeMatch::SetBoosterCount(2, 1);
  s.display->CashItemSelect(CashItem::Lightning);
  BoardHooks::CashItemUse(s.board.At(0, 0));  // the rainbow has no colour
  BoardHooks::CashItemUse(s.board.At(4, 0));  // a hole has no piece
  EXPECT_EQ(s.display->SelectCashItem, CashItem::Lightning);
  EXPECT_EQ(UI_ThreeMatch::BoosterCount(2), 1);

  BoardHooks::CashItemUse(s.board.At(1, 0));
  EXPECT_EQ(s.display->SelectCashItem, CashItem::None);
  EXPECT_EQ(UI_ThreeMatch::BoosterCount(2), 0);
  EXPECT_EQ(s.display->m_cashUseCnt, (std::array<int, 3>{}));  // counted when its scene ends
  EXPECT_EQ(s.board.match->m_TouchState, TouchState::Switching);
  // The routine belongs to the display: hidden before the strike, nothing is struck.
  s.display->gameObject()->SetActive(false);
  s.board.driver.Advance(2);
  EXPECT_FALSE(s.board.At(1, 0)->IsItemBrusting);
  EXPECT_FALSE(s.board.At(3, 0)->IsItemBrusting);
  ASSERT_TRUE(s.board.PieceAt(1, 0));
  EXPECT_TRUE(s.board.PieceAt(1, 0)->m_SpriteRender->gameObject()->activeSelf());
}

TEST(BoosterUseTest, HammerAndCrossBombTakeAnyCell) {
  for (CashItem k : {CashItem::Hammer, CashItem::Bomb}) {
    DisplayScene s;
    UI_ThreeMatch::SetBoosterCount(static_cast<int>(k), 3);
    s.display->CashItemSelect(k);
    BoardHooks::CashItemUse(s.board.At(0, 0));
    EXPECT_EQ(s.display->SelectCashItem, CashItem::None);
    EXPECT_EQ(UI_ThreeMatch::BoosterCount(static_cast<int>(k)), 2);
    s.board.driver.Advance(1);
    EXPECT_TRUE(s.board.At(0, 0)->IsItemBrusting || !s.board.PieceAt(0, 0)) << static_cast<int>(k);
  }
}

// A stage start (a pause replay) while the thunder is on its way: the new stage is left untouched.
TEST(BoosterUseTest, AStageStartStopsABoosterSceneOnItsWay) {
  DisplayScene s;
  UI_ThreeMatch::SetBoosterCount(2, 1);
  s.display->CashItemSelect(CashItem::Lightning);
  BoardHooks::CashItemUse(s.board.At(1, 0));
  ASSERT_EQ(UI_ThreeMatch::BoosterCount(2), 0);
  s.display->UI_Init();
  s.board.driver.Advance(2);
  EXPECT_FALSE(s.board.At(1, 0)->IsItemBrusting);
  EXPECT_FALSE(s.board.At(3, 0)->IsItemBrusting);
  ASSERT_TRUE(s.board.PieceAt(1, 0));
  EXPECT_TRUE(s.board.PieceAt(1, 0)->m_SpriteRender->gameObject()->activeSelf());
  EXPECT_EQ(s.display->m_cashUseCnt, (std::array<int, 3>{}));
}

}  // namespace

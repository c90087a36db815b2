// Stage 1's first page as a new user meets it, pressed through the screen: a press in a hole moves
// only the pieces the page lifted (the shown swap), a press outside the holes or the back key skips.
#include "tests/app/GameFixture.h"

#include "board/cells/Board.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/view/Camera.h"
#include "ui/tutorial/TutorialManager.h"

namespace {

using brillora_test::GameFixture;

class TutorialPressTest : public GameFixture {
 protected:
  TutorialManager* FirstPage() {
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    GameScene::Register(1);
    driver_->LoadScene(GameScene::kPlay);
    auto shown = [] {
      const TutorialManager* tm = TutorialManager::Instance();
      return tm && tm->Page() && !tm->PageEnding() && Waiting();
    };
    return Until(shown, 3600) ? TutorialManager::Instance() : nullptr;
  }
  static host::Vector2 Cell(int x, int y) {
    const host::Vector3 p = host::Camera::main()->WorldToScreenPoint(MatchManager::Instance()->GetBoard(x, y)->GetBoardPos());
    return {p.x, p.y};
  }
  void Drag(host::Vector2 from, host::Vector2 to) {
    driver_->PressAt(from);
    driver_->MoveToAt(to);
    driver_->Release();
  }
  static Item* PieceAt(int x, int y) { return MatchManager::Instance()->GetBoard(x, y)->m_item; }
};

TEST_F(TutorialPressTest, APressInAHoleMovesOnlyTheLiftedPieces) {
  TutorialManager* tm = FirstPage();
  ASSERT_NE(tm, nullptr);
  ASSERT_EQ(tm->TouchedCount, 2);
  Item* a = PieceAt(4, 4);
  // (5, 4) lies in the page's wide hole but is not lifted: a drag from it onto a lifted piece swaps nothing.
  Item* beside = PieceAt(5, 4);
  Drag(Cell(5, 4), Cell(4, 4));
  for (int i = 0; i < 30; ++i) driver_->Step();
  EXPECT_EQ(PieceAt(5, 4), beside);
  EXPECT_TRUE(tm->isTutorial);
  EXPECT_EQ(tm->TouchedCount, 2);
  // The shown swap, dragged through the holes.
  Drag(Cell(4, 4), Cell(4, 5));
  EXPECT_TRUE(Until([&] { return tm->TouchedCount == 0; }, 120));
  EXPECT_TRUE(tm->isTutorial);
  EXPECT_EQ(PieceAt(4, 5), a);
  EXPECT_EQ(a->m_Board, MatchManager::Instance()->GetBoard(4, 5));
}

TEST_F(TutorialPressTest, APressOutsideTheHolesOrTheBackKeySkips) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "back key" : "outside the holes");
    TutorialManager* tm = FirstPage();
    ASSERT_NE(tm, nullptr);
    Item* corner = PieceAt(0, 0);
    if (back) {
      driver_->PressBack();
    } else {
      driver_->PressAt(Cell(0, 0));
      driver_->Release();
    }
    EXPECT_TRUE(Until([&] { return !tm->isTutorial; }, 60));
    EXPECT_FALSE(tm->Root->activeSelf());
    EXPECT_EQ(PieceAt(0, 0), corner) << "the press never reached the board";
    EXPECT_FALSE(MatchManager::Instance()->isSwitching);
  }
}

TEST_F(TutorialPressTest, LeavingMidPageEndsItOnTheWorldMap) {
  TutorialManager* tm = FirstPage();
  ASSERT_NE(tm, nullptr);
  // Played from the map (not straight into the stage), leaving goes back to it.
  MatchHooks::GoToWorldMap = [] { GameManager::Instance()->SetGameState(GAMESTATE::WorldMap); };
  tm->OnClick_Next();  // a page end running
  MatchManager::Instance()->EndGame();
  ASSERT_TRUE(Until([] { return State() == GAMESTATE::WorldMap; }, 600));
  for (int i = 0; i < 60; ++i) driver_->Step();
  const TutorialManager* now = TutorialManager::Instance();
  EXPECT_TRUE(!now || (!now->isTutorial && !now->Root->activeInHierarchy()));
  EXPECT_EQ(State(), GAMESTATE::WorldMap);
}

}  // namespace

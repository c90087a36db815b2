/*
 * Feeds presses, moves and releases through the fixture's driver and checks what the pieces make
 * of them. InputWorld builds a full board in resting play and collects click events, booster cells
 * and tutorial steps. The tests then read the static swap state on Item and the match's
 * isSwitching. What a press does depends on the match state, the step and the touch state, so a
 * test that needs others sets them before its first press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/flow/BoardHooks.h"
#include "board/layers/Panel.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// A full board at rest in play; presses go through the play-field camera onto the pieces.
struct InputWorld {
  InputWorld()
      : board(
            "R Y G B P O R Y G Y G B P O R Y G B G B P O R Y G B P B P O R Y G B P O iP O R Y G B P O R "
            "O R Y G B P O R Y R Y G B P O R Y G Y G B P O R Y G B G B P O R Y G B P") {
    // A swap press is taken only at step Wait in state Playing, so both are set here by hand.
    board.match->m_StepType = StepType::Wait;
    board.match->m_MatchState = MatchState::Playing;
    Item::OnClickItem.Add([this](Item* item) { clicked.push_back(item); });
    BoardHooks::CashItemUse = [this](Board* b) { boosted.push_back(b); };
    BoardHooks::IsTutorial = [] { return true; };
    BoardHooks::TutorialNext = [this] { ++tutorial; };
  }
  // The hooks are global and hold a pointer to this object, so they must not outlive it.
  ~InputWorld() {
    BoardHooks::CashItemUse = nullptr;
    BoardHooks::IsTutorial = nullptr;
    BoardHooks::TutorialNext = nullptr;
  }
  // Looks the piece up at the time of the call, so after a swap has started the same coordinates
  // can give another piece.
  host::GameObject* At(int x, int y) { return board.PieceAt(x, y)->gameObject(); }
  BoardPicture board;
  std::vector<Item*> clicked;
  std::vector<Board*> boosted;
  int tutorial = 0;
};

// Enter drags onto the piece at (x, y) while the press is held. Release takes no notice of its
// coordinates.
struct Step {
  enum Kind { Press, Enter, Release } kind;
  int x, y;
};

// The swap input under injected presses, moves and releases, touch state Switching.
TEST(SwapInput, StateTable) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int ax, ay;  // expected Swap_A (-1: none)
    int bx, by;  // expected Swap_B (-1: none)
    // A held press has start alone set. Once a neighbour is accepted, start goes off and touch and
    // swapping go on.
    bool start, touch, swapping;
  };
  // From (4, 4) the diagonal (5, 5) and the distant (6, 4) leave the press waiting, while (5, 4)
  // or (4, 5) starts the swap. A release without a swap clears SwitchStart but leaves Swap_A on
  // the pressed piece.
  const Case cases[] = {
      {"a tap without a move", {{Step::Press, 4, 4}, {Step::Release, 4, 4}}, 4, 4, -1, -1, false, false, false},
      {"a press held", {{Step::Press, 4, 4}}, 4, 4, -1, -1, true, false, false},
      {"a diagonal, then a side neighbour",
       {{Step::Press, 4, 4}, {Step::Enter, 5, 5}, {Step::Enter, 5, 4}},
       4,
       4,
       5,
       4,
       false,
       true,
       true},
      {"a second neighbour in the same press is ignored",
       {{Step::Press, 4, 4}, {Step::Enter, 4, 5}, {Step::Enter, 3, 5}, {Step::Enter, 3, 4}},
       4,
       4,
       4,
       5,
       false,
       true,
       true},
      {"back onto the pressed piece does nothing",
       {{Step::Press, 4, 4}, {Step::Enter, 4, 4}},
       4,
       4,
       -1,
       -1,
       true,
       false,
       false},
      {"a distant piece is ignored", {{Step::Press, 4, 4}, {Step::Enter, 6, 4}}, 4, 4, -1, -1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputWorld w;
    // Taken before the input: a swap that starts exchanges the cells' pieces.
    Item* a = c.ax < 0 ? nullptr : w.board.PieceAt(c.ax, c.ay);
    Item* b = c.bx < 0 ? nullptr : w.board.PieceAt(c.bx, c.by);
    for (const Step& s : c.steps) {
      if (s.kind == Step::Press) w.board.driver.Press(w.At(s.x, s.y));
      if (s.kind == Step::Enter) w.board.driver.MoveTo(w.At(s.x, s.y));
      if (s.kind == Step::Release) w.board.driver.Release();
    }
    EXPECT_EQ(Item::Swap_A, a);
    EXPECT_EQ(Item::Swap_B, b);
    EXPECT_EQ(Item::SwitchStart, c.start);
    EXPECT_EQ(Item::SwitchingTouch, c.touch);
    EXPECT_EQ(w.board.match->isSwitching, c.swapping);
    // The click event belongs to the press; entering further pieces adds none.
    EXPECT_EQ(w.clicked.size(), 1u);
  }
}

TEST(SwapInput, RefusedOutsideRestingPlay) {
  struct Case {
    MatchState state;
    StepType step;
  };
  // Each case breaks one condition and keeps the other: the first has the wrong step, the other
  // two the wrong match state.
  for (const Case& c : {Case{MatchState::Playing, StepType::Matching}, Case{MatchState::BonusTime, StepType::Wait},
                        Case{MatchState::Shuffling, StepType::Wait}}) {
    SCOPED_TRACE(static_cast<int>(c.state) * 100 + static_cast<int>(c.step));
    InputWorld w;
    w.board.match->m_MatchState = c.state;
    w.board.match->m_StepType = c.step;
    w.board.match->SpecialEffect = true;  // keep gravity still
    w.board.driver.Press(w.At(4, 4));
    w.board.driver.MoveTo(w.At(5, 4));
    w.board.driver.Release();
    EXPECT_EQ(Item::Swap_A, nullptr);
    EXPECT_EQ(Item::Swap_B, nullptr);
    EXPECT_FALSE(Item::SwitchStart);
    EXPECT_FALSE(w.board.match->isSwitching);
    // Here even the click event is missing, unlike under NotTouch, where the press still raises
    // it.
    EXPECT_TRUE(w.clicked.empty());
  }
}

TEST(SwapInput, BoosterAndZerevOzuTouchStates) {
  {
    SCOPED_TRACE("booster: a press chooses the cell, also through a cage");
    InputWorld w;
    w.board.match->m_TouchState = TouchState::CashItemUse;
    w.board.driver.Press(w.At(4, 4));
    // This move must choose nothing, so the two presses give exactly two cells.
    w.board.driver.MoveTo(w.At(5, 4));
    w.board.driver.Release();
    w.board.driver.Press(w.board.At(0, 4)->m_listPanel.back()->gameObject());  // the ice cage on (0, 4)
    w.board.driver.Release();
    ASSERT_EQ(w.boosted.size(), 2u);
    EXPECT_EQ(w.boosted[0], w.board.At(4, 4));
    EXPECT_EQ(w.boosted[1], w.board.At(0, 4));
    EXPECT_EQ(Item::Swap_A, nullptr);
    EXPECT_FALSE(w.board.match->isSwitching);
    EXPECT_EQ(w.tutorial, 1);  // the piece press advances the tutorial; the cage press does not
  }
  {
    SCOPED_TRACE("ZerevOzu: a press aims, a drag onto another piece cancels");
    InputWorld w;
    w.board.match->m_TouchState = TouchState::ZerevOzuDrop;
    w.board.driver.Press(w.At(4, 4));
    EXPECT_EQ(Item::Swap_A, w.board.PieceAt(4, 4));
    EXPECT_FALSE(Item::SwitchingTouch);
    // The target need not be a neighbour as in a swap: (6, 6) is two columns and two rows away and
    // still becomes Swap_B, yet no swap starts.
    w.board.driver.MoveTo(w.At(6, 6));
    EXPECT_EQ(Item::Swap_B, w.board.PieceAt(6, 6));
    EXPECT_TRUE(Item::SwitchingTouch);
    w.board.driver.Release();
    EXPECT_FALSE(w.board.match->isSwitching);
    EXPECT_EQ(w.tutorial, 1);
  }
  {
    SCOPED_TRACE("no touch: nothing but the click event");
    InputWorld w;
    w.board.match->m_TouchState = TouchState::NotTouch;
    w.board.driver.Press(w.At(4, 4));
    w.board.driver.Release();
    EXPECT_EQ(Item::Swap_A, nullptr);
    EXPECT_EQ(w.clicked.size(), 1u);
  }
}

}  // namespace

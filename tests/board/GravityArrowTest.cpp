// Gravity arrows: the ripple down the chains, the default-gravity flag, blocked cells, the fade on
// a press, cyclic chains and a play during a fade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cells/GravityDisplayer.h"
#include "board/flow/MatchHooks.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

std::string Rows(const std::vector<std::string>& rows) {
  std::string s;
  for (const std::string& r : rows) s += r + " ";
  return s;
}

std::string Filled(const char* cell) {
  std::string s;
  for (int i = 0; i < 81; ++i) s += std::string(cell) + " ";
  return s;
}

struct Arrows {
  explicit Arrows(const std::string& picture, const std::string& drops = {}) : board(picture, drops) {
    MatchHooks::GravityPlay = [](Board* b) {
      if (b && b->m_GravityDisplayer) b->m_GravityDisplayer->PlayHead();
    };
    board.match->GetGravitySetting();
    board.driver.Step();
  }
  GravityDisplayer* At(int x, int y) const { return board.At(x, y)->m_GravityDisplayer; }
  BoardPicture board;
};

TEST(GravityArrow, RippleRunsDownEachColumnEightFramesApart) {
  Arrows a(Filled("R"));
  GravityDisplayer::ClearData();
  a.board.match->ShowGravity();
  std::vector<int> started(9, -1);
  for (int frame = 0; frame < 130; ++frame) {
    for (int y = 0; y < 9; ++y)
      if (started[y] < 0 && a.At(4, y)->playing()) started[y] = frame;
    a.board.driver.Step();
  }
  for (int y = 0; y < 9; ++y) EXPECT_EQ(started[y], 8 * y) << "row " << y;
  EXPECT_TRUE(GravityDisplayer::UseDefaultGravity);
  for (int y = 0; y < 9; ++y) EXPECT_FLOAT_EQ(a.At(4, y)->opacity(), 0.f) << "hidden again at the end";
  // The arrow of a top-down cell points down and slid down while it showed.
  EXPECT_EQ(a.At(0, 0)->m_target->sprite(), "gravity_arrow_U");
  EXPECT_EQ(GravityDisplayer::GetDropPosition(DROP_DIR::U), (host::Vector3{0, -0.52f, 0}));
}

TEST(GravityArrow, ASideFallClearsDefaultGravityAndBlockedCellsStayInvisible) {
  std::vector<std::string> drops(9, "U U U U U U U U U");
  drops[8] = "U U U U U U U U L";
  Arrows a(
      Rows({"R R R R R R R R R", "R R R R R R R R R", "R R R R # R R R R", "R R R R R R R R R", "R R R R R R R R R",
            "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R"}),
      Rows(drops));
  GravityDisplayer::ClearData();
  EXPECT_TRUE(GravityDisplayer::UseDefaultGravity);
  a.board.match->ShowGravity();
  float blocked = 0, seen = 0;
  for (int frame = 0; frame < 120; ++frame) {
    a.board.driver.Step();
    blocked = std::max(blocked, a.At(4, 2)->opacity());
    seen = std::max(seen, a.At(3, 2)->opacity());
  }
  EXPECT_FALSE(GravityDisplayer::UseDefaultGravity);
  EXPECT_FLOAT_EQ(blocked, 0.f);
  EXPECT_GT(seen, 0.9f);
}

TEST(GravityArrow, APressFadesEveryArrowWithinEighteenFrames) {
  Arrows a(Filled("R"));
  a.board.match->ShowGravity();
  a.board.driver.Step(20);
  ASSERT_GT(a.At(2, 0)->opacity(), 0.5f);
  Item::OnClickItem.Invoke(a.board.PieceAt(0, 0));
  a.board.driver.Step(18);
  for (Board* b : a.board.match->m_ListBoard) {
    EXPECT_FLOAT_EQ(b->m_GravityDisplayer->opacity(), 0.f) << b->X << "," << b->Y;
    EXPECT_FALSE(b->m_GravityDisplayer->playing() || b->m_GravityDisplayer->fading());
  }
}

TEST(GravityArrow, ACyclicPairEndsAndAPlayDuringAFadeEndsVisible) {
  // (0,0) takes from its right, (1,0) from its left: each feeds the other.
  std::vector<std::string> drops(9, "U U U U U U U U U");
  drops[0] = "R L U U U U U U U";
  Arrows a(Filled("R"), Rows(drops));
  a.At(0, 0)->PlayHead();
  a.board.driver.Step(120);
  EXPECT_FALSE(a.At(0, 0)->playing());
  EXPECT_FALSE(a.At(1, 0)->playing());

  GravityDisplayer* g = a.At(5, 5);
  g->PlayHead();
  a.board.driver.Step(20);
  g->Disable();
  a.board.driver.Step(3);
  g->Play();
  a.board.driver.Step(12);
  EXPECT_TRUE(g->playing());
  EXPECT_GT(g->opacity(), 0.9f) << "the fade no longer runs";
}

}  // namespace

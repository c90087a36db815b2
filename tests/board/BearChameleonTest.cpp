// The jelly-bear and chameleon steps of a move's turn on fixture boards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/flow/BaseStep.h"
#include "board/flow/BearSteps.h"
#include "board/flow/ChameleonStep.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/BombItem.h"
#include "board/pieces/JellyBearItem.h"
#include "tests/fixtures/BoardPicture.h"
#include "tests/fixtures/PiecePicture.h"

namespace {

// The cell itself must exist; a cell without a piece counts as no bear.
bool IsBear(const Board* b) { return b->m_item && dynamic_cast<JellyBearItem*>(b->m_item); }

// Records the clip names sent to the class-wide PlayEffect hook while it lives. The hook holds
// this object's address, so the destructor has to empty it before the list goes. Create it after
// the board and before the step under test, so that only that step's sounds are counted.
struct Sounds {
  std::vector<std::string> played;
  Sounds() {
    MatchHooks::PlayEffect = [this](std::string_view clip, float) { played.emplace_back(clip); };
  }
  ~Sounds() { MatchHooks::PlayEffect = {}; }
  int Count(const std::string& clip) const { return static_cast<int>(std::count(played.begin(), played.end(), clip)); }
};

// Tells only whether a step was reached at some time since the trace was attached, not when or how
// often.
bool Traced(const std::vector<StepType>& trace, StepType t) {
  return std::find(trace.begin(), trace.end(), t) != trace.end();
}

// Downward gravity: a column climbs, a bear under a blocked bear waits, the top row and a warp exit
// leave (a conveyor keeps its bear), all in one step.
TEST(BearJump, ClimbBlockLeaveAndConveyor) {
  // A column of three; two under a fixed block; the top row, one on a conveyor; a warp exit.
  BoardPicture board(FullPicture({{2, 5, "OJ"},
                                  {2, 6, "RJ"},
                                  {2, 7, "YJ"},
                                  {6, 0, "#"},
                                  {6, 1, "GJ"},
                                  {6, 2, "BJ"},
                                  {0, 0, "OJ"},
                                  {4, 0, "PJ"},
                                  {8, 2, ">1R"},
                                  {8, 6, "<1BJ"}}));
  // The belt layer is added after the board is built, and before the step runs, so that the bear
  // at (4, 0) is in the top row and on a conveyor at once. That sets it apart from the bear at (0,
  // 0), which leaves.
  board.At(4, 0)->GenSpecialPanel(PanelType::ConveyerBelt, 0, 0,
                                  R"({"Type":"Mid","Dir_In":"Left","Dir_Out":"Right","WaropIndex":0})");
  Sounds sounds;
  // Kept before the step so that the check below compares the very piece: finding some bear at (2,
  // 4) would not show that this one climbed.
  const Item* climber = board.PieceAt(2, 5);
  std::vector<StepType> trace;
  board.match->m_StepTrace = &trace;
  board.match->SetStep(StepType::BearJump);
  // The pieces change places at once.
  EXPECT_EQ(board.PieceAt(2, 4), climber);
  // The bears of rows 5, 6 and 7 now stand in rows 4, 5 and 6. Row 7 holds a plain piece, as each
  // change of places hands one down the column.
  for (int y : {4, 5, 6}) EXPECT_TRUE(IsBear(board.At(2, y))) << y;
  EXPECT_FALSE(IsBear(board.At(2, 7)));
  // The block at (6, 0) stops the bear in row 1, which in turn stops the one in row 2.
  EXPECT_TRUE(IsBear(board.At(6, 1)));
  EXPECT_TRUE(IsBear(board.At(6, 2)));
  EXPECT_FALSE(IsBear(board.At(0, 0)));
  // A bear that leaves from the top row does not empty its cell: a plain piece of the bear's
  // colour stays there.
  EXPECT_EQ(board.PieceAt(0, 0)->m_ItemType, ItemType::Normal);
  EXPECT_EQ(board.PieceAt(0, 0)->m_Color, ColorType::ORANGE);
  EXPECT_TRUE(IsBear(board.At(4, 0)));
  EXPECT_FALSE(IsBear(board.At(8, 6)));
  // Eight bears were placed. Those at (0, 0) and (8, 6) leave with one sound each, so six remain
  // in the class-wide count.
  EXPECT_EQ(sounds.Count("bear_goal"), 2);
  EXPECT_EQ(JellyBearItem::m_Count, 6);
  EXPECT_TRUE(board.mission->m_Reports.empty()) << "a bear that leaves counts for no goal";
  // The board has changed already, but the next step may start only when the jumps have been
  // shown: not by 0.4 s, and by 0.6 s in all.
  board.driver.Advance(0.4f);
  EXPECT_FALSE(Traced(trace, StepType::BearSpawn)) << "the step waits for its jumps";
  board.driver.Advance(0.2f);
  EXPECT_TRUE(Traced(trace, StepType::BearSpawn));
}

// Upward gravity: the bears climb down, one cell each, and the step ends.
TEST(BearJump, UpwardGravityOneMoveEach) {
  std::string drops;
  // One entry for each cell of the 9 by 9 board, so that every cell takes its piece from the cell
  // below.
  for (int i = 0; i < 81; ++i) drops += "D ";
  BoardPicture board(FullPicture({{1, 3, "OJ"}, {4, 3, "OJ"}, {4, 4, "RJ"}}), drops);
  std::vector<StepType> trace;
  board.match->m_StepTrace = &trace;
  board.match->SetStep(StepType::BearJump);
  EXPECT_FALSE(IsBear(board.At(1, 3)));
  EXPECT_TRUE(IsBear(board.At(1, 4)));
  EXPECT_FALSE(IsBear(board.At(1, 5))) << "a bear jumps once in a step";
  // The pair in column 4 does not move as one, unlike the climbing column of the test before: (4,
  // 4) goes down to (4, 5), while (4, 3) stays and leaves a gap between them.
  EXPECT_TRUE(IsBear(board.At(4, 3))) << "blocked by the bear below";
  EXPECT_FALSE(IsBear(board.At(4, 4)));
  EXPECT_TRUE(IsBear(board.At(4, 5)));
  board.driver.Advance(0.6f);
  EXPECT_TRUE(Traced(trace, StepType::BearSpawn));
  EXPECT_EQ(JellyBearItem::m_Count, 3);
}

// With the bear goal done, the next move's BearJump step or the next cascade turns every bear into
// a plain piece of its colour, counted for no goal.
TEST(BearJump, ADoneBearGoalTurnsBearsPlain) {
  for (bool cascade : {false, true}) {
    SCOPED_TRACE(cascade ? "cascade" : "move");
    // Building is put off because the bear goal has to be set in the stage record before the board
    // is made from it.
    BoardPicture board(BoardPicture::BuildLater, FullPicture({{3, 3, "GJ"}, {5, 6, "BJ"}}));
    board.stage().isBearMission = true;
    board.Build();
    // A remaining count of 0 makes the bear goal a finished one. Both steps are handed this
    // mission, since either may be the one that turns the bears.
    board.mission->List_MsInfo_PC = {MissionInfo{MissionType::Bear, MissionKind::Bear, 0}};
    for (StepType t : {StepType::BearJump, StepType::TimeBomb}) board.match->GetStep(t)->MissionMgr = board.mission;
    Sounds sounds;
    std::vector<StepType> trace;
    board.match->m_StepTrace = &trace;
    // The flag is class-wide. True stands for a turn begun by a move and false for a cascade; it
    // is put back to false at the end of each pass so that later tests do not inherit it.
    BaseStep::isItemStep = !cascade;
    board.match->SetStep(StepType::TimeBomb);
    EXPECT_EQ(JellyBearItem::m_Count, 0);
    EXPECT_EQ(board.PieceAt(3, 3)->m_ItemType, ItemType::Normal);
    EXPECT_EQ(board.PieceAt(3, 3)->m_Color, ColorType::GREEN);
    EXPECT_EQ(board.PieceAt(5, 6)->m_ItemType, ItemType::Normal);
    EXPECT_EQ(board.PieceAt(5, 6)->m_Color, ColorType::BLUE);
    EXPECT_EQ(sounds.Count("bear_goal"), 2);
    EXPECT_TRUE(board.mission->m_Reports.empty());
    EXPECT_EQ(Traced(trace, StepType::IceCream), !cascade) << "a cascade changes no more pieces";
    BaseStep::isItemStep = false;
  }
}

// A board with two bear start cells, (2, 0) and (6, 0), and the spawn step ready to be played by
// hand. The order matters: the stage's bear numbers go in before Build, the start layers need the
// built cells, and Step_Init runs once both are there.
struct SpawnBoard {
  explicit SpawnBoard(std::vector<std::tuple<int, int, std::string>> placed, int interval, int max, int count)
      : board(BoardPicture::BuildLater, FullPicture(placed)) {
    board.stage().Bear_Interval = interval;
    board.stage().Bear_MaxExist = max;
    board.stage().Bear_SpawnCount = count;
    board.Build();
    for (int x : {2, 6}) board.At(x, 0)->GenSpecialPanel(PanelType::JellyBearStart, 1, 0, "");
    step = static_cast<BearSpawnStep*>(board.match->GetStep(StepType::BearSpawn));
    step->Step_Init();
  }
  // One move reaching the step; the bears then on the two start cells.
  int Move() {
    // Plays the step directly instead of going through the turn, then gives it 0.6 s. The sum of
    // the two checks is 0, 1 or 2.
    step->Step_Play();
    board.driver.Advance(0.6f);
    return IsBear(board.At(2, 0)) + IsBear(board.At(6, 0));
  }
  BoardPicture board;
  BearSpawnStep* step = nullptr;
};

// With an interval of 3 and one bear at a time, moves 3 and 6 add a bear each. Move 9 would be due
// for a third, but the maximum of 2 holds it back.
TEST(BearSpawn, IntervalMaximumAndScale) {
  SpawnBoard s({}, 3, 2, 1);
  const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 2};
  for (int move = 0; move < 9; ++move) EXPECT_EQ(s.Move(), expected[move]) << "move " << move + 1;
  EXPECT_EQ(JellyBearItem::m_Count, 2);
  for (int x : {2, 6}) EXPECT_FLOAT_EQ(s.board.PieceAt(x, 0)->transform().localScale().x, 0.8f);
}

// One bear is due on the first move, and the plain piece at (2, 0) is enough for it. The bomb at
// (6, 0) must therefore stay whatever the random choice, which is why twelve seeds are tried.
TEST(BearSpawn, ASpecialPieceIsReplacedOnlyWhenNeeded) {
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    SpawnBoard s({{6, 0, "R*"}}, 1, 5, 1);
    s.board.driver.SeedRandom(seed);
    s.Move();
    EXPECT_TRUE(IsBear(s.board.At(2, 0))) << seed;
    EXPECT_NE(dynamic_cast<BombItem*>(s.board.PieceAt(6, 0)), nullptr) << seed;
  }
}

// The maximum of 5 leaves room for the two bears due, but no start cell is free to take one. The
// step must then add none and still pass the turn on, or the move would never end.
TEST(BearSpawn, StartCellsAllBearsAddNoneAndGoOn) {
  SpawnBoard s({{2, 0, "RJ"}, {6, 0, "GJ"}}, 1, 5, 2);
  std::vector<StepType> trace;
  s.board.match->m_StepTrace = &trace;
  s.board.match->SetStep(StepType::BearSpawn);
  s.board.driver.Step(2);
  EXPECT_EQ(JellyBearItem::m_Count, 2);
  EXPECT_TRUE(Traced(trace, StepType::Mission));
}

// Two chameleons change together: one sound, 0.7 s, and the step waits for both.
TEST(Chameleon, TwoChangeTogether) {
  BoardPicture board(FullPicture({{1, 1, "OC"}, {7, 7, "OC"}}));
  Sounds sounds;
  std::vector<StepType> trace;
  board.match->m_StepTrace = &trace;
  board.match->SetStep(StepType::Chameleon);
  EXPECT_EQ(sounds.Count("chameleon_changed"), 1);
  // The change is still running at 0.65 s and over at 0.75 s, which brackets the 0.7 s it takes.
  board.driver.Advance(0.65f);
  EXPECT_EQ(board.match->m_StepType, StepType::Chameleon);
  EXPECT_FALSE(Traced(trace, StepType::MagicColor));
  board.driver.Advance(0.1f);
  EXPECT_TRUE(Traced(trace, StepType::MagicColor));
  for (Item* c : {board.PieceAt(1, 1), board.PieceAt(7, 7)}) {
    EXPECT_NE(c->m_Color, ColorType::ORANGE);
    // Colours count from 1 and the sprite list from 0, hence the minus one. Full alpha shows that
    // no chameleon is left partly see-through after the change.
    EXPECT_EQ(c->m_SpriteRender->sprite(), c->List_KindSprite[static_cast<int>(c->m_Color) - 1]);
    EXPECT_FLOAT_EQ(c->m_SpriteRender->color().a, 1.f);
  }
}

}  // namespace

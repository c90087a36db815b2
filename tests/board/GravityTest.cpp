#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/layers/Panel.h"
#include "board/pieces/SpiralItem.h"
#include "board/pieces/TimeBombItem.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// Nine rows joined with spaces.
std::string Rows(std::vector<std::string> rows) {
  // Each row gets a trailing space, so the last token of one row and the first of the next stay
  // separate.
  std::string out;
  for (const auto& r : rows) out += r + " ";
  return out;
}

// The board after a scenario settled: nothing lost or doubled, nothing left busy.
void ExpectSettled(BoardPicture& board) {
  // These are all EXPECT checks, so one run reports each cell left busy instead of ending at the
  // first.
  std::string why;
  EXPECT_TRUE(board.PiecesConsistent(&why)) << why << "\n" << board.Picture();
  EXPECT_TRUE(board.Resting());
  for (const Board* b : board.match->m_ListBoard) {
    EXPECT_FALSE(b->IsPanelBrusting) << b->Index();
    EXPECT_EQ(b->PanelBrustingCount, 0) << b->Index();
  }
}

// A full board with gaps; each scenario changes what it needs.
struct Scenario {
  const char* name;
  std::vector<std::string> rows;
  // May be null; the test then builds the stage as the picture gives it.
  std::function<void(BoardPicture&)> prepare;  // before Build
  // Called without a null test, so each entry must supply one.
  std::function<void(BoardPicture&)> check;    // after Settle
};

// The table is static, built on the first call and shared after that; the lambdas capture nothing
// and work only on the board passed in.
const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> table = {
      {"straight fall keeps the order and refills from the top",
       {"R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
        "O R Y G B P O R Y", "R . G B P O R Y G", "Y . B P O R Y G B", "G . P O R Y G B P"},
       nullptr,
       [](BoardPicture& b) {
         // Characters 0 to 2 of a row are columns 0 and 1. Column 1 starts as Y G B P O R with
         // three gaps below, so each piece falls three rows: R from row 5 to 8, O from 4 to 7, P
         // from 3 to 6.
         EXPECT_EQ(b.Row(8).substr(0, 3), "G R");
         EXPECT_EQ(b.Row(7).substr(0, 3), "Y O");
         EXPECT_EQ(b.Row(6).substr(0, 3), "R P");
         EXPECT_EQ(b.PieceCount(), 81);
       }},
      {"a piece crosses a hole straight down",
       {"R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P", "B P O R Y G B P O", "_ O R Y G B P O R",
        ". R Y G B P O R Y", ". Y G B P O R Y G", ". G B P O R Y G B", ". B P O R Y G B P"},
       nullptr,
       [](BoardPicture& b) {
         // Column 0 holds R Y G B above the hole at row 4 and four gaps below it. All four pieces
         // cross in order, B from row 3 to row 8 and R from row 0 to row 5. New pieces refill rows
         // 0 to 3, and the hole itself leaves 80 of 81 cells filled.
         EXPECT_EQ(b.Row(8)[0], 'B');
         EXPECT_EQ(b.Row(7)[0], 'G');
         EXPECT_EQ(b.Row(6)[0], 'Y');
         EXPECT_EQ(b.Row(5)[0], 'R');
         EXPECT_EQ(b.Row(4)[0], '_');
         EXPECT_EQ(b.PieceCount(), 80);
       }},
      {"a column without spawn line stays empty at its top",
       {"R Y . B P O R Y G", "Y G . P O R Y G B", "G B . O R Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
        "O R Y G B P O R Y", "R Y . B P O R Y G", "Y G . P O R Y G B", "G B . O R Y G B P"},
       [](BoardPicture& b) { b.stage().defaultSpawnLine[2] = false; },
       [](BoardPicture& b) {
         // Nothing spawns at its top; the cells below fill by straight falls, then by slides.
         EXPECT_EQ(b.Row(0)[4], '.');
         // Character 4 is column 2, as a cell takes one character and a space. Its O R Y drop from
         // rows 3 to 5 to rows 6 to 8. Only the top cell stays empty, having no row above it to
         // slide from, hence 80 pieces.
         EXPECT_EQ(b.Row(8)[4], 'Y');
         EXPECT_EQ(b.Row(7)[4], 'R');
         EXPECT_EQ(b.Row(6)[4], 'O');
         EXPECT_EQ(b.PieceCount(), 80);
       }},
      {"a spiral creator makes a spiral while the factory allows one, then plain pieces",
       {"R Y G B sP O R Y G", "Y G B P . R Y G B", "G B P O . Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
        "O R Y G B P O R Y", "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"},
       [](BoardPicture& b) {
         // With both limits at 1, the first of the two gaps below the creator gets a spiral and
         // the second a plain piece.
         b.stage().Spiral_MaxExist = 1;
         b.stage().Spiral_SpawnCnt = 1;
       },
       [](BoardPicture& b) {
         EXPECT_EQ(SpiralItem::m_Count, 1);
         EXPECT_EQ(b.Row(2)[8], 'S');  // made first, fell furthest
         EXPECT_EQ(b.Row(0)[8], 'P');  // the creator's own piece stays
         EXPECT_EQ(b.PieceCount(), 81);
       }},
      {"a time-bomb creator the factory refuses makes plain pieces",
       {"R Y G B tP O R Y G", "Y G B P . R Y G B", "G B P O . Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
        "O R Y G B P O R Y", "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"},
       nullptr,
       [](BoardPicture& b) {
         // No time-bomb setting is changed for this stage, so both gaps under the creator at (4,
         // 0) must hold normal pieces and the bomb count stays 0.
         EXPECT_EQ(TimeBombItem::m_Count, 0);
         EXPECT_EQ(b.PieceAt(4, 1)->m_ItemType, ItemType::Normal);
         EXPECT_EQ(b.PieceAt(4, 2)->m_ItemType, ItemType::Normal);
       }},
      {"a warp carries the pieces of its entrance column to its exit column",
       {"R Y G B P O <1. Y G", "Y G B P O R . G B", "G B P O R Y . B P", "B P O R Y G . P O", "P O R Y G B . O R",
        "O R Y G B P . R Y", "R Y G B P O . Y G", "Y G B P O R . G B", "G B >1P O R Y . B P"},
       [](BoardPicture& b) { b.stage().defaultSpawnLine[6] = false; },
       [](BoardPicture& b) {
         // The exit column has no spawn line: it is fed only through the warp. (The pass counts are
         // back to 0 once the Matching step sees the board at rest.)
         for (int y = 0; y < 9; ++y) ASSERT_NE(b.PieceAt(6, y), nullptr) << y;
         EXPECT_EQ(b.PieceCount(), 81);
       }},
  };
  return table;
}

// Besides the table, the boards the walk's shortcuts must follow through a slide: under a block from
// either side, and into a gap with a gap below it (the side piece is taken although the cell below
// the gap is empty too: what counts is what the side piece's own cell feeds, here nothing but blocks).
template <class Run>
void RunSlideCases(const Run& run) {
  const auto noSpawn = [](BoardPicture& b) { b.stage().defaultSpawnLine.fill(false); };
  for (SQR_DIR side : {SQR_DIR::TOPLEFT, SQR_DIR::TOPRIGHT})
    run(side == SQR_DIR::TOPLEFT ? "a slide under a block, from the side it prefers"
                                 : "a slide under a block, from the side it turns to",
        {"R Y G R # B G Y G", "Y G B P . R Y G B", "G B P O R Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
         "O R Y G B P O R Y", "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"},
        noSpawn, [side](BoardPicture& b) {
          b.At(4, 1)->Side_Dir = side;
          if (side == SQR_DIR::TOPRIGHT) b.At(5, 0)->ItemDestroy();
        });
  run("a slide into a gap with a gap below it",
      {"R Y G R # B G Y G", "Y G B # . # Y G B", "G B P O . Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
       "O R Y G B P O R Y", "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"},
      noSpawn, nullptr);
}

TEST(Gravity, ScenariosSettleWithoutLosingAPiece) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.name);
    std::string rows;
    for (const auto& r : s.rows) rows += r + " ";
    // BuildLater holds the cells back so that prepare can still change the stage they are built
    // from.
    BoardPicture board(BoardPicture::BuildLater, rows);
    if (s.prepare) s.prepare(board);
    board.Build();
    // The checks name final cells, which mean nothing while pieces still move, so a board that
    // never rests ends the whole test here, later scenarios included.
    ASSERT_TRUE(board.Settle()) << board.Picture();
    s.check(board);
    ExpectSettled(board);
  }
}

// Under a fixed block the empty cell takes a side piece diagonally, from the side Side_Dir names;
// a slide from the other side flips the preference.
TEST(Gravity, DiagonalSlidesInSideOrderWithTheFlip) {
  // The left field is the token at (3, 0), beside the block at (4, 0); before and after are the
  // gap's Side_Dir around the slide.
  struct Case {
    const char* left;
    SQR_DIR before;
    bool fromLeft;
    SQR_DIR after;
  };
  // In the first two cases both sides offer a piece, so the preferred side wins and the preference
  // stays. In the third the left cell is a block: the gap prefers TOPLEFT, has to take the right
  // piece, and ends as TOPRIGHT.
  const Case cases[] = {
      {"R", SQR_DIR::TOPLEFT, true, SQR_DIR::TOPLEFT},
      {"R", SQR_DIR::TOPRIGHT, false, SQR_DIR::TOPRIGHT},
      {"#", SQR_DIR::TOPLEFT, false, SQR_DIR::TOPRIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " side " + std::to_string(static_cast<int>(c.before)));
    BoardPicture board(BoardPicture::BuildLater,
                       Rows({std::string("R Y G ") + c.left + " # B G Y G", "Y G B P . R Y G B", "G B P O R Y G B P",
                             "B P O R Y G B P O", "P O R Y G B P O R", "O R Y G B P O R Y", "R Y G B P O R Y G",
                             "Y G B P O R Y G B", "G B P O R Y G B P"}));
    // With spawning off, the cell left empty by the slide is not refilled, and the gap can only be
    // filled by a piece already on the board.
    board.stage().defaultSpawnLine.fill(false);
    board.Build();
    Board* gap = board.At(4, 1);
    gap->Side_Dir = c.before;
    // Pointers are kept from before the fall, so the check below proves which piece moved and not
    // just its colour. In the block case the left pointer is not compared.
    Item* left = board.PieceAt(3, 0);
    Item* right = board.PieceAt(5, 0);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(gap->m_item, c.fromLeft ? left : right);
    EXPECT_EQ(gap->Side_Dir, c.after);
    ExpectSettled(board);
  }
}

// A side piece whose own straight path is empty falls straight instead of sliding.
TEST(Gravity, SidePieceWithAnEmptyCellBelowFallsStraight) {
  BoardPicture board(BoardPicture::BuildLater, Rows({"R Y G R # B G Y G", "Y G B . . . Y G B", "G B P O R Y G B P",
                                                     "B P O R Y G B P O", "P O R Y G B P O R", "O R Y G B P O R Y",
                                                     "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"}));
  board.stage().defaultSpawnLine.fill(false);
  board.Build();
  Item* left = board.PieceAt(3, 0);
  Item* right = board.PieceAt(5, 0);
  // Starts gravity by hand and runs a single frame. The cells already hold their new pieces by
  // then, so the checks see the first choice of moves before Settle lets any others follow.
  board.match->SetStep(StepType::Matching);
  board.driver.Step();
  EXPECT_EQ(board.PieceAt(3, 1), left);
  EXPECT_EQ(board.PieceAt(5, 1), right);
  EXPECT_EQ(board.PieceAt(4, 1), nullptr);
  ASSERT_TRUE(board.Settle());
  ExpectSettled(board);
}

// A piece that has passed as many warps as the stage has entrances stays on the entrance.
TEST(Gravity, WarpPassageStopsAtTheLimit) {
  // The picture has one entrance, so the limit is 1: a count of 0 is below it and the piece may
  // pass, a count of 1 is not and it stays.
  for (int passed : {0, 1}) {
    SCOPED_TRACE(passed);
    BoardPicture board(
        BoardPicture::BuildLater,
        Rows({"R Y G B P O <1. Y G", "Y G B P O R Y G B", "G B P O R Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
              "O R Y G B P O R Y", "R Y G B P O R Y G", "Y G B P O R Y G B", "G B >1P O R Y Y B P"}));
    board.stage().defaultSpawnLine.fill(false);
    board.Build();
    ASSERT_EQ(Board::WarpCount, 1);
    Item* entering = board.PieceAt(2, 8);
    // Set before gravity starts, as if the piece had already made that many passages.
    entering->m_WarpPassCount = passed;
    EXPECT_EQ(board.At(2, 8)->IsNowItemDrop(), passed < 1);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.PieceAt(2, 8) == entering, passed >= 1);
    // The exit at (6, 0) is the only empty cell, lies in the top row and has no spawn line, so a
    // piece there must have come through the warp.
    EXPECT_EQ(board.PieceAt(6, 0) != nullptr, passed < 1);
    ExpectSettled(board);
  }
}

TEST(Gravity, GenItemOfNoneAndReplacingABear) {
  BoardPicture board(
      Rows({"R J J . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
            ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."}));
  Item* red = board.PieceAt(0, 0);
  // Asking for None creates nothing, returns null and leaves the present piece in its cell.
  EXPECT_EQ(board.At(0, 0)->GenItem(ItemType::None, ColorType::BLUE, false, false), nullptr);
  EXPECT_EQ(board.PieceAt(0, 0), red);
  // A bear turned plain is not counted; turned into anything else it is.
  Item* bear1 = board.PieceAt(1, 0);
  // Both bears are remembered before the swap, because afterwards their cells lead to the new
  // pieces.
  Item* bear2 = board.PieceAt(2, 0);
  board.At(1, 0)->GenItem(ItemType::Normal, ColorType::RED, false, false);
  board.At(2, 0)->GenItem(ItemType::Spiral, ColorType::None, false, false);
  EXPECT_FALSE(bear1->m_MissionApplied);
  EXPECT_TRUE(bear2->m_MissionApplied);
  std::string why;
  EXPECT_TRUE(board.PiecesConsistent(&why)) << why;
}

}  // namespace

namespace {

// The walk from the cell below a hole goes on upstream only when the hole falls the same way.
TEST(Gravity, AWalkCrossesAHoleOnlyInAStraightLine) {
  for (bool straight : {true, false}) {
    SCOPED_TRACE(straight ? "hole falling the same way" : "hole turning left");
    std::string picture, drops;
    for (int i = 0; i < 81; ++i) {
      // Cells are numbered row by row: index 37 is x = 1, y = 4, the hole.
      const int x = i % 9, y = i / 9;
      const bool hole = x == 1 && y == 4;
      const bool full = (x == 0 || x == 1) && y <= 2;
      picture += hole ? "_ " : full ? "R " : ". ";
      // Only the hole's own direction differs between the two runs; the other cells all fall the
      // same way.
      drops += hole && !straight ? "L " : "U ";
    }
    BoardPicture board(BoardPicture::BuildLater, picture, drops);
    board.stage().defaultSpawnLine.fill(false);
    board.Build();
    Board* below = board.At(1, 5);
    Board* across = straight ? board.At(1, 3) : board.At(0, 3);
    Item* above = straight ? board.PieceAt(1, 2) : board.PieceAt(0, 2);
    // A direct call runs this one walk alone. With the straight hole, (1, 3) must take the piece
    // from (1, 2). With the turned one, (0, 3) must stay empty although a piece waits above it,
    // which shows the walk ended at the hole.
    const bool walked = across->GravityDropItemRow(below);
    EXPECT_EQ(across->m_item != nullptr, straight);
    // All pieces here are red, so only the pointer tells which one moved.
    EXPECT_EQ(across->m_item == above, straight);
    if (!straight) {
      EXPECT_FALSE(walked);
    }
  }
}

}  // namespace

namespace {

struct CellState {
  Item* item;
  int select;
  SQR_DIR side;
  bool busy;
  bool operator==(const CellState&) const = default;
};

std::vector<CellState> StateOf(const BoardPicture& board) {
  std::vector<CellState> out;
  for (const Board* b : board.match->m_ListBoard) out.push_back({b->m_item, b->SeleteDropIndex, b->Side_Dir, b->IsDropAnim});
  return out;
}

// The Matching step leaves the walk out while the dry run finds no empty cell it could change. Before
// every frame until the board rests, this walks anyway wherever the dry run says so, and checks that
// the walk then changed nothing. Gives the frames with a change and the frames without one.
std::pair<int, int> WalkWhereTheDryRunSaysQuiet(BoardPicture& board) {
  board.match->SetStep(StepType::Matching);
  int changing = 0, quiet = 0, idle = 0;
  for (int f = 0; f < 600 && idle < 2; ++f) {
    Board::QuietMemo memo;
    bool may = false;
    for (const Board* b : board.match->m_ListBoard)
      may = may || (b->IsNowItemEmpty() && b->QuietVisit(nullptr, memo) == Board::kMayChange);
    if (may) {
      ++changing;
    } else {
      ++quiet;
      const std::vector<CellState> before = StateOf(board);
      for (Board* b : board.match->m_ListDropStart) b->GravityDropItemRow(nullptr);
      EXPECT_TRUE(StateOf(board) == before) << "frame " << f << "\n" << board.Picture();
      if (StateOf(board) != before) break;
    }
    board.driver.Step();
    idle = board.Resting() ? idle + 1 : 0;
  }
  return {changing, quiet};
}

// Within a frame, a drop start is walked only where its own chain holds a cell the dry run, on the
// board as the walks before it left it, says may change. Before every frame until the board rests,
// this walks every start and checks that each start so left out changed nothing. Gives the starts
// left out in frames where another start's walk changed the board.
int WalkStartsWhereTheirChainIsQuiet(BoardPicture& board) {
  board.match->SetStep(StepType::Matching);
  const std::size_t cells = board.match->m_ListBoard.size();
  int besideAChange = 0, idle = 0;
  for (int f = 0; f < 600 && idle < 2; ++f) {
    int quiet = 0;
    bool changed = false;
    for (Board* start : board.match->m_ListDropStart) {
      Board::QuietMemo memo;
      const Board* b = start;
      for (std::size_t steps = 0; b && steps <= cells; ++steps) {
        if (b->IsNowItemEmpty() && b->QuietVisit(nullptr, memo) == Board::kMayChange) break;
        b = b->GetDropBoard();
      }
      const std::vector<CellState> before = StateOf(board);
      start->GravityDropItemRow(nullptr);
      const bool same = StateOf(board) == before;
      if (!b) {
        ++quiet;
        EXPECT_TRUE(same) << "frame " << f << ", start " << start->Index() << "\n" << board.Picture();
      }
      changed = changed || !same;
    }
    if (changed) besideAChange += quiet;
    board.driver.Step();
    idle = board.Resting() ? idle + 1 : 0;
  }
  return besideAChange;
}

// Each case needs a walk to change something at some frame (a fall, a spawn, a creator, a warp, a
// slide from either side) and has frames where pieces are still on their way and a walk would change
// nothing.
// Every scenario and slide case, built and handed to the check, which must leave the board settled.
void ForEachWalkBoard(const std::function<void(BoardPicture&)>& check) {
  auto run = [&check](const char* name, const std::vector<std::string>& rows,
                      const std::function<void(BoardPicture&)>& before, const std::function<void(BoardPicture&)>& after) {
    SCOPED_TRACE(name);
    BoardPicture board(BoardPicture::BuildLater, Rows(rows));
    if (before) before(board);
    board.Build();
    if (after) after(board);
    check(board);
    ExpectSettled(board);
  };
  for (const Scenario& s : Scenarios()) run(s.name, s.rows, s.prepare, nullptr);
  RunSlideCases(run);
}

TEST(Gravity, TheWalkIsLeftOutOnlyWhereItWouldChangeNothing) {
  ForEachWalkBoard([](BoardPicture& board) {
    const auto [changing, quiet] = WalkWhereTheDryRunSaysQuiet(board);
    EXPECT_GT(changing, 0);
    EXPECT_GT(quiet, 0);
  });
  // A cell with a choice of sides draws its side each time it is visited empty.
  std::string picture, drops;
  for (int i = 0; i < 81; ++i) {
    picture += i / 9 == 4 && i % 9 == 4 ? ". " : "R ";
    drops += i / 9 == 4 && i % 9 == 4 ? "UL " : "U ";
  }
  BoardPicture board(BoardPicture::BuildLater, picture, drops);
  board.stage().defaultSpawnLine.fill(false);
  board.Build();
  ASSERT_TRUE(board.At(4, 4)->HasManyDirs());
  Board::QuietMemo memo;
  EXPECT_EQ(board.At(4, 4)->QuietVisit(nullptr, memo), Board::kMayChange);
}

TEST(Gravity, AStartIsLeftOutOnlyWhereItsOwnChainWouldChangeNothing) {
  ForEachWalkBoard([](BoardPicture& board) { EXPECT_GT(WalkStartsWhereTheirChainIsQuiet(board), 0); });
}

}  // namespace

namespace {

// Before every frame until the board rests: where nothing the dry run reads was counted as changed
// since the last frame, the full dry run must give the last frame's answer. Gives the frames where
// the count held (the Matching step reuses a quiet answer there) and the frames where it moved.
// `during` may change the board before a frame.
std::pair<int, int> DryRunWhereTheCountHeld(BoardPicture& board,
                                            const std::function<void(BoardPicture&, int)>& during) {
  board.match->SetStep(StepType::Matching);
  int held = 0, moved = 0, idle = 0;
  bool have = false, lastMay = false;
  std::uint64_t lastAt = 0;
  for (int f = 0; f < 600 && idle < 3; ++f) {
    if (during) during(board, f);
    const std::uint64_t at = DropInputs::Changes();
    Board::QuietMemo memo;
    bool may = false;
    for (const Board* b : board.match->m_ListBoard)
      may = may || (b->IsNowItemEmpty() && b->QuietVisit(nullptr, memo) == Board::kMayChange);
    EXPECT_EQ(DropInputs::Changes(), at) << "the dry run changed an input";
    if (have && at == lastAt) {
      ++held;
      EXPECT_EQ(may, lastMay) << "frame " << f << "\n" << board.Picture();
    } else {
      ++moved;
    }
    have = true, lastMay = may, lastAt = at;
    board.driver.Step();
    idle = board.Resting() ? idle + 1 : 0;
  }
  return {held, moved};
}

TEST(Gravity, AQuietDryRunIsReusedOnlyWhileNothingItReadsChanged) {
  auto run = [](const char* name, const std::vector<std::string>& rows, const std::function<void(BoardPicture&)>& before,
                const std::function<void(BoardPicture&)>& after,
                const std::function<void(BoardPicture&, int)>& during = nullptr) {
    SCOPED_TRACE(name);
    BoardPicture board(BoardPicture::BuildLater, Rows(rows));
    if (before) before(board);
    board.Build();
    if (after) after(board);
    const auto [held, moved] = DryRunWhereTheCountHeld(board, during);
    EXPECT_GT(held, 0);
    EXPECT_GT(moved, 0);
    ExpectSettled(board);
  };
  for (const Scenario& s : Scenarios()) run(s.name, s.rows, s.prepare, nullptr);
  RunSlideCases(run);
  auto noSpawn = [](BoardPicture& b) { b.stage().defaultSpawnLine.fill(false); };
  // Changes from outside once the board rests, each counted by itself alone: the cells above must fall.
  auto onceAtRest = [](std::function<void(BoardPicture&)> change) {
    // The second frame at rest: the landing's own changes are counted the frame before.
    return [change, busy = false, rested = 0](BoardPicture& b, int) mutable {
      busy = busy || !b.Resting();
      rested = busy && b.Resting() ? rested + 1 : 0;
      if (rested == 2) change(b), busy = false;
    };
  };
  run("a block taken away under a column that waits",
      {"R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O # Y G B P", "B P O R . G B P O", "P O R Y . B P O R",
       "O R Y G B P O R Y", "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"},
      noSpawn, nullptr, onceAtRest([](BoardPicture& b) { b.At(4, 2)->PanelDestroy(PanelType::Fixed_Block); }));
  run("a resting piece taken away",
      {"R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P", "B P O R Y G B P O", "P O R Y G B P O R",
       "O R Y G B P O R Y", "R . G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"},
      noSpawn, nullptr, onceAtRest([](BoardPicture& b) { b.At(4, 8)->ItemDestroy(); }));
}

}  // namespace

namespace {

// The neighbours as the walk would find them without anything kept.
Board* FreshDrop(const Board* b) { return (*b)[b->DropDir()]; }

Board* FreshSide(const Board* b, bool left) {
  const Board* src = FreshDrop(b);
  if (!src) return nullptr;
  switch (b->DropDir()) {
    case DROP_DIR::U: return left ? src->Left() : src->Right();
    case DROP_DIR::D: return left ? src->Right() : src->Left();
    case DROP_DIR::L: return left ? src->Bottom() : src->Top();
    case DROP_DIR::R: return left ? src->Top() : src->Bottom();
    default: return nullptr;
  }
}

Board* FreshTop(const Board* b) {
  if (b->IsWarpOutBoard) return b->m_warpInBoard;
  Board* t = FreshDrop(b);
  while (t && t->IsEmptyPanel()) {
    Board* next = FreshDrop(t);
    if (next && next->HasManyDirs()) break;
    if (!next) return nullptr;
    t = next;
  }
  return t;
}

// Every frame until the board rests, each cell's kept neighbours against fresh ones. Gives the
// number of frames on which some cell's drop source differed from the first frame's.
int CheckKeptNeighbours(BoardPicture& board) {
  board.match->SetStep(StepType::Matching);
  std::vector<Board*> first;
  for (const Board* b : board.match->m_ListBoard) first.push_back(FreshDrop(b));
  int turned = 0, idle = 0;
  for (int f = 0; f < 600 && idle < 2; ++f) {
    bool differs = false, same = true;
    for (const Board* b : board.match->m_ListBoard) {
      const bool kept = b->GetDrop() == FreshDrop(b) && b->DropLeft() == FreshSide(b, true) &&
                        b->DropRight() == FreshSide(b, false) && b->GetDropBoard() == FreshTop(b);
      EXPECT_TRUE(kept) << "cell " << b->Index() << ", frame " << f;
      same = same && kept;
      differs = differs || FreshDrop(b) != first[static_cast<std::size_t>(b->Index())];
    }
    if (!same) break;
    turned += differs;
    board.driver.Step();
    idle = board.Resting() ? idle + 1 : 0;
  }
  return turned;
}

TEST(Gravity, KeptNeighboursAnswerAsFreshOnes) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.name);
    BoardPicture board(BoardPicture::BuildLater, Rows(s.rows));
    if (s.prepare) s.prepare(board);
    board.Build();
    CheckKeptNeighbours(board);
  }
  // Cells with a choice of sources draw one each time a piece lands on them, in every direction.
  SCOPED_TRACE("cells that draw their source");
  std::string picture, drops;
  for (int i = 0; i < 81; ++i) {
    const int x = i % 9, y = i / 9;
    picture += y >= 6 && x % 2 == 0 ? ". " : "R ";
    drops += y == 4 ? (x % 2 ? "UL " : "UR ") : y == 5 ? "ULR " : "U ";
  }
  BoardPicture board(BoardPicture::BuildLater, picture, drops);
  board.Build();
  EXPECT_GT(CheckKeptNeighbours(board), 0);
}

}  // namespace

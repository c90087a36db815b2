#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/pieces/ItemDrop.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

std::string Empty() {
  std::string s;
  for (int i = 0; i < 81; ++i) s += ". ";
  return s;
}

// A board with one red piece at (0, 0) and nothing falling on its own (the step stays Wait).
struct DropWorld {
  DropWorld(std::string_view picture = {}, std::string_view drops = {})
      : board(picture.empty() ? "R . . . . . . . . " + Empty().substr(18) : std::string(picture), drops) {
    board.stage().defaultSpawnLine.fill(false);
    piece = board.PieceAt(0, 0);
  }
  // Starts one segment of `piece` towards `des`; `done` counts the completions.
  void Segment(host::Vector3 des, bool create, bool side, Board* bd, DROP_DIR dir) {
    piece->StartCoroutine(piece->m_ItemDrop.Co_ItemDrop(
        piece, des, create, side, bd, [this] { ++done; }, dir));
  }
  BoardPicture board;
  Item* piece = nullptr;
  int done = 0;
};

// Speed after n frames of a first segment (growing acceleration), or of a later one.
TEST(ItemDrop, SpeedGrowsPerFrameByTheLawOfTheSegment) {
  const float r2 = 1.4142135f;
  struct Case {
    const char* name;
    bool create, side, later;
    float expected;  // speed after 10 frames
  };
  const Case cases[] = {
      {"spawned piece", true, false, false, 0.03f * 55},
      {"spawned piece on a side step", true, true, false, 0.03f * r2 * 55},
      {"board piece", false, false, false, 0.5f + 0.06f * 55},
      {"board piece on a side step", false, true, false, 0.5f + 0.06f * r2 * 55},
      {"later segment of a fall", false, false, true, 0.5f + 0.06f * 10},
      {"later segment on a side step (no factor)", false, true, true, 0.5f + 0.06f * 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropWorld w;
    if (c.later) w.piece->m_ItemDrop.FirstBoardDrop = false;
    w.Segment(w.board.At(0, 8)->GetBoardPos(), c.create, c.side, w.board.At(0, 8), DROP_DIR::U);
    w.board.driver.Step(9);  // the first frame ran inside the start
    const ItemDrop& d = w.piece->m_ItemDrop;
    EXPECT_NEAR(c.create ? d.C_Speed : d.E_Speed, c.expected, 1e-4f);
    EXPECT_EQ(w.done, 0);
  }
}

TEST(ItemDrop, SpeedNeverPassesTheCap) {
  DropWorld w;
  // Capped after about 25 frames, about 5 units down; the target lies 9 units down.
  w.Segment(w.piece->transform().position() + host::Vector3(0, -9, 0), false, false, w.board.At(0, 8), DROP_DIR::U);
  w.board.driver.Step(30);
  ASSERT_EQ(w.done, 0);
  EXPECT_FLOAT_EQ(w.piece->m_ItemDrop.E_Speed, 20.f);
  // 20 units a second at 60 frames a second.
  const float y0 = w.piece->transform().position().y;
  w.board.driver.Step();
  EXPECT_NEAR(y0 - w.piece->transform().position().y, 20.f / 60.f, 1e-4f);
}

TEST(ItemDrop, ArrivalIsTestedBySide) {
  const host::Vector3 des{1, 1, 0};
  struct Case {
    DROP_DIR dir;
    host::Vector3 at;
    bool arrived;
  };
  const Case cases[] = {
      {DROP_DIR::U, {1, 1.01f, 0}, false}, {DROP_DIR::U, {1, 1, 0}, true},     {DROP_DIR::U, {1, 0.9f, 0}, true},
      {DROP_DIR::D, {1, 0.99f, 0}, false}, {DROP_DIR::D, {1, 1.1f, 0}, true},  {DROP_DIR::L, {0.9f, 1, 0}, false},
      {DROP_DIR::L, {1.1f, 1, 0}, true},   {DROP_DIR::R, {1.1f, 1, 0}, false}, {DROP_DIR::R, {0.9f, 1, 0}, true},
      {DROP_DIR::List, {1, 1, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ItemDrop::Arrive(c.dir, c.at, des), c.arrived)
        << static_cast<int>(c.dir) << " " << c.at.x << "," << c.at.y;
}

TEST(ItemDrop, ShootingFarPastOrNearingAWarpEntryEndsTheSegmentOnTheTarget) {
  {
    SCOPED_TRACE("a frame that jumps more than 10 units past");
    DropWorld w;
    w.piece->m_ItemDrop.E_Speed = 20;
    const host::Vector3 des = w.piece->transform().position() + host::Vector3(0, -0.5f, 0);
    host::Time::SetTimeScale(100);  // one frame moves over 30 units
    w.Segment(des, false, false, w.board.At(0, 8), DROP_DIR::List);
    host::Time::SetTimeScale(1);
    EXPECT_EQ(w.done, 1);
    EXPECT_EQ(w.piece->transform().position(), des);
  }
  {
    SCOPED_TRACE("into a warp entry: within 0.2 units");
    DropWorld w;
    const host::Vector3 des = w.piece->transform().position() + host::Vector3(0, -0.5f, 0);
    w.Segment(des, false, false, nullptr, DROP_DIR::List);
    int frames = 0;
    while (!w.done && frames < 120) {
      w.board.driver.Step();
      ++frames;
    }
    EXPECT_EQ(w.done, 1);
    EXPECT_EQ(w.piece->transform().position(), des);
    EXPECT_TRUE(w.piece->m_ItemDrop.FirstBoardDrop);  // reset for its removal
  }
}

TEST(ItemDrop, LandingSoundPlaysOnceAtTheFinalCellOnTheFrameItLands) {
  BoardPicture board("R . . . . . . . . " + Empty().substr(18));
  board.stage().defaultSpawnLine.fill(false);
  Item* piece = board.PieceAt(0, 0);
  board.match->SetStep(StepType::Matching);
  Board* last = board.At(0, 8);
  for (int f = 0; f < 300 && board.Played("drop") == 0; ++f) {
    board.driver.Step();
    if (board.Played("drop")) {
      // The sound and the landing at the bottom come in the same frame.
      EXPECT_EQ(last->m_item, piece);
      EXPECT_FALSE(last->IsDropAnim);
    } else {
      EXPECT_TRUE(last->m_item != piece || last->IsDropAnim) << "landed silently at frame " << f;
    }
  }
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.Played("drop"), 1);
  EXPECT_EQ(last->m_item, piece);
  EXPECT_TRUE(piece->m_ItemDrop.FirstBoardDrop);  // at rest: state reset
}

// A spawned piece arriving in a cell that a downstream neighbour with a piece takes from starts its
// next segment afresh; the empty cell below keeps the fall going.
TEST(ItemDrop, AFollowerResetsASpawnedPiece) {
  for (bool follower : {false, true}) {
    SCOPED_TRACE(follower);
    std::string picture = std::string(". . . . . . . . . ") + (follower ? ". . R . . . . . . " : ". . . . . . . . . ");
    for (int i = 0; i < 63; ++i) picture += ". ";
    std::string drops = "U U U U U U U U U U U L U U U U U U ";
    for (int i = 0; i < 63; ++i) drops += "U ";
    BoardPicture board(picture, drops);
    board.stage().defaultSpawnLine.fill(false);
    Board* into = board.At(1, 1);
    Item* spawned = into->CreateItem(ItemType::Normal, ColorType::BLUE);
    spawned->transform().SetPosition(into->GetBoardPos() + host::Vector3(0, 0.72f, 0));
    int done = 0;
    spawned->StartCoroutine(spawned->m_ItemDrop.Co_ItemDrop(
        spawned, into->GetBoardPos(), true, false, into, [&done] { ++done; }, DROP_DIR::U));
    for (int f = 0; f < 120 && !done; ++f) board.driver.Step();
    ASSERT_EQ(done, 1);
    EXPECT_EQ(spawned->m_ItemDrop.CreateDrop, !follower);
    EXPECT_EQ(spawned->m_ItemDrop.FirstBoardDrop, follower);
    EXPECT_EQ(board.Played("drop"), 0);  // the top feeder is empty: the fall goes on
    spawned->Destroy();
  }
}

}  // namespace

namespace {

// Two pieces falling to the bottom row, started in one frame, either through StartDrop or through the
// waiting routine on the target cells; each frame's positions and the order of arrivals.
struct FallTrace {
  std::vector<host::Vector3> positions;
  std::vector<int> arrivals;
};

// Two ways to the same fall: every piece at the same place on every frame, arriving in the same order.
void ExpectSameFall(const FallTrace& a, const FallTrace& b) {
  ASSERT_EQ(a.positions.size(), b.positions.size());
  for (std::size_t i = 0; i < a.positions.size(); ++i) {
    EXPECT_EQ(a.positions[i].x, b.positions[i].x) << i;
    EXPECT_EQ(a.positions[i].y, b.positions[i].y) << i;
  }
  EXPECT_EQ(a.arrivals, b.arrivals);
}

FallTrace Fall(bool direct, int growFrames) {
  DropWorld w("R . R . . . . . . " + Empty().substr(18));
  FallTrace out;
  Item* pieces[] = {w.board.PieceAt(0, 0), w.board.PieceAt(2, 0)};
  for (int i = 0; i < 2; ++i) {
    Item* p = pieces[i];
    Board* to = w.board.At(2 * i, 8);
    p->m_CreateAnim = growFrames > 0;
    auto arrived = [&out, i] { out.arrivals.push_back(i); };
    if (direct)
      p->StartDrop(*to, to->GetBoardPos(), false, false, to, arrived, DROP_DIR::U);
    else
      to->StartCoroutine(p->DropAnim(to->GetBoardPos(), false, false, to, arrived, DROP_DIR::U));
  }
  for (int f = 0; f < 120; ++f) {
    if (f == growFrames)
      for (Item* p : pieces) p->m_CreateAnim = false;
    for (Item* p : pieces) out.positions.push_back(p->transform().position());
    w.board.driver.Step();
  }
  return out;
}

TEST(ItemDrop, StartDropFallsAsTheWaitingRoutineWould) {
  for (int grow : {0, 5}) {
    SCOPED_TRACE(grow ? "a growing piece waits" : "a piece with no growth");
    const FallTrace direct = Fall(true, grow), waiting = Fall(false, grow);
    ExpectSameFall(direct, waiting);
    if (HasFatalFailure()) return;
    EXPECT_EQ(direct.arrivals.size(), 2u);
    // Nothing moves while the piece grows.
    if (grow) {
      EXPECT_EQ(direct.positions[2 * 4].y, direct.positions[0].y);
    }
  }
}

}  // namespace

namespace {

// The wait as a routine that looks at the growth every frame, for comparison.
host::Routine PollThenFall(Item* p, host::Vector3 des, Board* bd, std::function<void()> done) {
  const unsigned serial = p->m_Serial;
  while (p->m_CreateAnim) {
    co_await host::NextFrame();
    if (!Item::IsSame(p, serial)) co_return;
  }
  if (!p->gameObject()->activeInHierarchy()) co_return;
  p->StartCoroutine(p->m_ItemDrop.Co_ItemDrop(p, des, false, false, bd, std::move(done), DROP_DIR::U));
}

// Stops a growth from a routine of its own, started after the waits: it runs after them in a frame.
host::Routine StopGrowth(Item* p, int frames) {
  for (int i = 0; i < frames; ++i) co_await host::NextFrame();
  p->m_CreateAnim = false;
}

// Three pieces fall from the top row: 0 and 2 grow first (0's growth is stopped by a later routine,
// 2's by the test before its frame), 1 does not. With `handBack` piece 2 is handed back mid-growth,
// then is out again with its growth over.
FallTrace GrowAndFall(bool poll, bool handBack) {
  DropWorld w("R . R . R . . . . " + Empty().substr(18));
  FallTrace out;
  Item* pieces[] = {w.board.PieceAt(0, 0), w.board.PieceAt(2, 0), w.board.PieceAt(4, 0)};
  pieces[0]->m_CreateAnim = pieces[2]->m_CreateAnim = true;
  for (int i = 0; i < 3; ++i) {
    Item* p = pieces[i];
    Board* to = w.board.At(2 * i, 8);
    auto arrived = [&out, i] { out.arrivals.push_back(i); };
    if (poll && p->m_CreateAnim)
      to->StartCoroutine(PollThenFall(p, to->GetBoardPos(), to, arrived));
    else
      p->StartDrop(*to, to->GetBoardPos(), false, false, to, arrived, DROP_DIR::U);
  }
  w.board.At(8, 8)->StartCoroutine(StopGrowth(pieces[0], 6));
  for (int f = 0; f < 120; ++f) {
    if (f == 3) {
      if (handBack)
        pieces[2]->gameObject()->SetActive(false);
      else
        pieces[2]->m_CreateAnim = false;
    }
    if (f == 5 && handBack) {
      pieces[2]->gameObject()->SetActive(true);
      pieces[2]->m_CreateAnim = false;
    }
    for (Item* p : pieces) out.positions.push_back(p->transform().position());
    w.board.driver.Step();
  }
  return out;
}

TEST(ItemDrop, AGrowingPieceStartsItsFallOnTheFrameAFrameByFrameLookWould) {
  for (bool handBack : {false, true}) {
    SCOPED_TRACE(handBack ? "a piece handed back while it grows" : "growths stopped by the test and by a routine");
    const FallTrace waited = GrowAndFall(false, handBack), polled = GrowAndFall(true, handBack);
    ExpectSameFall(waited, polled);
    if (HasFatalFailure()) return;
    // A piece handed back does not fall, even once it is out again.
    EXPECT_EQ(waited.arrivals.size(), handBack ? 2u : 3u);
  }
}

}  // namespace

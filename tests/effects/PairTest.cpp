// Two swapped special pieces that are not rainbows: timelines, colours, completion and the busy
// flag, fired through the leading piece as the swap does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "effects/fx/LineEffect.h"
#include "effects/fx/Vibrator.h"
#include "host/clients/VibratorDevice.h"
#include "tests/effects/AbilityScene.h"

namespace {

// A scene with two special pieces set up as a finished swap: a is the first touched cell and b the
// second. Swap_A and Swap_B are static, so they have to be set again for each new scene, or they
// would still point at pieces of the previous one.
struct Pair {
  AbilityScene s;
  int a, b;
  // The scene is the first member and so is built before a and b; that is why it takes a_ and b_,
  // as the members hold nothing yet at that point.
  Pair(int a_, const char* ta, int b_, const char* tb, const char* fill = "G", bool hold = true)
      : s(Sparse({{a_, ta}, {b_, tb}}, fill), hold), a(a_), b(b_) {
    Item::Swap_A = s.At(a)->m_item;
    Item::Swap_B = s.At(b)->m_item;
  }
  // The leader's cell fires with its partner's type, as the swap does.
  void Fire(int leader) {
    // The type is read from the partner's cell before the burst, so the partner must still hold a
    // piece when this is called.
    const int partner = leader == a ? b : a;
    s.At(leader)->CombineBrust(s.At(partner)->m_item->m_ItemType);
  }
  // Gives the frame of the first completion recorded for the cell, or -1 if there was none, which
  // no expected frame can equal.
  int CompletionOf(int cell) const {
    for (const auto& e : s.rec.Of(BurstRecorder::Complete))
      if (e.cell == cell) return e.frame;
    return -1;
  }
  // A set drops order and repeats, so it suits tests that ask which cells were hit and not when or
  // how often.
  std::set<int> Burst() const {
    const auto v = s.rec.Cells(BurstRecorder::Brust);
    return {v.begin(), v.end()};
  }
};

// The line effects showing now: form (x row, y column, c cross), cell under it, display colour.
struct Shown {
  char form;
  int cell;
  host::Color tint;
};
// Reads the form off the live objects: four beams make a cross, otherwise an angle of 90 on the
// first beam makes a row and any other angle a column. The cell is found by comparing positions
// within 0.01 and stays -1 if no cell lies there. The search is not limited to the given scene,
// which only supplies the cell positions.
std::vector<Shown> LineEffects(const AbilityScene& s) {
  std::vector<Shown> out;
  for (LineEffect* e : host::FindObjectsOfType<LineEffect>()) {
    const auto beams = e->ShownBeams();
    const float angle = e->m_LienObject[0]->transform().localEulerAngles().z;
    const char form = beams.size() == 4 ? 'c' : angle == 90 ? 'x' : 'y';
    const host::Vector3 p = e->transform().position();
    int cell = -1;
    for (const Board* b : s.board.match->m_ListBoard) {
      const host::Vector3 q = b->GetBoardPos();
      if (std::abs(q.x - p.x) < 0.01f && std::abs(q.y - p.y) < 0.01f) cell = b->Index();
    }
    out.push_back({form, cell, e->m_Tint});
  }
  return out;
}
// Compares red, green and blue but not alpha, so a fading effect still matches its colour.
bool Has(const std::vector<Shown>& shown, char form, int cell, ColorType color) {
  const host::Color c = EffectManager::GetColor(color);
  return std::any_of(shown.begin(), shown.end(), [&](const Shown& x) {
    return x.form == form && x.cell == cell && x.tint.r == c.r && x.tint.g == c.g && x.tint.b == c.b;
  });
}

// In both cases the row takes the colour of the x piece and the column that of the y piece, so
// swapping which one is touched first does not change the match. Both effects stand on the second
// cell.
TEST(Pair, LineColoursByTheFirstTouchedKind) {
  struct Case {
    const char* a;
    const char* b;
    ColorType row, column;
  };
  for (const Case& c : {Case{"Ry", "Bx", ColorType::BLUE, ColorType::RED}, Case{"Rx", "By", ColorType::RED, ColorType::BLUE}}) {
    SCOPED_TRACE(c.a);
    Pair p(Cell(4, 4), c.a, Cell(5, 4), c.b);
    p.Fire(p.a);
    p.s.rec.Advance(0.1f);
    const auto shown = LineEffects(p.s);
    EXPECT_TRUE(Has(shown, 'x', p.b, c.row));
    EXPECT_TRUE(Has(shown, 'y', p.b, c.column));
    EXPECT_EQ(p.CompletionOf(p.a), 1);  // the leader reports a frame later
    p.s.rec.Advance(0.3f);
    // Row and column beams start from B's neighbours 0.3 s after the pair.
    EXPECT_EQ(p.s.rec.CellsAt(BurstRecorder::Brust, 18), (std::vector<int>{Cell(4, 4), Cell(6, 4), Cell(5, 3), Cell(5, 5)}))
        << p.s.rec.Dump();
  }
}

// Goes through Switching and not Fire, so the board itself picks the leader. The kinds are sorted
// before the comparison because the order of the reports does not matter here.
TEST(Pair, LinePairReportsLineTwiceAndLineLineOnce) {
  AbilityScene s(Sparse({{Cell(4, 4), "Rx"}, {Cell(5, 4), "By"}}, "."), true);
  Item* a = s.board.PieceAt(4, 4);
  Item* b = s.board.PieceAt(5, 4);
  Item::Swap_A = a;
  Item::Swap_B = b;
  s.board.match->Switching(a, b);
  s.rec.Advance(2);
  std::vector<MissionKind> kinds;
  for (const auto& r : s.board.mission->m_Reports)
    if (r.type == MissionType::OrderS) kinds.push_back(r.kind);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<MissionKind>{MissionKind::Line, MissionKind::Line, MissionKind::Line_Line}));
  EXPECT_EQ(s.board.PieceCount(), 0);
}

TEST(Pair, CrossRaisedThenRowColumnAndCross) {
  struct Case {
    const char* a;
    const char* b;
    ColorType color;
  };
  // A's colour when B holds a cross, else B's.
  for (const Case& c : {Case{"R+", "B+", ColorType::RED}, Case{"R+", "Bx", ColorType::BLUE}, Case{"Rx", "B+", ColorType::RED}}) {
    SCOPED_TRACE(std::string(c.a) + c.b);
    Pair p(Cell(4, 4), c.a, Cell(4, 5), c.b);
    // The piece with the cross leads; if both have one, it is the first touched. The effects still
    // stand on the second cell, whichever leads.
    const int cross = std::string(c.a).back() == '+' ? p.a : p.b;
    p.Fire(cross);
    p.s.rec.Advance(0.4f);
    const auto shown = LineEffects(p.s);
    EXPECT_EQ(shown.size(), 3u);
    for (char form : {'x', 'y', 'c'}) EXPECT_TRUE(Has(shown, form, p.b, c.color)) << form;
    p.s.rec.Advance(1);
    // Raised for 0.35 s, then 0.3 s to the beams.
    const auto frames = p.s.rec.Frames(BurstRecorder::Brust);
    // The lowest frame is taken below, and min_element on an empty list would give an iterator
    // that must not be read. At 60 frames a second 0.35 s is 21 frames and 0.3 s is 18, so the
    // first burst falls on frame 39.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(*std::min_element(frames.begin(), frames.end()), 21 + 18);
  }
}

// Lists the cells whose offset from the centre passes the test. An index is row * 9 + column, so
// around cell 40 the index 31 gives dx 0 and dy -1, one row up. The centre is left out whatever
// keep says.
std::set<int> Cells(const std::function<bool(int dx, int dy)>& keep, int center) {
  std::set<int> out;
  for (int i = 0; i < 81; ++i)
    if (i != center && keep(i % 9 - center % 9, i / 9 - center / 9)) out.insert(i);
  return out;
}

TEST(Pair, BombAndLineClearThreeRowsAndColumnsThenComplete) {
  // B on the left border: the beams that would start off the board are skipped.
  for (int bCell : {Cell(4, 4), Cell(0, 4)}) {
    SCOPED_TRACE(bCell);
    Pair p(bCell + 1, "Rx", bCell, "B*", ".", false);
    // Cleared first, so that finding it set after Fire proves the pair's own routine raised it.
    p.s.board.match->SpecialEffect = false;
    p.Fire(p.b);
    EXPECT_TRUE(p.s.board.match->SpecialEffect);
    p.s.rec.Advance(1.5f);
    // Around (4,4) this is 44 cells. At (0,4) the column to the left does not exist, which leaves
    // 38.
    const std::set<int> want = Cells([](int dx, int dy) { return std::abs(dx) <= 1 || std::abs(dy) <= 1; }, bCell);
    std::set<int> beams;
    // Bursts before frame 36 are not part of the beams and would blur the comparison with the
    // three rows and columns.
    for (const auto& e : p.s.rec.Of(BurstRecorder::Brust))
      if (e.frame >= 36) beams.insert(e.cell);
    EXPECT_EQ(beams, want);
    EXPECT_EQ(p.s.rec.CellsAt(BurstRecorder::CombineBrust, 18), (std::vector<int>{p.a, p.b}));
    EXPECT_EQ(p.CompletionOf(p.b), 60);  // after the beams
    const auto special = p.s.rec.Of(BurstRecorder::SpecialEffect);
    ASSERT_EQ(special.size(), 2u);
    EXPECT_EQ(special[1].arg, 0);
    EXPECT_EQ(special[1].frame, 60);
  }
}

TEST(Pair, BombAndCrossCompleteBeforeTheirDiagonals) {
  // B in the middle, then on the top border (no N(TOP): its effect and beams are skipped).
  for (int bCell : {Cell(4, 4), Cell(4, 0)}) {
    SCOPED_TRACE(bCell);
    Pair p(bCell + 9, "R+", bCell, "B*", ".", false);
    p.Fire(p.b);
    EXPECT_TRUE(p.s.board.match->SpecialEffect);
    p.s.rec.Advance(0.5f);
    const auto shown = LineEffects(p.s);
    EXPECT_TRUE(Has(shown, 'c', p.b, ColorType::BLUE));           // the bomb's colour at B
    // With B on the top border bCell - 9 is -5. LineEffects reports -1 at the lowest, so Has is
    // false there, as the border case expects.
    EXPECT_EQ(Has(shown, 'c', bCell - 9, ColorType::RED), bCell >= 9);  // the cross's colour above
    EXPECT_TRUE(Has(shown, 'c', bCell + 9, ColorType::RED));      // and below
    p.s.rec.Advance(1.5f);
    EXPECT_EQ(p.CompletionOf(p.b), 42);
    const auto frames = p.s.rec.Frames(BurstRecorder::Brust);
    EXPECT_EQ(*std::min_element(frames.begin(), frames.end()), 42);
    // Three parallel diagonals each way from B.
    const std::set<int> want = Cells(
        [](int dx, int dy) {
          // d1 is constant along one diagonal direction and d2 along the other, so a limit of 1
          // keeps three parallel lines each way. Offset (1,0) gives 1 and 1 and is hit; (2,0)
          // gives 2 and 2 and is not; (2,2) gives 0 and 4 and is hit.
          const int d1 = dx - dy, d2 = dx + dy;
          return (std::abs(d1) <= 1 && std::abs(d2) >= 1) || (std::abs(d2) <= 1 && std::abs(d1) >= 1);
        },
        p.b);
    EXPECT_EQ(p.Burst(), want);
    const auto special = p.s.rec.Of(BurstRecorder::SpecialEffect);
    ASSERT_EQ(special.size(), 2u);
    EXPECT_EQ(special[0].frame, 0);
    // The flag outlasts the completion at frame 42 by 30 frames, so the board still counts as busy
    // for half a second after the caller is told it is done.
    EXPECT_EQ(special[1].frame, 72);
  }
}

TEST(Pair, BombAndLineVibrateOnceWhenSwitchedOn) {
  Pair p(Cell(4, 5), "Rx", Cell(4, 4), "B*", ".");
  Vibrator::isVibrator = true;
  host::VibratorDevice::Reset();
  p.Fire(p.b);
  p.s.rec.Advance(1.5f);
  // Switched off before the ASSERT, which leaves the test at once on failure; the static flag
  // would otherwise stay on for later tests.
  Vibrator::isVibrator = false;
  ASSERT_EQ(host::VibratorDevice::Calls().size(), 1u);
  EXPECT_EQ(host::VibratorDevice::Calls()[0].kind, host::VibratorCall::Kind::Duration);
  EXPECT_EQ(host::VibratorDevice::Calls()[0].milliseconds, 400);
}

TEST(Pair, BombAndBombRingsByABorderAndVibration) {
  for (bool vibrate : {false, true}) {
    SCOPED_TRACE(vibrate);
    Pair p(Cell(1, 4), "R*", Cell(0, 4), "B*");
    Vibrator::isVibrator = vibrate;
    host::VibratorDevice::Reset();
    p.Fire(p.a);
    p.s.rec.Advance(1.5f);
    Vibrator::isVibrator = false;
    EXPECT_EQ(p.CompletionOf(p.a), 54);  // before the rings
    int cells = 0;
    // The rings follow each other 6 frames apart, at frames 54, 60 and 66. Cut off by the left
    // border, they fill columns 0 to 3 and rows 1 to 7: 28 cells less B itself, so 27, with one
    // vibration for each cell.
    for (int k = 1; k <= 3; ++k) {
      std::vector<int> ring;
      for (const Board* b : p.s.At(p.b)->GetBoardAround(k, true)) ring.push_back(b->Index());
      EXPECT_EQ(p.s.rec.CellsAt(BurstRecorder::Brust, 54 + 6 * (k - 1)), ring) << k;
      cells += static_cast<int>(ring.size());
    }
    EXPECT_EQ(cells, 4 * 7 - 1);
    const auto& calls = host::VibratorDevice::Calls();
    EXPECT_EQ(calls.size(), vibrate ? static_cast<std::size_t>(cells) : 0u);
    for (const auto& c : calls) {
      EXPECT_EQ(c.kind, host::VibratorCall::Kind::Pattern);
      EXPECT_EQ(c.pattern, (std::vector<std::int64_t>{50, 50}));
      EXPECT_EQ(c.repeat, -1);
    }
  }
}

TEST(Pair, VibrationOffReachesNothing) {
  Vibrator::isVibrator = false;
  host::VibratorDevice::Reset();
  Vibrator::Vibrate();
  Vibrator::Vibrate(400);
  Vibrator::Vibrate({50, 50}, -1);
  Vibrator::Cancel();
  // While the flag is off even Cancel is held back, so the device sees no call of any kind; once
  // it is on, both calls below arrive in order.
  EXPECT_TRUE(host::VibratorDevice::Calls().empty());
  Vibrator::isVibrator = true;
  Vibrator::Vibrate(400);
  Vibrator::Cancel();
  Vibrator::isVibrator = false;
  ASSERT_EQ(host::VibratorDevice::Calls().size(), 2u);
  EXPECT_EQ(host::VibratorDevice::Calls()[0].milliseconds, 400);
  EXPECT_EQ(host::VibratorDevice::Calls()[1].kind, host::VibratorCall::Kind::Cancel);
}

TEST(Pair, SpecialEffectFramesPerRoutine) {
  struct Case {
    const char* a;
    const char* b;
    bool bLeads;
    std::vector<int> changes;  // frames SpecialEffect flips (set at the start shows as frame 0)
  };
  // An empty list means the flag must not change at all. Of these routines just the bomb with a
  // line and the bomb with a cross raise it, and they lower it at 60 and 72, the same frames as in
  // the tests above.
  const std::vector<Case> cases = {
      {"Rx", "By", false, {}},     {"R+", "Bx", false, {}},    {"R*", "B*", false, {}},
      {"Rx", "B*", true, {0, 60}}, {"R+", "B*", true, {0, 72}}, {"Rx", "Bf", false, {}},
      {"Rx", ".", false, {}},      {"R+", ".", false, {}},     {"R*", ".", false, {}},
      {"@", ".", false, {}},       {"=", ".", false, {}},      {"%", ".", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + c.b);
    Pair p(Cell(4, 4), c.a, Cell(4, 5), c.b, ".", false);
    // A partner of "." means there is no second piece, so the cell is burst plainly and bLeads is
    // not used.
    if (std::string(c.b) == ".")
      p.s.At(p.a)->Brust(false, 0, true, false);  // alone
    else
      p.Fire(c.bLeads ? p.b : p.a);
    std::vector<int> changes;
    p.s.rec.Advance(2);
    for (int f : p.s.rec.Frames(BurstRecorder::SpecialEffect)) changes.push_back(f);
    EXPECT_EQ(changes, c.changes);
  }
}

}  // namespace

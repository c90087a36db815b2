#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/flow/AbilityPort.h"
#include "board/flow/BoardHooks.h"
#include "FlowScene.h"
#include "board/pieces/ZerevOzu.h"
#include "tests/fixtures/BoardPicture.h"
#include "tests/fixtures/BurstRecorder.h"

namespace {

// Records which routine a piece asks for and keeps the completions handed over to it.
class RecordingPort : public AbilityPort {
 public:
  // Registers itself in the base class for as long as it lives, so a test needs only to declare
  // one, and only one at a time. Copying is barred because the end of a copy would clear the
  // pointer while the first port is still in use.
  RecordingPort() { port_ = this; }
  ~RecordingPort() { port_ = nullptr; }
  RecordingPort(const RecordingPort&) = delete;
  RecordingPort& operator=(const RecordingPort&) = delete;

  std::vector<std::string> calls;
  std::vector<Callback> held;
  bool running = false;
  bool AbilitiesRunning() const override { return running; }
  void Finish() {
    auto h = std::move(held);
    for (auto& c : h)
      if (c) c();
  }

  // Routines without a callback leave the default, so they are noted but give Finish nothing to
  // run.
  void Note(const char* name, Callback c = nullptr) {
    calls.emplace_back(name);
    if (c) held.push_back(std::move(c));
  }
  void Ability_LineX(Board*, ColorType) override { Note("LineX"); }
  void Ability_LineY(Board*, ColorType) override { Note("LineY"); }
  void Ability_Cross(Board*, ColorType) override { Note("Cross"); }
  // An unexpected argument is noted under a name with a question mark and so fails the comparison
  // of names. The range must be 1 here and 3 for BombBomb, and the butterfly's combine must be -1.
  void Ability_Bomb(Board*, Item*, int range, Callback c) override { Note(range == 1 ? "Bomb" : "Bomb?", c); }
  void Ability_Rainbow(Board*, Callback c) override { Note("Rainbow", c); }
  void Ability_Butterfly(Board*, ColorType, int combine) override { Note(combine == -1 ? "Butterfly" : "Butterfly?"); }
  void Ability_BonusCross(Board*) override { Note("BonusCross"); }
  void Ability_BonusBomb(Board*, int) override { Note("BonusBomb"); }
  void Ability_LineLine(ColorType) override { Note("LineLine"); }
  void Ability_LineXButterfly() override { Note("LineXButterfly"); }
  void Ability_LineYButterfly() override { Note("LineYButterfly"); }
  void Ability_CrossButterfly() override { Note("CrossButterfly"); }
  void Ability_CrossLine(ColorType) override { Note("CrossLine"); }
  void Ability_BombButterfly(Board*) override { Note("BombButterfly"); }
  void Ability_BombLine(ColorType, Callback c) override { Note("BombLine", c); }
  void Ability_BombCross(ColorType, Callback c) override { Note("BombCross", c); }
  void Ability_BombBomb(Board*, int range, Callback c) override { Note(range == 3 ? "BombBomb" : "BombBomb?", c); }
  void Ability_RainbowNormal(Board*, Callback c) override { Note("RainbowNormal", c); }
  void Ability_RainbowButterfly(Board*) override { Note("RainbowButterfly"); }
  void Ability_RainbowLine(Board*) override { Note("RainbowLine"); }
  void Ability_RainbowCross(Board*) override { Note("RainbowCross"); }
  void Ability_RainbowBomb(Board*) override { Note("RainbowBomb"); }
  void Ability_RainbowRainbow(Board*, Callback c) override { Note("RainbowRainbow", c); }
  void Ability_ButterflyButterfly(Board*, ColorType) override { Note("ButterflyButterfly"); }
  void Ability_CakePanel(Board*, Callback c) override { Note("Cake", c); }
  void Ability_ZerevOzu(Board*, int, Callback c) override { Note("ZerevOzu", c); }
  void Ability_Ghost(Board*, Callback c, bool) override { Note("Ghost", c); }
};

// Puts the given tokens at their cell indices and a dot in each of the remaining cells of the 81.
std::string Sparse(const std::vector<std::pair<int, std::string>>& cells) {
  std::vector<std::string> tokens(81, ".");
  for (const auto& [i, t] : cells) tokens[i] = t;
  std::string s;
  for (const auto& t : tokens) s += t + " ";
  return s;
}

// Neighbours in the middle row: with index = y * 9 + x, 40 is (4, 4) and 41 is (5, 4).
constexpr int A = 40, B = 41;
// A marker and not a delay, so it must stay apart from the real frame counts in the tables, of
// which 18 is the largest.
constexpr int kByRoutine = 99;  // the routine reports, here 10 frames after it started

// The frame, relative to `from`, in which cell `cell` reported its burst; -1 for none.
int CompletionFrame(const BurstRecorder& rec, int cell, int from) {
  // The first completion of the cell counts; a later one does not change the answer.
  for (const auto& e : rec.Of(BurstRecorder::Complete))
    if (e.cell == cell) return e.frame - from;
  return -1;
}

// Of the special-piece goal units.
std::vector<MissionKind> Reports(const MissionManager* mission) {
  // Sorting makes the order of reporting irrelevant but keeps duplicates, so two bombs must show
  // up as Bomb twice. Expected lists have to be written in the order of the enum's values.
  std::vector<MissionKind> out;
  for (const auto& r : mission->m_Reports)
    if (r.type == MissionType::OrderS) out.push_back(r.kind);
  std::sort(out.begin(), out.end());
  return out;
}

struct AloneCase {
  const char* token;
  const char* routine;
  int completion;  // frames after the burst, or kByRoutine
  std::vector<MissionKind> goals;
};

TEST(SpecialPiece, AloneFiresItsRoutineAndReportsAsItsKindSays) {
  using K = MissionKind;
  // Lines, the cross and the butterfly complete in the frame of the burst and the bonus pieces a
  // fixed time later. Only the bomb and the rainbow wait for their routine.
  const std::vector<AloneCase> cases = {
      {"Rx", "LineX", 0, {K::Line}},      {"Ry", "LineY", 0, {K::Line}},          {"R+", "Cross", 0, {K::Cross}},
      {"Rf", "Butterfly", 0, {}},         {"R*", "Bomb", kByRoutine, {K::Bomb}}, {"@", "Rainbow", kByRoutine, {K::Rainbow}},
      {"=", "BonusCross", 1, {}},         {"%", "BonusBomb", 18, {}},
  };
  for (const AloneCase& c : cases) {
    SCOPED_TRACE(c.token);
    BoardPicture board(Sparse({{A, c.token}}));
    // Keeps gravity still, so nothing falls into the burst cell while frames are counted and the
    // cell can be checked as empty at the end.
    board.match->SpecialEffect = true;
    RecordingPort port;
    BurstRecorder rec(board);
    board.At(4, 4)->Brust(false, 0, true, false);
    if (c.completion == kByRoutine) {
      // With the callback held, ten frames must pass without a completion. Finish then brings it
      // in frame 10, the value expected below.
      rec.Step(10);
      EXPECT_EQ(CompletionFrame(rec, A, 0), -1);
      port.Finish();
    }
    // Forty frames leave room for the longest fixed delay, 18.
    rec.Step(40);
    EXPECT_EQ(port.calls, std::vector<std::string>{c.routine});
    EXPECT_EQ(CompletionFrame(rec, A, 0), c.completion == kByRoutine ? 10 : c.completion) << rec.Dump();
    EXPECT_EQ(board.At(4, 4)->m_item, nullptr);
    EXPECT_EQ(Reports(board.mission), c.goals);
  }
}

// No port is registered here, so even the bomb and the rainbow must not wait for a callback. No
// frame runs between the burst and the check, which means the completion comes from within Brust
// itself.
TEST(SpecialPiece, WithoutRoutinesEveryKindCompletesAtOnce) {
  for (const char* token : {"Rx", "Ry", "R+", "Rf", "R*", "@", "=", "%"}) {
    SCOPED_TRACE(token);
    BoardPicture board(Sparse({{A, token}}));
    board.match->SpecialEffect = true;
    BurstRecorder rec(board);
    board.At(4, 4)->Brust(false, 0, true, false);
    EXPECT_EQ(CompletionFrame(rec, A, 0), 0);
  }
}

TEST(SpecialPiece, ALoneRainbowKeepsItsCellClosedUntilItsSweepEnds) {
  // The red piece stands at (4, 3), right above the rainbow. SpecialEffect is not set in this
  // test, so only the closed cell keeps that piece from falling.
  BoardPicture board(Sparse({{A, "@"}, {A - 9, "R"}}));
  RecordingPort port;
  board.At(4, 4)->Brust(false, 0, true, false);
  board.match->SetStep(StepType::Matching);
  for (int f = 0; f < 60; ++f) {
    board.driver.Step();
    EXPECT_TRUE(board.At(4, 4)->IsDropAnim);
  }
  EXPECT_EQ(board.At(4, 3)->m_item->m_Color, ColorType::RED);  // nothing fell into the rainbow's cell
  port.Finish();
  // The cell opens within Finish itself, before another frame runs; after that the red piece can
  // drop by one.
  EXPECT_FALSE(board.At(4, 4)->IsDropAnim);
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.At(4, 4)->m_item->m_Color, ColorType::RED);
}

// Each row is run in both orders of touch. The test works out the leading cell from the pieces, so
// leader only tells a pair from an ordinary swap.
struct PairCase {
  const char* a;  // first touched
  const char* b;
  char leader;    // 'A', 'B' or '-' for an ordinary swap
  const char* routine;
  int completion;  // frames after the pair burst began, or kByRoutine
  std::vector<MissionKind> goals;  // of both pieces, the passive half burst as a pair cell
};

TEST(SpecialPiece, PairsInBothOrders) {
  using K = MissionKind;
  // The goals hold each piece's own kind and, where there is one, the kind of the pair: a bomb
  // with a line gives Line, Bomb and Bomb_Line. A butterfly adds none, so with a bomb only Bomb is
  // left.
  const std::vector<PairCase> cases = {
      {"R*", "Gf", 'A', "BombButterfly", 0, {K::Bomb}},
      {"R*", "Gx", 'A', "BombLine", kByRoutine, {K::Line, K::Bomb, K::Bomb_Line}},
      {"R*", "Gy", 'A', "BombLine", kByRoutine, {K::Line, K::Bomb, K::Bomb_Line}},
      {"R*", "G+", 'A', "BombCross", kByRoutine, {K::Cross, K::Bomb, K::Bomb_Cross}},
      {"R*", "G*", 'A', "BombBomb", kByRoutine, {K::Bomb, K::Bomb, K::Bomb_Bomb}},
      {"Rx", "Gf", 'A', "LineXButterfly", 0, {K::Line}},
      {"Ry", "Gf", 'A', "LineYButterfly", 0, {K::Line}},
      {"Rx", "Gy", 'A', "LineLine", 1, {K::Line, K::Line, K::Line_Line}},
      {"Rx", "Gx", 'A', "LineLine", 1, {K::Line, K::Line, K::Line_Line}},
      {"R+", "Gf", 'A', "CrossButterfly", 0, {K::Cross}},
      {"R+", "Gx", 'A', "CrossLine", 1, {K::Line, K::Cross, K::Cross_Line}},
      {"R+", "G+", 'A', "CrossLine", 1, {K::Cross, K::Cross, K::Cross_Cross}},
      {"Rf", "Gf", 'A', "ButterflyButterfly", 0, {}},
      {"@", "Gf", 'A', "RainbowButterfly", 1, {K::Rainbow}},
      {"@", "Gx", 'A', "RainbowLine", 1, {K::Line, K::Rainbow, K::Rainbow_Line}},
      {"@", "G+", 'A', "RainbowCross", 1, {K::Cross, K::Rainbow, K::Rainbow_Cross}},
      {"@", "G*", 'A', "RainbowBomb", 1, {K::Bomb, K::Rainbow, K::Rainbow_Bomb}},
      {"@", "@", 'A', "RainbowRainbow", kByRoutine, {K::Rainbow, K::Rainbow, K::Rainbow_Rainbow}},
      {"@", "G", 'A', "RainbowNormal", kByRoutine, {K::Rainbow}},
      {"@", "J", 'A', "RainbowNormal", kByRoutine, {K::Rainbow}},
      {"@", "K", 'A', "RainbowNormal", kByRoutine, {K::Rainbow}},
      {"@", "D", '-', "", 0, {}},
      {"@", "S", '-', "", 0, {}},
      {"Rf", "G", '-', "", 0, {}},
      {"=", "G*", '-', "", 0, {}},
  };
  for (const PairCase& c : cases)
    for (bool flipped : {false, true}) {
      const char* first = flipped ? c.b : c.a;
      const char* second = flipped ? c.a : c.b;
      SCOPED_TRACE(std::string(first) + " onto " + second);
      BoardPicture board(Sparse({{A, first}, {B, second}}));
      board.match->SpecialEffect = true;
      RecordingPort port;
      BurstRecorder rec(board);
      Item* a = board.PieceAt(4, 4);
      Item* b = board.PieceAt(5, 4);
      // Switching is called directly, without a touch, so the test itself records which piece was
      // touched first.
      Item::Swap_A = a;
      Item::Swap_B = b;
      board.match->Switching(a, b);
      rec.Step(30);
      const auto combines = rec.Of(BurstRecorder::CombineBrust);
      // An ordinary swap must give neither a pair burst nor a routine call; its completion and
      // goals are not looked at.
      if (c.leader == '-') {
        EXPECT_TRUE(combines.empty()) << rec.Dump();
        EXPECT_TRUE(port.calls.empty());
        continue;
      }
      // The special piece of higher rank leads; of two of a rank, the first touched.
      auto rank = [](ItemType t) { return t == ItemType::Line_Y ? ItemType::Line_X : t; };
      // Both line kinds share one rank, so Rx with Gy is led by the first touched, cell A, in
      // either order. A bomb outranks a butterfly, so in the flipped run, where the bomb stands in
      // cell B, cell B leads.
      const bool sameKind = rank(a->m_ItemType) == rank(b->m_ItemType);
      const int leaderCell = sameKind || !flipped ? A : B;
      const int passiveCell = leaderCell == A ? B : A;
      ASSERT_EQ(combines.size(), 1u) << rec.Dump();
      EXPECT_EQ(combines[0].cell, leaderCell);
      const int from = combines[0].frame;
      // The recording port only notes the call and leaves the other cell alone, so the test bursts
      // the passive half by hand. Without this its goal report would be missing from the list.
      board.At(passiveCell % 9, passiveCell / 9)->CombineBrust(ItemType::None);
      if (c.completion == kByRoutine) {
        EXPECT_EQ(CompletionFrame(rec, leaderCell, from), -1);
        port.Finish();
        // The completion must fall in the very frame of Finish, so the expected delay is measured
        // from the start of the pair burst and not listed.
        EXPECT_EQ(CompletionFrame(rec, leaderCell, from), rec.Now() - from);
      } else {
        EXPECT_EQ(CompletionFrame(rec, leaderCell, from), c.completion) << rec.Dump();
      }
      EXPECT_EQ(port.calls, std::vector<std::string>{c.routine});
      rec.Step(30);
      EXPECT_EQ(Reports(board.mission), c.goals);
    }
}

TEST(SpecialPiece, BonusPiecesScoreOneStepMoreEachTime) {
  // The cells are (3, 3), (4, 4) and (5, 5), so no two of the pieces share a row or a column.
  BoardPicture board(Sparse({{30, "="}, {40, "%"}, {50, "="}}));
  board.match->SpecialEffect = true;
  ASSERT_EQ(board.match->BonusComboCnt, 1);
  std::vector<int> scores;
  // The hook is global and refers to a local vector, so it has to be cleared before the test
  // returns.
  BoardHooks::ScoreText = [&scores](Board*, int score, ColorType) { scores.push_back(score); };
  // Read before the first burst, while the piece is surely there. This one value serves for both
  // bonus kinds, so the scores are 1, 2 and 3 times the same base.
  const int base = board.PieceAt(3, 3)->DestoryScore;
  for (int cell : {30, 40, 50}) {
    board.At(cell % 9, cell / 9)->Brust(false, 0, true, false);
    board.driver.Step(5);
  }
  BoardHooks::ScoreText = nullptr;
  EXPECT_EQ(scores, (std::vector<int>{base, 2 * base, 3 * base}));
}

// A routine still to burst cells (a beam on its way) or a ZerevOzu in flight keeps the Matching
// step from taking the board for at rest: the stage is judged only once they have landed.
TEST(SpecialPiece, TheBoardIsNotAtRestWhileARoutineOrAFlightIsStillToLand) {
  for (const bool flight : {false, true}) {
    FlowScene scene;
    Stage stage = PlainStage(20);
    scene.Start(stage);
    ASSERT_TRUE(scene.SettleToWait());
    RecordingPort port;
    port.running = !flight;
    ZerevOzu::ZerevOzu_Fly = flight;
    scene.match->SetStep(StepType::Matching);
    scene.driver.Step(30);
    EXPECT_EQ(scene.match->m_StepType, StepType::Matching) << flight;
    port.running = false;
    ZerevOzu::ZerevOzu_Fly = false;
    EXPECT_TRUE(scene.SettleToWait(60)) << flight;
  }
}

}  // namespace

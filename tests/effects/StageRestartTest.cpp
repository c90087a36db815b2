// A stage started again (the replay) while long routines play: nothing of the old stage reaches
// the new board, the busy flag is not left held, and nothing touches an object the restart freed
// (run it under the address sanitizer). Also the scene torn down mid-routine.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/fx/Vibrator.h"
#include "host/core/SceneManager.h"
#include "tests/effects/AbilityScene.h"

namespace {

struct Long {
  const char* name;
  const char* picture;
  std::function<void(AbilityScene&)> start;
  int restartAfter;  // frames
};

// Side-by-side pieces in row 4, the rest of the board plain colours so the colour change and the
// sweep have plenty of picks.
std::string Row4(const char* a, const char* b) { return Sparse({{Cell(3, 4), a}, {Cell(4, 4), b}}, "G"); }

void Swap(AbilityScene& s) {
  Item::Swap_A = s.board.PieceAt(3, 4);
  Item::Swap_B = s.board.PieceAt(4, 4);
}

const Long kLong[] = {
    {"nothing running", "B B", [](AbilityScene&) {}, 1},
    {"swap only", "R* Bx", [](AbilityScene& s) { Swap(s); }, 1},
    {"rainbow pair in its show", "@ @",
     [](AbilityScene& s) { Swap(s); s.ability->Ability_RainbowRainbow(s.At(Cell(3, 4)), nullptr); }, 60},
    {"rainbow pair in its rings", "@ @",
     [](AbilityScene& s) { Swap(s); s.ability->Ability_RainbowRainbow(s.At(Cell(3, 4)), nullptr); }, 180},
    {"bomb and cross", "R* B+", [](AbilityScene& s) { Swap(s); s.ability->Ability_BombCross(ColorType::RED, nullptr); }, 20},
    {"bomb and line", "R* Bx", [](AbilityScene& s) { Swap(s); s.ability->Ability_BombLine(ColorType::RED, nullptr); }, 20},
    {"colour change", "@ Bx", [](AbilityScene& s) { Swap(s); s.ability->Ability_RainbowLine(s.At(Cell(3, 4))); }, 30},
    {"sweep", "@ B", [](AbilityScene& s) { s.ability->Ability_Rainbow(s.At(Cell(3, 4)), nullptr); }, 10},
    {"butterfly in flight", "Rf B",
     [](AbilityScene& s) { s.Run(s.ability->Co_Ability_Butterfly(s.At(Cell(3, 4)), ColorType::RED, -1)); }, 30},
    {"bomb pair", "R* B*", [](AbilityScene& s) { Swap(s); s.ability->Ability_BombBomb(s.At(Cell(4, 4)), 3, nullptr); }, 10},
    // Boosters run on the caller's object (here the effect manager's), which a new start keeps.
    {"thunder gathering", "B B",
     [](AbilityScene& s) { s.effects->StartCoroutine(s.ability->ColorThunder(s.At(Cell(3, 4)), nullptr)); }, 5},
    {"thunder striking", "B B",
     [](AbilityScene& s) { s.effects->StartCoroutine(s.ability->ColorThunder(s.At(Cell(3, 4)), nullptr)); }, 30},
    {"cross bomb", "B B",
     [](AbilityScene& s) { s.effects->StartCoroutine(s.ability->CrossBomb(s.At(Cell(3, 4)), nullptr)); }, 5},
};

TEST(StageRestartTest, ALongRoutineStopsWithItsStageAndLeavesTheBusyFlagFree) {
  for (const Long& c : kLong) {
    std::string pieces = c.picture;
    const auto space = pieces.find(' ');
    AbilityScene s(Row4(pieces.substr(0, space).c_str(), pieces.substr(space + 1).c_str()), false);
    // Started again with plain pieces only, so any burst after the restart is the old stage's.
    Stage record = s.board.stage();
    record.items.fill(ItemType::Normal);
    Vibrator::isVibrator = true;
    c.start(s);
    s.board.driver.Step(c.restartAfter);
    s.board.match->StartGame(record);
    s.rec.Restart();
    s.board.match->MissionPopupClosed();
    s.board.driver.Advance(8);
    Vibrator::isVibrator = false;
    // The replay's board was never hit by the old stage's blast: nothing burst without a move.
    EXPECT_TRUE(s.rec.Of(BurstRecorder::Brust).empty()) << c.name;
    EXPECT_TRUE(s.rec.Of(BurstRecorder::CombineBrust).empty()) << c.name;
    EXPECT_FALSE(s.board.match->SpecialEffect) << c.name;
    std::string why;
    EXPECT_TRUE(s.board.PiecesConsistent(&why)) << c.name << ": " << why;
    for (const Board* b : s.board.match->m_ListBoard)
      EXPECT_FALSE(b->IsItemBrusting || b->IsPanelBrusting || b->IsDropAnim) << c.name << " cell " << b->Index();
  }
}

TEST(StageRestartTest, TheSceneTornDownMidRoutineTouchesNothingFreed) {
  for (const Long& c : kLong) {
    std::string pieces = c.picture;
    const auto space = pieces.find(' ');
    AbilityScene s(Row4(pieces.substr(0, space).c_str(), pieces.substr(space + 1).c_str()), false);
    c.start(s);
    s.board.driver.Step(c.restartAfter);
    host::SceneManager::RegisterScene("Empty", [] {});
    s.board.driver.LoadScene("Empty");
    s.board.driver.Step(600);
    SUCCEED() << c.name;
  }
}

}  // namespace

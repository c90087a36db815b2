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

constexpr int A = 3 + 4 * 9, B = 4 + 4 * 9;

// The two cells as the swapped pair.
void Swap(AbilityScene& s) {
  Item::Swap_A = s.At(A)->m_item;
  Item::Swap_B = s.At(B)->m_item;
}

// Long routines and how far each has run when the stage starts again.
const Long kLong[] = {
    {"nothing running", "R* Bx", [](AbilityScene&) {}, 1},
    {"rainbow pair in its show", "@ @", [](AbilityScene& s) { s.ability->Ability_RainbowRainbow(s.At(A), nullptr); },
     60},
    {"rainbow pair in its rings", "@ @", [](AbilityScene& s) { s.ability->Ability_RainbowRainbow(s.At(A), nullptr); },
     180},
    {"bomb and cross", "R* B+", [](AbilityScene& s) { s.ability->Ability_BombCross(ColorType::RED, nullptr); }, 20},
    {"bomb and line", "R* Bx", [](AbilityScene& s) { s.ability->Ability_BombLine(ColorType::RED, nullptr); }, 20},
    {"bomb pair", "R* B*", [](AbilityScene& s) { s.ability->Ability_BombBomb(s.At(B), 3, nullptr); }, 10},
    {"colour change", "@ Bx", [](AbilityScene& s) { s.ability->Ability_RainbowLine(s.At(A)); }, 30},
    {"sweep", "@ B", [](AbilityScene& s) { s.ability->Ability_Rainbow(s.At(A), nullptr); }, 10},
    {"butterfly in flight", "Rf B",
     [](AbilityScene& s) { s.Run(s.ability->Co_Ability_Butterfly(s.At(A), ColorType::RED, -1)); }, 30},
    // Boosters run on the caller's object (here the effect manager's), which a new start keeps.
    {"thunder gathering", "B B",
     [](AbilityScene& s) { s.effects->StartCoroutine(s.ability->ColorThunder(s.At(A), nullptr)); }, 5},
    {"thunder striking", "B B",
     [](AbilityScene& s) { s.effects->StartCoroutine(s.ability->ColorThunder(s.At(A), nullptr)); }, 30},
    {"cross bomb", "B B", [](AbilityScene& s) { s.effects->StartCoroutine(s.ability->CrossBomb(s.At(A), nullptr)); },
     5},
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
    Swap(s);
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
    Swap(s);
    c.start(s);
    s.board.driver.Step(c.restartAfter);
    host::SceneManager::RegisterScene("Empty", [] {});
    s.board.driver.LoadScene("Empty");
    s.board.driver.Step(600);
    SUCCEED() << c.name;
  }
}

}  // namespace

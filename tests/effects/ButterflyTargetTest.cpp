// The butterfly's target: the cells each goal kind offers, the priority between goals, the
// fallbacks, and no flight without a target.

#include <gtest/gtest.h>

#include "board/layers/Panel.h"
#include "tests/effects/AbilityScene.h"

namespace {

// Cells as "x,y" names, in order.
std::string Names(const std::vector<Board*>& cells) {
  std::string out;
  for (const Board* b : cells) out += (out.empty() ? "" : " ") + std::to_string(b->X) + "," + std::to_string(b->Y);
  return out;
}

// R at 2,0 bursts; the bread at 1,1 takes a hit; the ice cage at 1,4 has no hit points left.
constexpr const char* kGoalsBoard =
    "R  Y  R  .  _  _  _  _  _ "
    "b  b  _  _  _  _  _  _  _ "
    "w  _  _  _  _  _  _  _  _ "
    "K  _  _  _  _  _  _  _  _ "
    "iG iG _  _  _  _  _  _  _ "
    "kR lR _  _  _  _  _  _  _ "
    "jB _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ ";

struct GoalsScene : AbilityScene {
  GoalsScene() : AbilityScene(kGoalsBoard, false) {
    board.At(2, 0)->IsItemBrusting = true;
    board.At(1, 1)->IsPanelBrusting = true;
    board.At(1, 4)->m_listPanel[0]->Defence = 0;
  }
  void Goals(std::vector<MissionInfo> goals) { board.mission->List_MsInfo_PC = std::move(goals); }
};

MissionInfo Goal(MissionKind kind, int count) { return {MissionType::OrderN, kind, count}; }

TEST(ButterflyTargetTest, EachGoalKindOffersItsCells) {
  GoalsScene s;
  const struct {
    MissionKind kind;
    const char* cells;
  } cases[] = {
      {MissionKind::Red, "0,0"},  // the bursting, the bottle-caged and the lolly-caged reds are out
      {MissionKind::Yellow, "1,0"},
      {MissionKind::Green, ""},  // caged in ice: cannot burst now
      {MissionKind::Bread, "0,1"},  // the other bread is taking a hit
      {MissionKind::IceCage, "0,4 1,4"},
      {MissionKind::LollyCage, "1,5"},
      {MissionKind::Bottle, ""},  // keys never burst
      {MissionKind::Wafer, "0,2"},
      // Idle, not jam yet, and no layer or a bottom layer that takes hits with hit points left.
      {MissionKind::Jam, "0,0 1,0 3,0 0,1 0,2 0,3 0,4 1,5"},
      {MissionKind::Bulb, ""},
  };
  for (const auto& c : cases) {
    std::vector<Board*> list;
    s.ability->GetMissionTargetBoards(c.kind, list);
    EXPECT_EQ(Names(list), c.cells) << host::EnumToName(c.kind);
  }
}

TEST(ButterflyTargetTest, GoalPriorityDecidesTheCandidates) {
  GoalsScene s;
  const struct {
    std::vector<MissionInfo> goals;
    bool jam;
    const char* cells;
  } cases[] = {
      {{Goal(MissionKind::Red, 3)}, false, "0,0"},
      {{Goal(MissionKind::Red, 0), Goal(MissionKind::Yellow, 1)}, false, "1,0"},
      {{Goal(MissionKind::Red, 3), Goal(MissionKind::Yellow, 2)}, false, "0,0 1,0"},
      {{Goal(MissionKind::Red, 3), Goal(MissionKind::Wafer, 1)}, true, "0,2"},
      {{Goal(MissionKind::Red, 3)}, true, "0,0 1,0 3,0 0,1 0,2 0,3 0,4 1,5"},
      {{Goal(MissionKind::Wafer, 0), Goal(MissionKind::Red, 3)}, true, "0,0 1,0 3,0 0,1 0,2 0,3 0,4 1,5"},
      // An open stele goal with no stele cell skips the wafer, jam and food rules.
      {{Goal(MissionKind::Stele, 1), Goal(MissionKind::Wafer, 1), Goal(MissionKind::Red, 3)}, true, "0,0"},
      // Nothing for the goals (and no key to burst): layer objects that a burst destroys.
      {{Goal(MissionKind::Green, 5)}, false, "0,1 0,2 0,4 1,4 1,5"},
      {{Goal(MissionKind::Green, 5), Goal(MissionKind::Bottle, 0)}, false, "0,1 0,2 0,4 1,4 1,5"},
  };
  for (const auto& c : cases) {
    s.Goals(c.goals);
    EXPECT_EQ(Names(s.ability->FlyTargetCandidates(c.jam)), c.cells)
        << c.goals.size() << " goals, first " << host::EnumToName(c.goals[0].kind);
  }
}

TEST(ButterflyTargetTest, ACakeOffersItsQuartersNotEatenYetOnce) {
  AbilityScene s(Sparse({{Cell(2, 2), "."}, {Cell(3, 2), "."}, {Cell(2, 3), "."}, {Cell(3, 3), "."}}, "_"), false);
  const PanelType parts[] = {PanelType::Cake_A, PanelType::Cake_B, PanelType::Cake_C, PanelType::Cake_D};
  const int cells[] = {Cell(2, 2), Cell(3, 2), Cell(2, 3), Cell(3, 3)};
  for (int i = 0; i < 4; ++i) s.At(cells[i])->GenPanel(parts[i], 3, 0, "");
  s.At(Cell(2, 3))->m_listPanel.back()->Defence = -1;  // an eaten quarter
  std::vector<Board*> list;
  s.ability->GetRemainCakeBoard(s.At(Cell(2, 2)), list);
  EXPECT_EQ(Names(list), "2,2 3,2 3,3");
  // With no goal to serve, the cake is a layer a burst destroys: its quarters once, by its anchor.
  s.board.mission->List_MsInfo_PC = {Goal(MissionKind::Red, 0)};
  EXPECT_EQ(Names(s.ability->FlyTargetCandidates(false)), "2,2 3,2 3,3");
}

TEST(ButterflyTargetTest, LastResortIsAnyPieceAndWithoutOneNothingFlies) {
  AbilityScene plain(
      "R  Y  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ "
      "_  _  _  _  _  _  _  _  _ ");
  plain.board.mission->List_MsInfo_PC = {Goal(MissionKind::Bottle, 0)};
  EXPECT_EQ(Names(plain.ability->FlyTargetCandidates(false)), "0,0 1,0");

  // The two pieces are bursting: no target, so nothing is made and nothing is reserved.
  plain.board.At(0, 0)->IsItemBrusting = plain.board.At(1, 0)->IsItemBrusting = true;
  EXPECT_EQ(plain.ability->GetFlyTargetBoard(false), nullptr);
  const int before = static_cast<int>(host::FindObjectsOfType<Item>().size());
  plain.ability->Ability_Butterfly(plain.board.At(0, 0), ColorType::RED, -1);
  plain.board.driver.Step();
  EXPECT_EQ(static_cast<int>(host::FindObjectsOfType<Item>().size()), before);
  EXPECT_EQ(plain.board.Played("butterfly_ready"), 0);
}

}  // namespace

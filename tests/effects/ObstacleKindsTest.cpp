// The obstacle and goal pieces over one table: what a burst shows and plays, when it is done, the
// goal it reports, the live count across pool reuse, and who leads a pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AbilityScene.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/ChameleonItem.h"
#include "board/pieces/DonutItem.h"
#include "board/pieces/FoodItem.h"
#include "board/pieces/GhostItem.h"
#include "board/pieces/JellyBearItem.h"
#include "board/pieces/KeyItem.h"
#include "board/pieces/MysteryItem.h"
#include "board/pieces/SpiralItem.h"
#include "board/pieces/TimeBombItem.h"
#include "board/pieces/ZerevOzu.h"
#include "host/io/EnumTable.h"

namespace {

// Collects clip names through the static PlayEffect hook, which captures this object's address.
// The destructor therefore empties the hook; otherwise a sound played after the scope ends would
// write into a dead vector. It leaves the hook empty and does not put back an earlier one.
struct Sounds {
  std::vector<std::string> played;
  Sounds() {
    MatchHooks::PlayEffect = [this](std::string_view clip, float) { played.emplace_back(clip); };
  }
  ~Sounds() { MatchHooks::PlayEffect = {}; }
  int Count(const std::string& clip) const { return static_cast<int>(std::count(played.begin(), played.end(), clip)); }
};

// One kind of piece with what its burst must show. live points at the kind's static counter, so
// each check reads the current count and not a value copied when the table was built. Where goal
// is false, goalType and goalKind are just filled in with {} and are not compared.
struct KindRow {
  const char* token;
  ItemType type;
  const int* live;
  const char* effect;
  int index;
  const char* sound;
  bool switchable;  // effect and sound follow m_BrustEffect and m_BrustSound
  bool goal;
  MissionType goalType;
  MissionKind goalKind;
};

const KindRow kKinds[] = {
    {"D", ItemType::Donut, &DonutItem::m_Count, "PF_DonutEffect", 0, "defense_destroy", false, true,
     MissionType::OrderN, MissionKind::Donut},
    {"S", ItemType::Spiral, &SpiralItem::m_Count, "PF_SpiralEffect", 0, "spiral_destroy", false, true,
     MissionType::OrderN, MissionKind::Spiral},
    {"OJ", ItemType::JellyBear, &JellyBearItem::m_Count, "PF_DefaultEffect", 2, "bear_destroy", false, true,
     MissionType::Bear, MissionKind::Bear},
    {"BT", ItemType::TimeBomb, &TimeBombItem::m_Count, "PF_TimeBombEffect", 3, "timebomb_destroy", false, true,
     MissionType::OrderS, MissionKind::TimeBomb},
    {"R?", ItemType::Mystery, &MysteryItem::m_Count, "PF_DefaultEffect", 1, "combo1", true, false, {}, {}},
    {"GC", ItemType::Chameleon, &ChameleonItem::m_Count, "PF_DefaultEffect", 2, "combo1", true, false, {}, {}},
    {"YK", ItemType::Key, &KeyItem::m_Count, "PF_DefaultEffect", 1, "combo1", true, false, {}, {}},
};

// Matches on name and index together, because several kinds share PF_DefaultEffect: the bear's row
// expects index 2 and the key's row index 1, so the name alone would not tell them apart.
int Played(const EffectManager& fx, const std::string& templ, int index) {
  return static_cast<int>(std::count_if(fx.m_Played.begin(), fx.m_Played.end(), [&](const EffectManager::Played& p) {
    return p.templ == templ && p.index == index;
  }));
}

// Bursts the same piece three times: twice directly, which leaves the object usable, and then
// through its cell, which takes it off the board. The direct bursts need no frame step before done
// is checked.
TEST(ObstacleKinds, BurstEffectSoundCompletionGoalAndCount) {
  for (const KindRow& k : kKinds) {
    SCOPED_TRACE(k.token);
    AbilityScene s(Sparse({{Cell(4, 4), k.token}}), false);
    Sounds sounds;
    Item* piece = s.board.PieceAt(4, 4);
    ASSERT_EQ(piece->m_ItemType, k.type);
    // The counter is static and outlives the scenes, so a piece left counted by an earlier scene
    // would show up here as more than 1.
    EXPECT_EQ(*k.live, 1);
    // Done in the same call as the burst.
    int done = 0;
    piece->Brust([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Played(*s.effects, k.effect, k.index), 1);
    EXPECT_EQ(sounds.Count(k.sound), 1);
    // With the burst's effect and sound off only the switchable kinds go quiet (a bear merged
    // into a new special piece still shows its own burst).
    piece->m_BrustEffect = piece->m_BrustSound = false;
    piece->Brust([&done] { ++done; });
    EXPECT_EQ(done, 2);
    // The counts run on from the first burst: a switchable kind stays at 1, the others reach 2.
    EXPECT_EQ(Played(*s.effects, k.effect, k.index), k.switchable ? 1 : 2);
    EXPECT_EQ(sounds.Count(k.sound), k.switchable ? 1 : 2);
    piece->m_BrustEffect = piece->m_BrustSound = true;
    // Through the board: reported once, then gone (the mystery piece turns into another one).
    s.board.driver.Step(2);
    s.board.At(4, 4)->Brust(true, 0, true, false);
    s.board.driver.Advance(1.f);
    // An extra call by hand. Together with the board's burst it may add up to one report for a
    // goal kind and none for the rest, so a goal cannot be counted twice.
    piece->MissionApply();
    const auto& reports = s.board.mission->m_Reports;
    if (k.goal) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].type, k.goalType);
      EXPECT_EQ(reports[0].kind, k.goalKind);
    } else {
      EXPECT_TRUE(reports.empty());
    }
    EXPECT_EQ(*k.live, 0);
    // The pool hands the same copy out again: counted once more.
    Item* again = s.board.At(0, 8)->GenItem(k.type, ColorType::RED, false, false);
    EXPECT_EQ(again, piece);
    EXPECT_EQ(*k.live, 1);
    EXPECT_FALSE(again->m_MissionApplied);
  }
}

// Cells 0 to 8 are the top row and 9 starts the second. The ghost stands on cell 8, so i == 8
// expects true for all five partner types, a plain piece and another ghost included, and false for
// the other nine pieces.
TEST(ObstacleKinds, OnlyTheGhostLeadsAPair) {
  AbilityScene s(Sparse(
      {{0, "D"}, {1, "S"}, {2, "OJ"}, {3, "BT"}, {4, "R?"}, {5, "GC"}, {6, "YK"}, {7, "F1"}, {8, "H"}, {9, "RZ"}}));
  const ItemType partners[] = {ItemType::Normal, ItemType::Bomb, ItemType::Rainbow, ItemType::Ghost, ItemType::Key};
  for (int i = 0; i <= 9; ++i) {
    Item* piece = s.At(i)->m_item;
    for (ItemType p : partners)
      EXPECT_EQ(piece->CheckCombine(p), i == 8)
          << host::EnumToName(piece->m_ItemType) << " with " << host::EnumToName(p);
  }
}

TEST(ObstacleKinds, FoodIsTakenInHalfASecondForItsOwnKind) {
  const MissionKind kinds[] = {MissionKind::StrawberryCake, MissionKind::ChocolatePiece, MissionKind::MintCake,
                               MissionKind::Parfait};
  // The digit in the token picks the kind: "F1" must report kinds[0] and "F4" kinds[3].
  for (int f = 1; f <= 4; ++f) {
    AbilityScene s(Sparse({{Cell(3, 8), "F" + std::to_string(f)}}), false);
    Sounds sounds;
    EXPECT_FALSE(s.board.PieceAt(3, 8)->m_Brust) << "only its arrival takes it";
    EXPECT_EQ(FoodItem::m_Count, 1);
    s.board.At(3, 8)->Take();
    // The two steps bracket the half second: silent at 0.45 s, heard once by 0.55 s. The report
    // and the live count are read only at about 1.05 s.
    s.board.driver.Advance(0.45f);
    EXPECT_EQ(sounds.Count("object_down"), 0);
    s.board.driver.Advance(0.1f);
    EXPECT_EQ(sounds.Count("object_down"), 1);
    s.board.driver.Advance(0.5f);
    ASSERT_EQ(s.board.mission->m_Reports.size(), 1u) << f;
    EXPECT_EQ(s.board.mission->m_Reports[0].type, MissionType::Food);
    EXPECT_EQ(s.board.mission->m_Reports[0].kind, kinds[f - 1]);
    EXPECT_EQ(FoodItem::m_Count, 0);
  }
}

}  // namespace

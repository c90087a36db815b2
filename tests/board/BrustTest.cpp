#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/flow/BoardHooks.h"
#include "board/layers/Panel.h"
#include "board/pieces/SpiralItem.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// An empty board but for the cells given as (index, token); gravity is held (the bursts alone run).
struct BurstWorld {
  explicit BurstWorld(std::vector<std::pair<int, std::string>> cells) : board(Picture(cells)) {
    board.match->SpecialEffect = true;
    BoardHooks::ScoreText = [this](Board* b, int score, ColorType) { scores.push_back({b->Index(), score}); };
  }
  ~BurstWorld() { BoardHooks::ScoreText = nullptr; }
  static std::string Picture(const std::vector<std::pair<int, std::string>>& cells) {
    std::vector<std::string> tokens(81, ".");
    for (const auto& [i, t] : cells) tokens[i] = t;
    std::string s;
    for (const auto& t : tokens) s += t + " ";
    return s;
  }
  Board* Cell(int i) const { return board.match->m_ListBoard[i]; }
  void ExpectIdle() const {
    for (const Board* b : board.match->m_ListBoard) {
      EXPECT_FALSE(b->IsItemBrusting) << b->Index();
      EXPECT_FALSE(b->IsPanelBrusting) << b->Index();
      EXPECT_EQ(b->PanelBrustingCount, 0) << b->Index();
      EXPECT_FALSE(b->m_ScoreShowing) << b->Index();
    }
  }
  BoardPicture board;
  std::vector<std::pair<int, int>> scores;
};

constexpr int C = 40;  // the centre cell (4, 4)

TEST(Brust, ACagedPieceHitsTheCageInstead) {
  BurstWorld w({{C, "iR"}});
  Item* piece = w.Cell(C)->m_item;
  w.Cell(C)->Brust(false, 0, true, false);
  EXPECT_FALSE(w.Cell(C)->IsItemBrusting);
  EXPECT_EQ(w.Cell(C)->PanelBrustingCount, 1);
  w.board.driver.Advance(0.5f);
  EXPECT_EQ(w.Cell(C)->m_item, piece);
  EXPECT_EQ(w.Cell(C)->GetPanel(PanelType::Ice_Cage), nullptr);
  EXPECT_EQ(w.board.match->m_StepType, StepType::Matching);
  w.ExpectIdle();
}

TEST(Brust, TwoBurstsOfOneCellInOneFrame) {
  struct Case {
    const char* cell;
    bool layerLeft;
  };
  // The piece bursts once; the second call hits the layer again while it has hit points.
  for (const Case& c : {Case{"w1R", false}, Case{"w2R", false}, Case{"w3R", true}}) {
    SCOPED_TRACE(c.cell);
    BurstWorld w({{C, c.cell}});
    w.Cell(C)->Brust(false, 0, true, false);
    w.Cell(C)->Brust(false, 0, true, false);
    w.board.driver.Advance(1);
    const auto& reports = w.board.mission->m_Reports;
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.kind == MissionKind::Red; }),
              1);  // the red piece counted once
    EXPECT_EQ(w.Cell(C)->m_item, nullptr);
    EXPECT_EQ(w.Cell(C)->GetPanel(PanelType::Wafer_floor) != nullptr, c.layerLeft);
    w.ExpectIdle();
  }
}

TEST(Brust, PieceAndLayerOfOneBurstScoreOneSum) {
  BurstWorld w({{C, "wR"}, {C + 1, "G"}});
  w.Cell(C)->Brust(false, 0, true, false);
  w.Cell(C + 1)->Brust(false, 0, true, false);
  w.board.driver.Advance(1);
  ASSERT_EQ(w.scores.size(), 2u);
  EXPECT_EQ(w.scores[0], std::make_pair(C, 20 + 100));
  EXPECT_EQ(w.scores[1], std::make_pair(C + 1, 20));
  EXPECT_EQ(w.board.match->GameScore, 140);
  w.ExpectIdle();
}

TEST(Brust, ComboScoreMultipliesThePieceShare) {
  BurstWorld w({{C, "R"}});
  w.board.match->ComboCnt = 3;
  w.Cell(C)->Brust(false, 0, true, true);
  w.board.driver.Advance(1);
  ASSERT_EQ(w.scores.size(), 1u);
  EXPECT_EQ(w.scores[0].second, 60);
}

TEST(Brust, NeighbourHitsOnlyWhatReactsToABurstBeside) {
  // Top: a spiral (hit beside); bottom: bread (hit beside); left: an ice cage (not hit beside);
  // right: a plain piece (not hit).
  BurstWorld w({{C, "R"}, {C - 9, "S"}, {C + 9, "b1"}, {C - 1, "iY"}, {C + 1, "G"}});
  w.Cell(C)->Brust(false, 0, true, false);
  w.board.driver.Advance(1);
  EXPECT_EQ(w.Cell(C - 9)->m_item, nullptr);
  EXPECT_EQ(SpiralItem::m_Count, 0);
  EXPECT_EQ(w.Cell(C + 9)->GetPanel(PanelType::Bread_Block), nullptr);
  EXPECT_NE(w.Cell(C - 1)->GetPanel(PanelType::Ice_Cage), nullptr);
  EXPECT_NE(w.Cell(C + 1)->m_item, nullptr);
  w.ExpectIdle();
}

TEST(Brust, JamRules) {
  BurstWorld w({{0, "R"}, {1, "wR"}, {2, "jR"}, {3, "#"}, {4, "_"}, {5, "iR"}});
  for (int i : {0, 1, 2, 3, 4, 5}) w.Cell(i)->JamPanelCreate(0);
  EXPECT_NE(w.Cell(0)->GetPanel(PanelType::Jam), nullptr);
  EXPECT_EQ(w.Cell(0)->GetPanel(PanelType::Jam)->Defence, -1);
  EXPECT_EQ(w.Cell(1)->GetPanel(PanelType::Jam), nullptr);  // never on a wafer
  EXPECT_EQ(w.Cell(2)->m_listPanel.size(), 1u);             // never twice
  EXPECT_EQ(w.Cell(3)->GetPanel(PanelType::Jam), nullptr);
  EXPECT_EQ(w.Cell(4)->GetPanel(PanelType::Jam), nullptr);
  EXPECT_EQ(w.Cell(5)->GetPanel(PanelType::Jam), nullptr);  // a cage keeps the piece from bursting
  // A beam carries jam on over cells it spreads to and over holes, not over others.
  EXPECT_FALSE(w.Cell(6)->JamPanelCreateCountinue(false));
  EXPECT_TRUE(w.Cell(6)->JamPanelCreateCountinue(true));
  EXPECT_FALSE(w.Cell(2)->JamPanelCreateCountinue(true));
  EXPECT_TRUE(w.Cell(4)->JamPanelCreateCountinue(true));
  // A burst never hits jam.
  w.Cell(2)->Brust(false, 0, true, false);
  EXPECT_EQ(w.Cell(2)->PanelBrustingCount, 0);
  w.board.driver.Advance(1);
  EXPECT_NE(w.Cell(2)->GetPanel(PanelType::Jam), nullptr);
  w.ExpectIdle();
}

TEST(Brust, TheOrderedSpecialPieceIsCreatedWithItsScore) {
  struct Case {
    ItemType ordered;
    ItemType made;
    ColorType color;
    int score;  // piece burst + creation
  };
  const Case cases[] = {
      {ItemType::Line_X, ItemType::Line_X, ColorType::RED, 20 + 100},
      {ItemType::Bomb, ItemType::Bomb, ColorType::RED, 20 + 200},
      {ItemType::Rainbow, ItemType::Rainbow, ColorType::None, 20 + 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ordered));
    BurstWorld w({{C, "R"}});
    w.Cell(C)->m_NextItemType = c.ordered;
    w.Cell(C)->Brust(false, 0, true, false);
    w.board.driver.Advance(1);
    ASSERT_NE(w.Cell(C)->m_item, nullptr);
    EXPECT_EQ(w.Cell(C)->m_item->m_ItemType, c.made);
    EXPECT_EQ(w.Cell(C)->m_item->m_Color, c.color);
    EXPECT_EQ(w.Cell(C)->m_NextItemType, ItemType::None);
    EXPECT_TRUE(w.Cell(C)->IsMatchingCheck);
    EXPECT_EQ(w.board.match->GameScore, c.score);
    w.ExpectIdle();
  }
}

// A delayed burst whose piece was replaced meanwhile leaves the new piece alone.
TEST(Brust, ADelayedBurstChecksItStillHoldsTheSamePiece) {
  BurstWorld w({{C, "R"}});
  w.Cell(C)->Brust(false, 0.2f, true, false);
  EXPECT_TRUE(w.Cell(C)->IsItemBrusting);
  Item* fresh = w.Cell(C)->GenItem(ItemType::Normal, ColorType::BLUE, false, false);
  w.board.driver.Advance(1);
  EXPECT_EQ(w.Cell(C)->m_item, fresh);
  EXPECT_TRUE(fresh->gameObject()->activeInHierarchy());
  w.ExpectIdle();
}

// A beam's late hit keeps its cell busy until it lands, caged piece or plain: were the board taken
// for at rest meanwhile, the stage would be judged with the hit still to come.
TEST(Brust, ACellAwaitingABeamsLateHitIsNotAtRest) {
  for (const char* cell : {"R", "iR"}) {
    BurstWorld w({{C, cell}});
    w.Cell(C)->Brust(true, 0.3f, true, false);
    w.board.driver.Advance(0.2f);
    EXPECT_TRUE(w.Cell(C)->IsItemBrusting || w.Cell(C)->PanelBrustingCount > 0) << cell;
    w.board.driver.Advance(1);
    EXPECT_EQ(w.Cell(C)->GetPanel(PanelType::Ice_Cage), nullptr) << cell;
    w.ExpectIdle();
  }
}

// A burst mystery piece turns into its draw after 0.2 s (not counted as a destroyed piece).
TEST(Brust, MysteryChangeOverTheWeightTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<MysteryItemType, int>> weights;
    bool conveyor;
    ItemType piece;   // None: the piece is gone
    PanelType layer;  // a layer the result adds, or Default_Full for none
    int defence;
  };
  const Case cases[] = {
      {"all-zero row: a plain piece", {}, false, ItemType::Normal, PanelType::Default_Full, 0},
      {"bread", {{MysteryItemType::Bread3, 1}}, false, ItemType::None, PanelType::Bread_Block, 3},
      {"caged bomb", {{MysteryItemType::Bomb_Ice, 1}}, false, ItemType::Bomb, PanelType::Ice_Cage, 1},
      {"conveyor: only outcomes without layers",
       {{MysteryItemType::Bread1, 50}, {MysteryItemType::Normal_Lolly, 50}, {MysteryItemType::Spiral, 1}},
       true,
       ItemType::Spiral,
       PanelType::Default_Full,
       0},
      {"conveyor with no such outcome weighted: a plain piece",
       {{MysteryItemType::Bread1, 5}},
       true,
       ItemType::Normal,
       PanelType::Default_Full,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BurstWorld w({{C, "G?"}});
    MysteryData table;
    for (auto [outcome, weight] : c.weights)
      table.List_Prob[static_cast<int>(MysterySettingType::Mystery_Hard)][static_cast<int>(outcome)] = weight;
    table.InitTotal();
    w.board.items->m_MysteryData = table;
    w.board.stage().Mystery_SettingType = MysterySettingType::Mystery_Hard;
    w.Cell(C)->IsConveyerBeltBoard = c.conveyor;
    w.Cell(C)->Brust(false, 0, true, false);
    w.board.driver.Advance(0.15f);
    ASSERT_NE(w.Cell(C)->m_item, nullptr);
    EXPECT_EQ(w.Cell(C)->m_item->m_ItemType, ItemType::Mystery);
    w.board.driver.Advance(0.1f);
    if (c.piece == ItemType::None) {
      EXPECT_EQ(w.Cell(C)->m_item, nullptr);
    } else {
      ASSERT_NE(w.Cell(C)->m_item, nullptr);
      EXPECT_EQ(w.Cell(C)->m_item->m_ItemType, c.piece);
      if (c.piece != ItemType::Spiral) {
        EXPECT_EQ(w.Cell(C)->m_item->m_Color, ColorType::GREEN);
      }
    }
    if (c.layer != PanelType::Default_Full) {
      ASSERT_NE(w.Cell(C)->GetPanel(c.layer), nullptr);
      EXPECT_EQ(w.Cell(C)->GetPanel(c.layer)->Defence, c.defence);
    } else {
      EXPECT_TRUE(w.Cell(C)->m_listPanel.empty());
    }
    EXPECT_TRUE(w.board.mission->m_Reports.empty());
    w.board.driver.Advance(0.5f);
    w.ExpectIdle();
  }
}

}  // namespace

namespace {

// Bursts hand back to gravity: the board refills and rests with every cell full and nothing busy.
TEST(Brust, BurstsThenGravityRefillTheBoard) {
  std::string picture;
  const char* rows[] = {"R Y G B P O R Y G", "Y G B P O R Y G B",  "G B P O R Y G B P",
                        "B P O R Y G B P O", "wP O R Y G B P O R", "O R Y G B P O R Y",
                        "R Y G B P O R Y G", "Y G B P O R Y G B",  "G B P O R Y G B P"};
  for (const char* r : rows) picture += std::string(r) + " ";
  BoardPicture board(picture);
  for (int x = 0; x < 9; ++x) board.At(x, 4)->Brust(false, 0, true, false);
  for (int y = 0; y < 9; ++y)
    if (y != 4) board.At(4, y)->Brust(true, 0.1f * y, true, false);  // a beam down a column
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.PieceCount(), 81);
  std::string why;
  EXPECT_TRUE(board.PiecesConsistent(&why)) << why;
  EXPECT_EQ(board.At(0, 4)->GetPanel(PanelType::Wafer_floor), nullptr);
  // A delayed hit that finds its cell empty (the piece above still falling in) bursts nothing; every
  // piece burst counts its goal once and scores once.
  const auto& reports = board.mission->m_Reports;
  const int burst = static_cast<int>(
      std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.kind != MissionKind::Wafer; }));
  EXPECT_GE(burst, 10);
  EXPECT_LE(burst, 17);
  EXPECT_EQ(board.match->GameScore, burst * 20 + 100);
}

}  // namespace

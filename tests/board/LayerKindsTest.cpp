// The layer kinds at work on a held board: what a hit does to each, keys against bottle cages,
// jewel trees, steles and bulbs, rings and trees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/flow/BoardHooks.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/layers/BottleCagePanel.h"
#include "board/layers/Bulb.h"
#include "board/layers/CrackerPanel.h"
#include "board/layers/CreatorPanel.h"
#include "board/layers/IceCreamPanel.h"
#include "board/layers/JewelTreePanel.h"
#include "board/layers/RingPanel.h"
#include "board/layers/StelePanel.h"
#include "board/layers/WarpPanel.h"
#include "board/pieces/KeyItem.h"
#include "frame/S_TreeData.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// Strikes single layers on a sparse board, moves the clock on and reads what came out: goal
// reports, sounds, effects and the state of the cells. LayerWorld ties this together, with a
// global hook filling the sound list and RecordedEffects registered as the global effect port.
// Because both are global and are cleared by destructors, one world should live at a time. The
// board must be built before its cells are read, so tests that change the stage construct the
// world with later set, make their edits and then call Build.
struct Sound {
  std::string clip;
  float volume;
};
struct Fx {
  std::string templ;
  int index;
};

// Records the effects the board plays.
class RecordedEffects : public EffectPort {
 public:
  // The port is a global pointer to this object, so the destructor has to clear it before the
  // memory goes.
  RecordedEffects() { port_ = this; }
  ~RecordedEffects() { port_ = nullptr; }
  void Play(std::string_view templ, host::Vector3, int index) override {
    played.push_back({std::string(templ), index});
  }
  // The colour is dropped and the index recorded as 0, so a tinted effect looks the same as a
  // plain Play with index 0.
  void PlayTinted(std::string_view templ, host::Vector3, ColorType) override {
    played.push_back({std::string(templ), 0});
  }
  // These two are ignored, so a test that expects exactly one effect says nothing about
  // butterflies or signs.
  void ButterflyEffect(host::GameObject*, ColorType) override {}
  void SignEffect(host::SpriteRenderer*, float) override {}
  int Count(std::string_view templ) const {
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const Fx& f) { return f.templ == templ; }));
  }
  std::vector<Fx> played;
};

// Writes all 81 cells as tokens in index order, with "." where nothing is given: {{40, "b2"}}
// gives 40 dots, b2 and 40 more dots. Indexes must lie in 0 to 80, as nothing checks them, and a
// later entry for the same cell replaces an earlier one.
std::string Sparse(const std::vector<std::pair<int, std::string>>& cells) {
  std::vector<std::string> tokens(81, ".");
  for (const auto& [i, t] : cells) tokens[i] = t;
  std::string s;
  for (const auto& t : tokens) s += t + " ";
  return s;
}

// A board with only the given cells; gravity held unless a test lets it run.
struct LayerWorld {
  // With later set, the stage can still be edited and the caller must call Build itself.
  explicit LayerWorld(const std::vector<std::pair<int, std::string>>& cells, bool later = false)
      : board(BoardPicture::BuildLater, Sparse(cells)) {
    MatchHooks::Reset();
    MatchHooks::PlayEffect = [this](std::string_view clip, float volume) {
      sounds.push_back({std::string(clip), volume});
    };
    // This is what holds gravity; the creator test clears it again before it starts the Matching
    // step.
    board.match->SpecialEffect = true;
    if (!later) Build();
  }
  // The sound hook captures this, so it is dropped here, before the members it writes to are
  // destroyed.
  ~LayerWorld() { MatchHooks::Reset(); }
  void Build() {
    board.Build();
    board.mission->MissionSetting(board.stage());
    // Reports made during set-up are dropped, so tests count from zero. Sounds and effects are not
    // cleared here.
    board.mission->m_Reports.clear();
  }
  Board* Cell(int i) const { return board.match->m_ListBoard[i]; }
  int Reports(MissionKind kind) const {
    const auto& r = board.mission->m_Reports;
    return static_cast<int>(std::count_if(r.begin(), r.end(), [kind](const auto& e) { return e.kind == kind; }));
  }
  int Played(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.clip == clip; }));
  }
  // Looks at the whole board rather than the struck cell, because a hit can mark distant cells as
  // busy: a cage while a key's copy flies to it, or a jewel tree's targets.
  void ExpectIdle() const {
    for (const Board* b : board.match->m_ListBoard) {
      EXPECT_FALSE(b->IsItemBrusting) << b->Index();
      EXPECT_FALSE(b->IsDropAnim) << b->Index();
      EXPECT_EQ(b->PanelBrustingCount, 0) << b->Index();
    }
  }
  BoardPicture board;
  // Declared after the board, so it is destroyed first and the port is already null when the board
  // is torn down.
  RecordedEffects effects;
  std::vector<Sound> sounds;
};

constexpr int C = 40;  // the centre cell (4, 4)
// The column comes first: Cell(4, 4) is 4 + 4 * 9 = 40, the same as C. Inside LayerWorld the
// member Cell, which takes an index, hides this one.
constexpr int Cell(int x, int y) { return x + y * 9; }

// The templates' rule flags, ItemExist first (see PanelManager::Flags), as the rules need them.
TEST(LayerKinds, FlagTableOfTheTemplates) {
  LayerWorld w({});
  const struct {
    PanelType type;
    const char* flags;
  } rules[] = {
      {PanelType::Default_Empty, "0?????0??"},  // a hole holds no piece, never goes: the cell is fixed
      {PanelType::Fixed_Block, "0?????0??"},
      {PanelType::Bread_Block, "0????11??"},
      {PanelType::IceCream_Block, "0????11??"},
      {PanelType::Ice_Cage, "10???1???"},
      {PanelType::Lolly_Cage, "10???1???"},
      {PanelType::Bottle_Cage, "10???0???"},
      {PanelType::Jam, "1????????"},
      {PanelType::Stele, "?????0???"},
      {PanelType::Ring, "0????0?0?"},
      {PanelType::Cracker, "?????1?1?"},
      {PanelType::Bulb, "0????11??"},
      {PanelType::Cake_A, "0????11??"},
      {PanelType::JewelTree_A, "0????10??"},
      {PanelType::MagicColor, "1????????"},
  };
  for (const auto& r : rules) {
    SCOPED_TRACE(std::string(host::EnumToName(r.type)));
    const char* flags = PanelManager::Flags(r.type);
    ASSERT_NE(flags, nullptr);
    for (int i = 0; i < 9; ++i)
      if (r.flags[i] != '?') {
        EXPECT_EQ(flags[i], r.flags[i]) << "flag " << i;
      }
  }
  w.board.panels->FillPanelInfo();
  // A type listed twice would share one key and leave the map smaller than the list.
  EXPECT_EQ(w.board.panels->Dic_PanelInfo.size(), w.board.panels->List_Panel.size());
  for (const PanelObj& entry : w.board.panels->List_Panel) {
    const Panel* p = w.board.panels->Dic_PanelInfo[entry.m_PanelType];
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, w.board.panels->GetPanelInfo(entry.m_PanelType));
    // Kept in the order of the flag string, so entry i here answers character i there. This
    // compares all nine flags of every listed type, including those the table above leaves open.
    const bool got[] = {p->ItemExist,  p->ItemDrop,     p->ItemMatch,   p->ItemSwitch,     p->ItemBrust,
                        p->PanelBrust, p->PanelDestroy, p->ArountBrust, p->TogetherMission};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], PanelManager::Flags(entry.m_PanelType)[i] == '1');
  }
}

// Gives each row a world of its own with one layer at the centre, strikes it once and allows 0.5 s
// for the hit to finish. The row then says what must have happened, and a null effect or sound
// means that none may have been played.
TEST(LayerKinds, HitTable) {
  struct Case {
    const char* cell;
    PanelType type;
    // Whether the hit takes one point of Defence; if not, the points must stay as they were.
    bool counted;
    MissionKind report;  // None: no goal report
    const char* effect;  // null: none
    // The index passed to Play, which kinds derive differently: bread at 2 points plays 1, the
    // points left, while a lolly cage at 2 plays 2, the points before the hit.
    int variant;
    const char* sound;
    float volume;
    bool removed;
  };
  // The bulb row has a sound but no report because its first hit merely lights it. Rows with
  // counted false expect no reaction at all; the bottle cage is among them since keys reach it
  // through BottleBrust instead.
  const Case cases[] = {
      {"b2", PanelType::Bread_Block, true, MissionKind::Bread, "PF_BreadEffect", 1, "bread_destroy", 0.6f, false},
      {"b1", PanelType::Bread_Block, true, MissionKind::Bread, "PF_BreadEffect", 0, "bread_destroy", 0.6f, true},
      {"i1R", PanelType::Ice_Cage, true, MissionKind::IceCage, "PF_IceCageEffect", 0, "ice_crush", 0.6f, true},
      {"l2R", PanelType::Lolly_Cage, true, MissionKind::LollyCage, "PF_LollyCageEffect", 2, "cage_destroy", 0.5f,
       false},
      {"l1R", PanelType::Lolly_Cage, true, MissionKind::LollyCage, "PF_LollyCageEffect", 1, "cage_destroy", 0.5f, true},
      {"w2", PanelType::Wafer_floor, true, MissionKind::Wafer, "PF_WaferEffect", 1, "w_crush", 0.6f, false},
      {"d1", PanelType::IceCream_Block, true, MissionKind::IceCream, "PF_IceCreamEffect", 0, "icecream_removed", 0.6f,
       true},
      {"f3", PanelType::Cracker, true, MissionKind::Cracker, "PF_CrackerEffect", 2, "cracker_destroy", 0.6f, true},
      {"o2", PanelType::S_Tree, true, MissionKind::S_Tree, "PF_S_TreeEffect", 1, "defense_destroy", 0.6f, false},
      {"u", PanelType::Bulb, true, MissionKind::None, nullptr, 0, "defense_destroy", 0.6f, false},
      {"h1", PanelType::Stele_Hide, true, MissionKind::None, "PF_SteleHideEffect", 0, "w_crush", 0.6f, true},
      {"n", PanelType::IceCream_Creator, false, MissionKind::None, nullptr, 0, nullptr, 0, false},
      {"#", PanelType::Fixed_Block, false, MissionKind::None, nullptr, 0, nullptr, 0, false},
      {"kR", PanelType::Bottle_Cage, false, MissionKind::None, nullptr, 0, nullptr, 0, false},
      {"jR", PanelType::Jam, false, MissionKind::None, nullptr, 0, nullptr, 0, false},
      {"mR", PanelType::MagicColor, false, MissionKind::None, nullptr, 0, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    LayerWorld w({{C, c.cell}});
    Panel* layer = w.Cell(C)->GetPanel(c.type);
    ASSERT_NE(layer, nullptr);
    const int before = layer->Defence;
    w.Cell(C)->PanelBrust(nullptr);
    w.board.driver.Advance(0.5f);
    const bool gone = w.Cell(C)->GetPanel(c.type) == nullptr;
    EXPECT_EQ(gone, c.removed);
    // The layer's points are compared only while the cell still holds it; after removal the cell
    // no longer vouches for the pointer.
    if (!gone) {
      EXPECT_EQ(layer->Defence, c.counted ? before - 1 : before);
    }
    if (c.report != MissionKind::None) {
      // Has to be an ASSERT, since the next line reads element 0 and an empty list would be read
      // out of bounds.
      ASSERT_EQ(w.board.mission->m_Reports.size(), 1u);
      EXPECT_EQ(w.board.mission->m_Reports[0].kind, c.report);
    } else {
      EXPECT_TRUE(w.board.mission->m_Reports.empty());
    }
    if (c.effect) {
      ASSERT_EQ(w.effects.played.size(), 1u);
      EXPECT_EQ(w.effects.played[0].templ, c.effect);
      EXPECT_EQ(w.effects.played[0].index, c.variant);
    } else {
      EXPECT_TRUE(w.effects.played.empty());
    }
    if (c.sound) {
      ASSERT_EQ(w.sounds.size(), 1u);
      EXPECT_EQ(w.sounds[0].clip, c.sound);
      EXPECT_FLOAT_EQ(w.sounds[0].volume, c.volume);
    } else {
      EXPECT_TRUE(w.sounds.empty());
    }
    w.ExpectIdle();
  }
}

// Here the hit comes from a piece bursting next to the cracker, so colour decides. HitTable
// strikes a cracker directly with a null piece, and there it breaks with no colour to compare.
TEST(LayerKinds, CrackerBreaksBesideItsColourOnly) {
  struct Case {
    const char* beside;
    bool breaks;
  };
  for (const Case& c : {Case{"R", false}, Case{"Y", true}}) {
    SCOPED_TRACE(c.beside);
    LayerWorld w({{C, "f2"}, {C + 1, c.beside}});  // a yellow cracker
    w.Cell(C + 1)->Brust(false, 0, true, false);
    w.board.driver.Advance(0.6f);
    EXPECT_EQ(w.Cell(C)->GetPanel(PanelType::Cracker) == nullptr, c.breaks);
    w.ExpectIdle();
  }
}

TEST(LayerKinds, RndRingAndCrackerTakeAStageColour) {
  LayerWorld w({{C, "r7"}, {C + 1, "f7"}}, true);
  // With one colour allowed the draw has a single outcome, so no seed is needed. It must be set
  // before Build, which creates the two layers.
  w.board.stage().appearColor = {false, false, true, false, false, false};  // green only
  w.Build();
  EXPECT_EQ(w.Cell(C)->GetPanel<RingPanel>()->m_Color, ColorType::GREEN);
  EXPECT_EQ(w.Cell(C + 1)->GetPanel<CrackerPanel>()->m_Color, ColorType::GREEN);
}

TEST(LayerKinds, AKeyHitsEveryCageOnceWhenItsCopyLands) {
  LayerWorld w({{0, "k2R"}, {8, "k1G"}, {80, "k1B"}, {C, "K"}});
  // Loops over a copy, because cages take themselves off the static list when they open and that
  // would upset iteration over the list itself.
  for (BottleCagePanel* cage : std::vector<BottleCagePanel*>(Board::ListBottlePanel))
    cage->BottleBrust(w.Cell(C)->m_item);
  // The copies land between 0.85 s and 0.95 s. Until then the cage is marked busy but has neither
  // lost a point nor reported.
  w.board.driver.Advance(0.85f);
  EXPECT_EQ(w.Cell(0)->PanelBrustingCount, 1) << "busy until the copy lands";
  EXPECT_EQ(w.Reports(MissionKind::Bottle), 0);
  w.board.driver.Advance(0.1f);
  EXPECT_EQ(w.Reports(MissionKind::Bottle), 3);
  EXPECT_EQ(w.Played("bottle_destroy"), 3);
  EXPECT_EQ(w.Cell(0)->GetPanel(PanelType::Bottle_Cage)->Defence, 1);
  EXPECT_EQ(w.Cell(8)->GetPanel(PanelType::Bottle_Cage), nullptr);
  EXPECT_EQ(Board::ListBottlePanel.size(), 1u);
  EXPECT_EQ(w.Cell(C)->m_item->m_ItemType, ItemType::Key) << "a cage is left";
  w.ExpectIdle();
  // The last cage goes: the keys left turn plain.
  Board::ListBottlePanel.front()->BottleBrust(w.Cell(C)->m_item);
  w.board.driver.Advance(1);
  EXPECT_TRUE(Board::ListBottlePanel.empty());
  EXPECT_EQ(w.Cell(C)->m_item->m_ItemType, ItemType::Normal);
  w.ExpectIdle();
}

TEST(LayerKinds, TwoKeysInOneFrameOnAOneHitCage) {
  LayerWorld w({{0, "k1R"}, {C, "K"}, {C + 1, "K"}});
  BottleCagePanel* cage = Board::ListBottlePanel.front();
  cage->BottleBrust(w.Cell(C)->m_item);
  cage->BottleBrust(w.Cell(C + 1)->m_item);
  // Both strikes mark the cage busy at once, although it has one point to lose. The second copy
  // then lands on an opened cage: it must not report again, yet it must still give back its mark,
  // or the count would stay at 1.
  EXPECT_EQ(w.Cell(0)->PanelBrustingCount, 2);
  w.board.driver.Advance(1.2f);
  EXPECT_EQ(w.Reports(MissionKind::Bottle), 1);
  EXPECT_EQ(w.Cell(0)->GetPanel(PanelType::Bottle_Cage), nullptr);
  EXPECT_EQ(w.Cell(0)->PanelBrustingCount, 0);
  EXPECT_EQ(KeyItem::m_Count, 0) << "the keys turned plain, the copies went back";
  w.ExpectIdle();
}

// Keys bursting on the board, two in one frame, against a one-hit cage; a third key is left.
TEST(LayerKinds, TwoKeyBurstsInOneFrameOpenAOneHitCageOnce) {
  LayerWorld w({{0, "k1R"}, {C, "K"}, {C + 1, "K"}, {C + 3, "K"}});
  // Both keys burst before the clock moves, so the second still finds the cage closed and sends a
  // copy too. Unlike the test above, this goes through the pieces' own Brust rather than calling
  // the cage.
  w.Cell(C)->Brust(true, 0, true, false);
  w.Cell(C + 1)->Brust(true, 0, true, false);
  w.board.driver.Advance(0.8f);
  EXPECT_EQ(w.Cell(0)->PanelBrustingCount, 2) << "busy until the copies land";
  EXPECT_EQ(w.Reports(MissionKind::Bottle), 0);
  w.board.driver.Advance(0.4f);
  EXPECT_EQ(w.Reports(MissionKind::Bottle), 1);
  EXPECT_EQ(w.Played("bottle_destroy"), 1);
  EXPECT_EQ(w.Cell(0)->GetPanel(PanelType::Bottle_Cage), nullptr);
  EXPECT_TRUE(Board::ListBottlePanel.empty());
  EXPECT_EQ(w.Cell(C + 3)->m_item->m_ItemType, ItemType::Normal) << "no cage left: the key turned plain";
  EXPECT_EQ(KeyItem::m_Count, 0);
  w.ExpectIdle();
}

// A jewel tree over (1,1)-(2,2); plain pieces around.
TEST(LayerKinds, JewelTreeGrowsOneJewelPerBurstAndReleasesOnTheFourth) {
  std::vector<std::pair<int, std::string>> cells = {{10, "gA"}, {11, "gB"}, {19, "gC"}, {20, "gD"}};
  // Six plain red pieces for four released jewels, so the tree has a choice of targets and two
  // must be left over.
  for (int i : {50, 51, 52, 53, 54, 60}) cells.push_back({i, "R"});
  LayerWorld w(cells, true);
  // Slot i of the items goes with slot i of the colours; the rainbow has no colour. Both are set
  // before Build.
  w.board.stage().JewelTreeItem = {ItemType::Bomb, ItemType::Line_X, ItemType::Line_Y, ItemType::Rainbow};
  w.board.stage().JewelTreeItemColor = {ColorType::BLUE, ColorType::BLUE, ColorType::BLUE, ColorType::None};
  w.Build();
  auto* tree = w.Cell(10)->GetPanel<JewelTreePanel>();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(w.Cell(20)->GetPanel<JewelTreePanel>(), tree);
  int scored = 0;
  // The lambda refers to a local and the hook is global, so it is set back to null before the test
  // ends.
  BoardHooks::ScoreText = [&scored](Board*, int score, ColorType) { scored += score; };
  for (int hit = 1; hit <= 3; ++hit) {
    w.Cell(10)->PanelBrust(nullptr);
    w.Cell(11)->PanelBrust(nullptr);  // the same burst over a second cell of the tree
    // Long enough for one burst to finish, so that the next round counts as a new hit. Two cells
    // were struck, yet JewelCnt may rise by one.
    w.board.driver.Advance(0.35f);
    EXPECT_EQ(tree->JewelCnt, hit);
    w.ExpectIdle();
  }
  w.Cell(19)->PanelBrust(nullptr);
  w.board.driver.Advance(0.3f + 0.3f + 0.4f);
  int reserved = 0;
  // A target counts when both marks are set, which keeps it from bursting or falling while its new
  // piece is on the way.
  for (int i : {50, 51, 52, 53, 54, 60}) reserved += w.Cell(i)->IsItemBrusting && w.Cell(i)->IsDropAnim;
  EXPECT_EQ(reserved, 4) << "four targets reserved in flight";
  w.board.driver.Advance(0.5f);
  // Six red pieces with four replaced should give one bomb, two lines and one rainbow, leaving 6 -
  // 4 = 2 red. The four replaced reds are also what the Red reports count.
  int bombs = 0, lines = 0, rainbows = 0, red = 0;
  for (int i : {50, 51, 52, 53, 54, 60}) {
    const Item* it = w.Cell(i)->m_item;
    bombs += it->m_ItemType == ItemType::Bomb;
    lines += it->m_ItemType == ItemType::Line_X || it->m_ItemType == ItemType::Line_Y;
    rainbows += it->m_ItemType == ItemType::Rainbow;
    red += it->m_ItemType == ItemType::Normal;
  }
  EXPECT_EQ(bombs, 1);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(rainbows, 1);
  EXPECT_EQ(red, 2);
  EXPECT_EQ(w.Reports(MissionKind::Red), 4) << "the replaced pieces count";
  EXPECT_EQ(tree->JewelCnt, 0);
  EXPECT_FALSE(tree->IsProcess);
  EXPECT_EQ(w.Cell(10)->GetPanel<JewelTreePanel>(), tree) << "never removed";
  EXPECT_EQ(scored, 0) << "never scored";
  BoardHooks::ScoreText = nullptr;
  std::string why;
  EXPECT_TRUE(w.board.PiecesConsistent(&why)) << why;
  w.ExpectIdle();
}

TEST(LayerKinds, JewelTreeWithFewTargetsPoolsEveryCopyAndWaitsLongerInBonusTime) {
  LayerWorld w({{10, "gA"}, {11, "gB"}, {19, "gC"}, {20, "gD"}, {70, "G"}});
  auto* tree = w.Cell(10)->GetPanel<JewelTreePanel>();
  // Starts one jewel short, so the next hit brings the count to 4 and triggers the release without
  // three earlier rounds.
  tree->JewelCnt = 3;
  w.board.match->m_MatchState = MatchState::BonusTime;
  w.Cell(10)->PanelBrust(nullptr);
  w.board.driver.Advance(0.55f);
  EXPECT_EQ(tree->JewelCnt, 4) << "still in the first 0.6 s wait";
  w.board.driver.Advance(0.6f + 0.9f);
  // The board has one plain piece for four jewels: it takes the first, and the other three copies
  // find no target.
  EXPECT_EQ(w.Cell(70)->m_item->m_ItemType, ItemType::Line_X);
  std::string why;
  EXPECT_TRUE(w.board.PiecesConsistent(&why)) << why;
  w.ExpectIdle();
  // Its pieces are fired in bonus time and would keep hitting it: one release per bonus time.
  w.Cell(10)->PanelBrust(nullptr);
  // Longer than the 0.6 s first wait, so a hit that had been accepted would have shown up in
  // JewelCnt.
  w.board.driver.Advance(0.7f);
  EXPECT_EQ(tree->JewelCnt, 0);
  w.ExpectIdle();
}

TEST(LayerKinds, SteleCellsAndOffsetPerType) {
  struct Case {
    int type;
    std::vector<int> cells;  // offsets from the anchor (x + y*9)
    host::Vector3 offset;
  };
  // The offset centres the picture on its cells: 0.36 to the right per extra column and 0.36 down
  // per extra row. Type 4 is 3 by 2, so it moves 2 * 0.36 = 0.72 and -0.36. The order of the cells
  // is checked too: type 5 runs down its columns, the others along their rows.
  const Case cases[] = {{1, {0, 1}, {0.36f, 0, 0}},
                        {2, {0, 9}, {0, -0.36f, 0}},
                        {3, {0, 1, 9, 10}, {0.36f, -0.36f, 0}},
                        {4, {0, 1, 2, 9, 10, 11}, {0.72f, -0.36f, 0}},
                        {5, {0, 9, 18, 1, 10, 19}, {0.36f, -0.72f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<std::pair<int, std::string>> cells;
    // Builds tokens such as "v2:40h1R": stele type 2 anchored at cell 40, under a one-point cover,
    // with a red piece. All parts name the same anchor, which is how they come to share one
    // object.
    for (int d : c.cells) cells.push_back({C + d, "v" + std::to_string(c.type) + ":" + std::to_string(C) + "h1R"});
    LayerWorld w(cells);
    auto* stele = w.Cell(C)->GetPanel<StelePanel>();
    ASSERT_NE(stele, nullptr);
    std::vector<int> got;
    for (Board* b : stele->m_ListSteleBoard) got.push_back(b->Index() - C);
    EXPECT_EQ(got, c.cells);
    for (int d : c.cells) EXPECT_EQ(w.Cell(C + d)->GetPanel<StelePanel>(), stele);
    EXPECT_EQ(StelePanel::GetCorrectPos(c.type), c.offset);
    EXPECT_EQ(stele->m_SpriteRender->transform().localPosition(), c.offset);
  }
}

TEST(LayerKinds, SteleIsFoundAtItsLastCoversLastHitOnly) {
  const std::string part = "v3:" + std::to_string(C);
  LayerWorld w({{C, part + "h1R"}, {C + 1, part + "h1R"}, {C + 9, part + "h1R"}, {C + 10, part + "h2R"}});
  for (int d : {0, 1, 9}) {
    w.Cell(C + d)->PanelBrust(nullptr);
    w.board.driver.Advance(0.3f);
  }
  // After this hit all four covers have been struck, but this one had 2 points and keeps 1, so the
  // stele must stay hidden.
  w.Cell(C + 10)->PanelBrust(nullptr);
  w.board.driver.Advance(0.3f);
  EXPECT_EQ(w.Played("slate_find"), 0);
  EXPECT_NE(w.Cell(C)->GetPanel(PanelType::Stele), nullptr);
  w.Cell(C + 10)->PanelBrust(nullptr);
  w.board.driver.Advance(0.3f);
  EXPECT_EQ(w.Played("slate_find"), 1);
  EXPECT_EQ(w.Reports(MissionKind::Stele), 1);
  for (int d : {0, 1, 9, 10}) EXPECT_EQ(w.Cell(C + d)->GetPanel(PanelType::Stele), nullptr);
  w.ExpectIdle();
}

TEST(LayerKinds, TwoCoversInOneBurstFindTheSteleOnce) {
  const std::string part = "v1:" + std::to_string(C);
  LayerWorld w({{C, part + "h1R"}, {C + 1, part + "h1R"}});
  auto* stele = w.Cell(C)->GetPanel<StelePanel>();
  // Neither hit is given time to finish before the other, so both covers go in the same burst and
  // both could find the stele uncovered. One find, one report and one step of the goal are
  // allowed.
  w.Cell(C)->PanelBrust(nullptr);
  w.Cell(C + 1)->PanelBrust(nullptr);
  w.board.driver.Advance(0.5f);
  EXPECT_EQ(w.Played("slate_find"), 1);
  EXPECT_EQ(w.Reports(MissionKind::Stele), 1);
  EXPECT_EQ(w.board.mission->GetMissionLeftCnt(MissionType::Stele, MissionKind::Stele), 0);
  EXPECT_FALSE(stele->gameObject()->activeSelf());
  // Off every stack: a cell still holding it would hand it back again once the pool lent it out anew.
  for (int d : {0, 1}) {
    const auto& stack = w.Cell(C + d)->m_listPanel;
    EXPECT_EQ(std::count(stack.begin(), stack.end(), static_cast<Panel*>(stele)), 0) << d;
  }
  // Strikes the bare cells again to show that nothing of the stele is left to be found a second
  // time.
  w.Cell(C)->PanelBrust(nullptr);
  w.Cell(C + 1)->PanelBrust(nullptr);
  w.board.driver.Advance(0.5f);
  EXPECT_EQ(w.Played("slate_find"), 1);
  EXPECT_EQ(w.Reports(MissionKind::Stele), 1);
  w.ExpectIdle();
}

TEST(LayerKinds, BulbLightsThenCountsOncePerBulb) {
  LayerWorld w({{C, "u"}, {C + 2, "u"}}, true);
  w.board.stage().isOrderNMission = true;
  w.board.stage().missionInfo = {MissionInfo{MissionType::OrderN, MissionKind::Bulb, 0}};
  // The file's hit points do not matter: every bulb takes two hits and counts once.
  for (int i : {C, C + 2}) w.board.stage().panels[i].listinfo.back().defence = 3;
  w.Build();
  // The goal was given as 0 and the bulbs as 3 points each, yet it reads 2: set-up counts the
  // bulbs on the board, not their points.
  EXPECT_EQ(w.board.mission->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Bulb), 2);
  auto* bulb = w.Cell(C)->GetPanel<Bulb>();
  ASSERT_NE(bulb->particle, nullptr);
  EXPECT_FALSE(bulb->particle->activeSelf());
  // The first hit turns the particles on and reports nothing; the second removes the bulb and
  // lowers the goal from 2 to 1.
  w.Cell(C)->PanelBrust(nullptr);
  w.board.driver.Advance(0.3f);
  EXPECT_TRUE(bulb->particle->activeSelf());
  EXPECT_EQ(w.Reports(MissionKind::Bulb), 0);
  w.Cell(C)->PanelBrust(nullptr);
  w.board.driver.Advance(0.3f);
  EXPECT_EQ(w.Reports(MissionKind::Bulb), 1);
  EXPECT_EQ(w.Cell(C)->GetPanel(PanelType::Bulb), nullptr);
  EXPECT_EQ(w.board.mission->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Bulb), 1);
}

TEST(LayerKinds, RingTakesOnePlainPieceOfItsColour) {
  struct Case {
    const char* above;
    const char* left;
    ItemType becomes;  // None: stays empty
  };
  const Case cases[] = {
      {"R", ".", ItemType::Line_X},  // a red plain piece: a line piece (seeded: X or Y)
      {"R*", ".", ItemType::None},   // a red bomb stays where it is
      {"G", ".", ItemType::None},
      {"R", "R", ItemType::Line_X},  // two feeders: one pull
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.above) + " " + c.left);
    LayerWorld w({{C - 9, c.above}, {C - 1, c.left}, {C, "r1"}}, true);
    // The order matters: the cell above is asked first, then the one on the left. With two red
    // feeders, the upper one must be taken.
    w.board.stage().DropDirs[C] = {DROP_DIR::U, DROP_DIR::L};
    w.Build();
    w.board.driver.SeedRandom(3);
    BaseStep step(w.board.match);
    // Gravity is held, so the ring check is called by hand, once per case.
    step.CheckRing();
    w.board.driver.Advance(0.6f);
    Item* got = w.Cell(C)->m_item;
    if (c.becomes == ItemType::None) {
      EXPECT_EQ(got, nullptr);
      EXPECT_NE(w.Cell(C)->GetPanel(PanelType::Ring), nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->m_ItemType == ItemType::Line_X || got->m_ItemType == ItemType::Line_Y);
    EXPECT_EQ(got->m_Color, ColorType::RED);
    EXPECT_EQ(w.Cell(C)->GetPanel(PanelType::Ring), nullptr);
    EXPECT_TRUE(Board::ListRingPanel.empty());
    // The pulled piece becomes the line piece rather than vanishing, so the count stays as it
    // began: 2 with two feeders, 1 with one.
    EXPECT_EQ(w.board.PieceCount(), std::string(c.left) == "R" ? 2 : 1) << "one pull, nothing lost";
    EXPECT_EQ(w.Cell(C - 9)->m_item, nullptr) << "pulled from the first source in order";
    std::string why;
    EXPECT_TRUE(w.board.PiecesConsistent(&why)) << why;
    w.ExpectIdle();
  }
}

TEST(LayerKinds, TreeOfTwoDropsItsPieceOnTheSecondHit) {
  LayerWorld w({{C, "o2"}}, true);
  w.board.items->m_S_TreeData.emplace();
  auto& data = *w.board.items->m_S_TreeData;
  data.List_Prob.assign(S_TreeData::kRows, std::vector<int>(S_TreeData::kOutcomes, 0));
  // Bomb has the one nonzero weight in this row, so the draw cannot give anything else. InitTotal
  // runs after the table is filled, and both come before Build.
  data.List_Prob[static_cast<int>(S_TreeSettingType::Basic)][static_cast<int>(S_TreeItemType::Bomb)] = 5;
  data.InitTotal();
  w.Build();
  w.Cell(C)->PanelBrust(nullptr);
  w.board.driver.Advance(0.3f);
  EXPECT_EQ(w.Cell(C)->m_item, nullptr);
  w.Cell(C)->PanelBrust(nullptr);
  w.board.driver.Advance(0.3f);
  ASSERT_NE(w.Cell(C)->m_item, nullptr);
  EXPECT_EQ(w.Cell(C)->m_item->m_ItemType, ItemType::Bomb);
  EXPECT_EQ(w.Cell(C)->GetPanel(PanelType::S_Tree), nullptr);
  // Every hit reports, including the first one, which dropped no piece.
  EXPECT_EQ(w.Reports(MissionKind::S_Tree), 2);
}

TEST(LayerKinds, TheCreatorsHandleTurnsOncePerPieceItMakes) {
  // Only column 4 is on the board: a spiral creator over (4, 0) feeds (4, 1), which is empty.
  std::vector<std::pair<int, std::string>> cells;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (x != 4) cells.push_back({Cell(x, y), "_"});
  cells.push_back({Cell(4, 0), "sR"});
  // Red and green alternate down the column, so the pieces cannot match and burst while they fall.
  for (int y = 2; y < 9; ++y) cells.push_back({Cell(4, y), y % 2 ? "G" : "R"});
  LayerWorld w(cells);
  auto* creator = w.Cell(Cell(4, 0))->GetPanel<CreatorPanel>();
  ASSERT_NE(creator, nullptr);
  ASSERT_NE(creator->sr_handle, nullptr);
  host::Transform& handle = creator->sr_handle->transform();
  w.board.match->SpecialEffect = false;
  int turns = 0;
  bool turning = false;
  // Counts turns by their starts: a frame adds one when the handle is off zero and was at rest the
  // frame before. Angles of 0, 30, 60 and 0 make one turn. The state carries over between calls.
  auto watch = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      w.board.driver.Step();
      const bool now = std::abs(handle.localEulerAngles().z) > 0.01f;
      turns += now && !turning;
      turning = now;
    }
  };
  w.board.match->SetStep(StepType::Matching);
  watch(90);
  EXPECT_EQ(turns, 1);
  EXPECT_FLOAT_EQ(handle.localEulerAngles().z, 0) << "back at rest after its turn";
  // Opens a gap at the bottom; the column falls by one and the creator has to make one more piece.
  w.Cell(Cell(4, 8))->ItemDestroy();
  w.board.match->SetStep(StepType::Matching);
  watch(90);
  EXPECT_EQ(turns, 2);
  // Column 4 is full again: nine cells, nine pieces.
  EXPECT_EQ(w.board.PieceCount(), 9);
}

TEST(LayerKinds, WarpMarksMaskAndParticles) {
  LayerWorld w({{Cell(4, 3), ">1R"}, {Cell(4, 5), "<1G"}});
  auto* in = dynamic_cast<WarpInPanel*>(w.Cell(Cell(4, 3))->m_warpInPanel);
  auto* out = dynamic_cast<WarpOutPanel*>(w.Cell(Cell(4, 5))->m_warpOutPanel);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(in->m_mask, nullptr);
  ASSERT_NE(out->m_mask, nullptr);
  // The mask's depth cancels the mark's own: added together, the two z values give 0.1 for the
  // entrance and -0.001 for the exit, whatever depth the marks have.
  EXPECT_NEAR(in->m_mask->transform().localPosition().z, 0.1f - in->transform().localPosition().z, 1e-5f);
  EXPECT_NEAR(out->m_mask->transform().localPosition().z, -(out->transform().localPosition().z + 0.001f), 1e-5f);
  ASSERT_NE(in->Particle, nullptr);
  EXPECT_FALSE(in->Particle->isPlaying());
  in->PlayEffect();
  EXPECT_TRUE(in->Particle->isPlaying());
  // The comma runs one frame first and then reads the time, so t is past the start and a restart
  // would show as a smaller value.
  const float t = (w.board.driver.Step(), in->Particle->time());
  in->PlayEffect();  // a second piece through the warp does not restart it
  EXPECT_FLOAT_EQ(in->Particle->time(), t);
}

}  // namespace

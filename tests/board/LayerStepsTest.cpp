// The turn steps of the layer kinds: ice cream spreading, conveyor belts, magic colour.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/flow/LayerSteps.h"
#include "board/flow/MatchHooks.h"
#include "board/layers/ConveyerBeltPanel.h"
#include "board/layers/IceCreamPanel.h"
#include "board/pieces/TimeBombItem.h"
#include "host/io/JsonForm.h"
#include "host/view/SpriteRenderer.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// Builds the 81-token text of a 9x9 board from just the cells a test names; the rest become ".".
// The index runs row by row, so {40, "d1"} fills the centre. It isn't range-checked and has to
// stay within 0..80. If an index is given twice, the later token wins.
std::string Sparse(const std::vector<std::pair<int, std::string>>& cells) {
  std::vector<std::string> tokens(81, ".");
  for (const auto& [i, t] : cells) tokens[i] = t;
  std::string s;
  for (const auto& t : tokens) s += t + " ";
  return s;
}

// Holds a board that isn't built in the constructor, so a test can still edit stage() and add
// belts; Build() then turns that data into cells. The PlayEffect hook is global and captures this,
// which is why the destructor resets the hooks before the members go away.
struct StepWorld {
  explicit StepWorld(const std::vector<std::pair<int, std::string>>& cells)
      : board(BoardPicture::BuildLater, Sparse(cells)) {
    MatchHooks::Reset();
    MatchHooks::PlayEffect = [this](std::string_view clip, float) { sounds.emplace_back(clip); };
    // Stays on while a test calls a step by hand. The empty-End test below switches it off before
    // Settle(), when the board should refill.
    board.match->SpecialEffect = true;
  }
  ~StepWorld() { MatchHooks::Reset(); }
  // Call this after the last change to stage() or the last Belt(), since both edit only the stage
  // data. The mission is set from the same stage once the board exists.
  void Build() {
    board.Build();
    board.mission->MissionSetting(board.stage());
  }
  // A belt cell added on top of the cell's layers.
  void Belt(int cell, ConveyerBeltType type, ConveyerBeltDir in, ConveyerBeltDir out, int chain) {
    // The belt's settings travel as JSON text inside the panel entry, the form in which the stage
    // keeps them. In BeltWorld, chain is the index of the Start cell, shared by the belts of one
    // loop.
    ConveyerBeltInfo info{type, in, out, chain};
    board.stage().panels[cell].listinfo.push_back({PanelType::ConveyerBelt, 1, 0, host::JsonForm::Write(info)});
  }
  Board* Cell(int i) const { return board.match->m_ListBoard[i]; }
  int Sounds(std::string_view clip) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip)); }
  int IceCreams() const {
    int n = 0;
    for (const Board* b : board.match->m_ListBoard) n += b->GetPanel(PanelType::IceCream_Block) != nullptr;
    return n;
  }

  BoardPicture board;
  std::vector<std::string> sounds;
};

// Row 4, column 4, the centre of the board. C - 1 and C + 1 are its neighbours in the row, C - 9
// and C + 9 those above and below.
constexpr int C = 40;

TEST(IceCreamStep, SpreadsEverySecondSwapAndAHitResets) {
  StepWorld w({{C, "d1"}, {C - 9, "R"}, {C + 9, "G"}, {C - 1, "B"}, {C + 1, "Y"}});
  w.board.stage().IceCream_Interval = 2;
  w.board.stage().IceCreamCreator_Interval = 2;
  w.Build();
  IceCreamStep step(w.board.match);
  step.Step_Init();
  std::vector<int> counts;
  for (int swap = 1; swap <= 5; ++swap) {
    // With an interval of 2, growth comes on swap 2 and would come again on swap 4. The hit on
    // swap 3 starts the count afresh, so swap 4 counts one and swap 5 grows. That also needs the
    // step to clear this static flag, as the test sets it just once.
    if (swap == 3) IceCreamPanel::m_IceCreamBrust = true;  // ice cream was hit in that turn
    step.Step_Play();
    counts.push_back(w.IceCreams());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 2, 3}));
  EXPECT_EQ(w.Sounds("icecream_grows"), 2);
}

TEST(IceCreamStep, HitPointsOfTheNewBlockAndTheGoal) {
  struct Case {
    const char* source;
    int def;
  };
  for (const Case& c : {Case{"d3", 3}, Case{"n", 1}}) {
    SCOPED_TRACE(c.source);
    StepWorld w({{C, c.source}, {C + 1, "R"}});
    w.board.stage().isIceCreamMission = true;
    w.board.stage().missionInfo = {MissionInfo{MissionType::IceCream, MissionKind::IceCream, 0}};
    w.Build();
    // Read after Build() and before the step, so the check below measures just what the growth
    // adds: 3 for "d3", 1 for "n".
    const int goal = w.board.mission->GetMissionLeftCnt(MissionType::IceCream, MissionKind::IceCream);
    IceCreamStep step(w.board.match);
    step.MissionMgr = w.board.mission;
    step.Step_Init();
    step.Step_Play();
    Panel* grown = w.Cell(C + 1)->GetPanel(PanelType::IceCream_Block);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Defence, c.def);
    EXPECT_EQ(w.Cell(C + 1)->m_item, nullptr);
    EXPECT_EQ(w.board.mission->GetMissionLeftCnt(MissionType::IceCream, MissionKind::IceCream), goal + c.def);
  }
}

// The source has one neighbour that isn't empty at most, so the ice cream count tells whether that
// cell was taken: 2 if it was, 1 if not. The "." row also shows that the empty cells around the
// source don't count as targets.
TEST(IceCreamStep, TargetsAreOnlyPlainPiecesOnDestroyableCells) {
  struct Case {
    const char* cell;
    bool belt;
    bool target;
  };
  const Case cases[] = {{"R", false, true}, {"R*", false, false}, {"S", false, false}, {"iR", false, false},
                        {"R", true, false}, {"mR", false, false}, {".", false, false}, {"K", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + (c.belt ? " on a belt" : ""));
    StepWorld w({{C, "d1"}, {C + 1, c.cell}});
    if (c.belt) w.Belt(C + 1, ConveyerBeltType::Mid, ConveyerBeltDir::Left, ConveyerBeltDir::Right, C + 1);
    w.Build();
    IceCreamStep step(w.board.match);
    step.Step_Init();
    step.Step_Play();
    EXPECT_EQ(w.IceCreams(), c.target ? 2 : 1);
    EXPECT_EQ(w.Sounds("icecream_grows"), c.target ? 1 : 0);
  }
}

// The neighbour is a plain "R", which the table above accepts as a target, so the missing growth
// comes from the layer on the source.
TEST(IceCreamStep, ACagedSourceDoesNotSpread) {
  StepWorld w({{C, "d1i1"}, {C + 1, "R"}});
  w.Build();
  IceCreamStep step(w.board.match);
  step.Step_Init();
  step.Step_Play();
  EXPECT_EQ(w.IceCreams(), 1);
}

// A straight chain on row 4: Start (36) -> Mid (37) -> End (38), fed from the left.
struct BeltWorld : StepWorld {
  // Builds the board at once, so stage edits or more belts added afterwards don't reach it. Cells
  // 36 to 38 are the first three of row 4.
  explicit BeltWorld(const std::vector<std::pair<int, std::string>>& cells) : StepWorld(cells) {
    Belt(36, ConveyerBeltType::Start, ConveyerBeltDir::Left, ConveyerBeltDir::Right, 36);
    Belt(37, ConveyerBeltType::Mid, ConveyerBeltDir::Left, ConveyerBeltDir::Right, 36);
    Belt(38, ConveyerBeltType::End, ConveyerBeltDir::Left, ConveyerBeltDir::Right, 36);
    Build();
  }
  // One conveyor turn; the frames it took.
  int Turn(ConveyerBeltStep& step) {
    step.Step_Play();
    int frames = 0;
    // m_MoveCnt is above zero while pieces are under way. The 600-frame cap makes a count that
    // doesn't reach zero end in a failed check instead of a hung test.
    while (step.m_MoveCnt > 0 && frames < 600) {
      board.driver.Step();
      ++frames;
    }
    for (ConveyerBeltPanel* belt : Board::ListConveyerBeltPanel) belt->ConveyerBeltStop();
    return frames;
  }
  std::string Row() const {
    std::string r = board.Row(4);
    // Keeps the first three tokens, the belt cells. The inner searches find the first, second and
    // third space; the outermost one starts on the third and returns it, so "B* R G+ ..." is cut
    // to "B* R G+".
    return r.substr(0, r.find(' ', r.find(' ', r.find(' ', r.find(' ') + 1) + 1)));
  }
};

TEST(ConveyerBeltStep, PiecesGoRoundTheLoopKeepingKindAndColour) {
  BeltWorld w({{36, "R"}, {37, "G+"}, {38, "B*"}});
  ASSERT_EQ(Board::ListConveyerBeltPanel.size(), 3u);
  EXPECT_EQ(Board::ListConveyerBeltPanel[0]->m_EndBoard, w.Cell(38));
  ConveyerBeltStep step(w.board.match);
  std::vector<std::string> rows;
  for (int turn = 0; turn < 3; ++turn) {
    const int frames = w.Turn(step);
    // 0.6 s at 60 frames a second is 36 frames; the margin of 2 covers the frames a move needs to
    // start and finish.
    EXPECT_NEAR(frames, 36, 2) << "0.6 s a cell";
    rows.push_back(w.Row());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"B* R G+", "G+ B* R", "R G+ B*"}));
  std::string why;
  EXPECT_TRUE(w.board.PiecesConsistent(&why)) << why;
  for (int i : {36, 37, 38}) EXPECT_TRUE(w.Cell(i)->IsMatchingCheck);
}

// The piece on the End cell re-enters at Start as another object. The bomb's value is changed
// after it is generated, so the test catches a wrap that carries over only kind and colour.
TEST(ConveyerBeltStep, TheWrapKeepsThePiecesState) {
  BeltWorld w({{36, "R"}, {37, "G"}, {38, "."}});
  auto* bomb = dynamic_cast<TimeBombItem*>(w.Cell(38)->GenItem(ItemType::TimeBomb, ColorType::BLUE, false, false));
  ASSERT_NE(bomb, nullptr);
  bomb->m_Value = 4;
  ConveyerBeltStep step(w.board.match);
  w.Turn(step);
  auto* copy = dynamic_cast<TimeBombItem*>(w.Cell(36)->m_item);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_Color, ColorType::BLUE);
  EXPECT_EQ(copy->m_Value, 4);
  EXPECT_EQ(TimeBombItem::m_Count, 1) << "the piece that left went back to the pool";
}

// R moves from 36 to 37, while the empty End cell has nothing to send round to 36, and 38 receives
// the emptiness of 37.
TEST(ConveyerBeltStep, AnEmptyEndBringsNothingAndTheEmptiedCellRefills) {
  BeltWorld w({{36, "R"}, {37, "."}, {38, "."}});
  ConveyerBeltStep step(w.board.match);
  w.Turn(step);
  EXPECT_EQ(w.Row(), ". R .");
  w.board.match->SpecialEffect = false;
  ASSERT_TRUE(w.board.Settle());
  EXPECT_NE(w.Cell(36)->m_item, nullptr);
  EXPECT_NE(w.Cell(38)->m_item, nullptr);
}

TEST(ConveyerBeltStep, TheStepWaitsForThePieceComingIntoAnEmptyEnd) {
  BeltWorld w({{36, "."}, {37, "R"}, {38, "."}});
  ConveyerBeltStep step(w.board.match);
  step.Step_Play();
  // Halfway through the 0.6 s move. The second advance brings the total to 0.65 s, just past its
  // end.
  w.board.driver.Advance(0.3f);
  EXPECT_GT(step.m_MoveCnt, 0) << "the piece is still on its way into the End cell";
  w.board.driver.Advance(0.35f);
  EXPECT_EQ(step.m_MoveCnt, 0);
  EXPECT_EQ(w.Row(), ". . R");
}

// Brings an angle into the range 0 to 360. fmod keeps the sign, so 360 is added before the second
// fmod: -90 becomes 270, and 450 becomes 90.
float Turn360(float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); }

// Covers the twelve ordered pairs of different sides. Straight belts use sprite 0 and the first
// animator, corners sprite 1 and the second.
TEST(ConveyerBeltPanel, PictureTurnForEverySidePair) {
  using D = ConveyerBeltDir;
  struct Case {
    D in, out;
    bool straight;
    host::Vector3 angles;
  };
  const Case cases[] = {
      {D::Left, D::Top, false, {180, 0, 0}},       {D::Left, D::Right, true, {0, 0, 0}},
      {D::Left, D::Bottom, false, {0, 0, 0}},      {D::Top, D::Left, false, {0, 0, -90}},
      {D::Top, D::Right, false, {180, 0, 90}},     {D::Top, D::Bottom, true, {0, 0, -90}},
      {D::Right, D::Left, true, {0, 0, -180}},     {D::Right, D::Top, false, {0, 0, -180}},
      {D::Right, D::Bottom, false, {180, 0, 180}}, {D::Bottom, D::Left, false, {180, 0, 270}},
      {D::Bottom, D::Top, true, {0, 0, -270}},     {D::Bottom, D::Right, false, {0, 0, -270}},
  };
  StepWorld w({});
  // Uses cells 9, 11, ... 31, no two of which share a side. The cells rise with i, and the checks
  // below rely on the static belt list having the same order as the cases.
  for (int i = 0; i < 12; ++i) w.Belt(i * 2 + 9, ConveyerBeltType::Mid, cases[i].in, cases[i].out, 0);
  w.Build();
  ASSERT_EQ(Board::ListConveyerBeltPanel.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(host::EnumToName(c.in)) + " -> " + std::string(host::EnumToName(c.out)));
    ConveyerBeltPanel* belt = Board::ListConveyerBeltPanel[i];
    EXPECT_EQ(ConveyerBeltPanel::PictureAngles(c.in, c.out), c.angles);
    EXPECT_EQ(belt->m_SpriteRender->sprite(), belt->List_Sprite[c.straight ? 0 : 1]);
    EXPECT_EQ(belt->m_moveAnimator, c.straight ? belt->m_moveAnimator1 : belt->m_moveAnimator2);
    const host::Vector3 e = belt->m_SpriteRender->transform().localEulerAngles();
    // Compared modulo 360 because the table holds negative turns, and -90 and 270 are the same
    // rotation. The flip about x is covered by the PictureAngles check.
    EXPECT_NEAR(Turn360(e.z), Turn360(c.angles.z), 0.01f);
  }
}

TEST(MagicColorStep, RecolourTakesSixTenthsAndLeavesColourlessPieces) {
  StepWorld w({{C, "mR"}, {C + 1, "m@"}});
  // With only two colours allowed, a red piece has just one other colour to take, so the result
  // can be checked exactly.
  w.board.stage().appearColor = {true, true, false, false, false, false};
  w.Build();
  MagicColorStep step(w.board.match);
  // Step_Play is called directly here instead of through SetStep, so the current step is set by
  // hand.
  w.board.match->m_StepType = StepType::MagicColor;
  step.Step_Play();
  EXPECT_EQ(step.AnimCnt, 1) << "the rainbow is left alone";
  // Stops just short of the 0.6 s recolour; the next advance makes it 0.65 s, when the animation
  // must be over and the scale back to one.
  w.board.driver.Advance(0.55f);
  EXPECT_EQ(step.AnimCnt, 1);
  EXPECT_EQ(w.Sounds("mcolor"), 1);
  w.board.driver.Advance(0.1f);
  EXPECT_EQ(step.AnimCnt, 0);
  EXPECT_EQ(w.Cell(C)->m_item->m_Color, ColorType::YELLOW);
  EXPECT_EQ(w.Cell(C)->m_item->transform().localScale(), host::Vector3::one());
  EXPECT_TRUE(w.Cell(C)->IsMatchingCheck) << "a new colour may complete a line";
  EXPECT_FALSE(w.Cell(C + 1)->IsMatchingCheck);
  EXPECT_EQ(w.Cell(C + 1)->m_item->m_ItemType, ItemType::Rainbow);
}

}  // namespace

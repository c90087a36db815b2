// The ZerevOzu as a state machine under injected matches and presses: eating, beads and fullness,
// selection, launch, self-burst, and the launch acting on the ZerevOzu that was asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AbilityScene.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/MysteryItem.h"
#include "board/pieces/ZerevOzu.h"
#include "host/core/TweenEngine.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"
#include "tests/fixtures/PiecePicture.h"

namespace {

struct Calls {
  std::vector<bool> selects;
  std::vector<std::pair<int, int>> tutorials;
  std::vector<std::string> sounds;
  Calls() {
    MatchHooks::ZerevOzu_Select = [this](bool on) { selects.push_back(on); };
    MatchHooks::Tutorial_Start = [this](int stage, int page) { tutorials.push_back({stage, page}); };
    MatchHooks::PlayEffect = [this](std::string_view clip, float) { sounds.emplace_back(clip); };
  }
  ~Calls() { MatchHooks::Reset(); }
  int Sound(const std::string& clip) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip)); }
};

int Beads(const ZerevOzu* z) {
  return static_cast<int>(std::count_if(z->m_BuuletObj.begin(), z->m_BuuletObj.end(),
                                        [](host::Transform* t) { return t->gameObject()->activeSelf(); }));
}

bool Glows(const ZerevOzu* z) { return z->TouchEffect->gameObject()->activeSelf(); }

// A tap: press and release on the piece.
void Tap(Item* item) {
  const host::PointerEvent e{};
  item->OnPointerDown(e);
  item->OnPointerUp(e);
}

struct ZerevScene {
  explicit ZerevScene(std::vector<std::tuple<int, int, std::string>> placed = {})
      : s((placed.push_back({4, 4, "RZ"}), FullPicture(placed)), true) {
    z = static_cast<ZerevOzu*>(s.board.PieceAt(4, 4));
    // The board rests in play: presses count.
    s.board.match->m_MatchState = MatchState::Playing;
    s.board.match->m_StepType = StepType::Wait;
  }
  void Full(ZerevOzu* which, int eaten = 7) {
    which->m_EatCnt = eaten;
    which->FullCheck();
  }
  AbilityScene s;
  ZerevOzu* z = nullptr;
};

TEST(ZerevOzu, BeadsAndFullness) {
  // n eaten shows n / 2 - 1 beads once its feeding turn ends; 6 and 3 more is full.
  for (int n = 1; n <= 6; ++n) {
    ZerevScene zs;
    zs.z->m_EatCnt = n - 1;
    zs.z->EatCount();
    zs.z->Animation_play();
    zs.s.board.driver.Advance(0.6f);
    EXPECT_EQ(Beads(zs.z), std::max(0, n / 2 - 1)) << n;
    EXPECT_FALSE(Glows(zs.z)) << n;
  }
  ZerevScene zs;
  zs.z->m_EatCnt = 6;
  for (int i = 0; i < 3; ++i) zs.z->EatCount();
  zs.z->Animation_play();
  zs.s.board.driver.Step();
  EXPECT_EQ(zs.z->m_EatCnt, 9);
  EXPECT_TRUE(zs.z->m_IsFull());
  EXPECT_TRUE(Glows(zs.z));
  EXPECT_TRUE(zs.z->TutorialEffect->activeSelf());
  EXPECT_TRUE(host::TweenEngine::IsTweening(zs.z->m_SpriteRender->gameObject())) << "it spins";
  EXPECT_EQ(Beads(zs.z), 3);
}

// A match with the ZerevOzu in it: it eats the others, plays once, stays.
TEST(ZerevOzu, EatsItsMatch) {
  AbilityScene s(FullPicture({{3, 4, "R"}, {4, 4, "RZ"}}), false);
  Calls calls;
  auto* z = static_cast<ZerevOzu*>(s.board.PieceAt(4, 4));
  s.board.At(3, 4)->IsMatchingCheck = true;
  ASSERT_TRUE(s.board.Settle());
  EXPECT_EQ(z->m_EatCnt, 2);
  EXPECT_EQ(calls.Sound("zerevozu_eat"), 1);
  EXPECT_EQ(s.board.PieceAt(4, 4), z);
}

TEST(ZerevOzu, SelectDeselectDragAndTargets) {
  ZerevScene zs({{6, 6, "BZ"}});
  Calls calls;
  MatchManager* mm = zs.s.board.match;
  auto* hungry = static_cast<ZerevOzu*>(zs.s.board.PieceAt(6, 6));
  // Not full: a tap selects nothing.
  Tap(zs.z);
  EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
  zs.Full(zs.z);
  Tap(zs.z);
  EXPECT_EQ(mm->m_TouchState, TouchState::ZerevOzuDrop);
  EXPECT_EQ(ZerevOzu::m_BrustZerevOzu.get(), zs.z);
  Tap(zs.z);
  EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
  EXPECT_FALSE(ZerevOzu::m_BrustZerevOzu);
  EXPECT_EQ(calls.selects, (std::vector<bool>{true, false}));

  Tap(zs.z);
  // A press dragged onto a neighbour launches nothing; the selection stays.
  const host::PointerEvent e{};
  Item* a = zs.s.board.PieceAt(1, 1);
  Item* b = zs.s.board.PieceAt(2, 1);
  a->OnPointerDown(e);
  b->OnPointerEnter(e);
  b->OnPointerUp(e);
  EXPECT_FALSE(ZerevOzu::ZerevOzu_Fly);
  EXPECT_FALSE(mm->isSwitching);
  EXPECT_EQ(zs.s.board.PieceAt(1, 1), a);
  EXPECT_EQ(mm->m_TouchState, TouchState::ZerevOzuDrop);
  EXPECT_EQ(ZerevOzu::m_BrustZerevOzu.get(), zs.z);
  // No ZerevOzu is a target: a hungry one ignores the tap, the selection stays.
  Tap(hungry);
  EXPECT_FALSE(ZerevOzu::ZerevOzu_Fly);
  EXPECT_EQ(mm->m_TouchState, TouchState::ZerevOzuDrop);
  EXPECT_EQ(ZerevOzu::m_BrustZerevOzu.get(), zs.z);
  // Another full one only cancels.
  zs.Full(hungry);
  Tap(hungry);
  EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
  EXPECT_FALSE(ZerevOzu::m_BrustZerevOzu);
  EXPECT_FALSE(ZerevOzu::ZerevOzu_Fly);
}

bool BurstAt(const BurstRecorder& rec, int cell) {
  const auto cells = rec.Cells(BurstRecorder::Brust);
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// A launch at a plain piece blasts it and its ring; the ZerevOzu stays, empty, in a stage colour.
TEST(ZerevOzu, LaunchAtAPlainPiece) {
  ZerevScene zs;
  Calls calls;
  MatchManager* mm = zs.s.board.match;
  mm->m_AppearColor = {ColorType::GREEN, ColorType::BLUE};
  zs.Full(zs.z, 12);
  Tap(zs.z);
  Tap(zs.s.board.PieceAt(1, 1));
  EXPECT_TRUE(ZerevOzu::ZerevOzu_Fly);
  EXPECT_EQ(calls.Sound("zerevozu_jump"), 1);
  EXPECT_EQ(calls.Sound("CrossBombCash"), 1);
  EXPECT_EQ(calls.selects, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Glows(zs.z));
  zs.s.rec.Advance(0.52f);
  // The launching pose while the effect flies (about 1.2 s over 4.1 units).
  EXPECT_EQ(zs.z->m_SpriteRender->sprite(), "zerevozu_launch_red");
  EXPECT_EQ(zs.s.effects->Count("PF_ZerevozuEffect"), 1);
  EXPECT_FALSE(BurstAt(zs.s.rec, Cell(1, 1)));
  zs.s.rec.Advance(1.f);
  EXPECT_FALSE(ZerevOzu::ZerevOzu_Fly);
  EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
  for (int y = 0; y <= 2; ++y)
    for (int x = 0; x <= 2; ++x) EXPECT_TRUE(BurstAt(zs.s.rec, Cell(x, y))) << x << "," << y;
  EXPECT_FALSE(BurstAt(zs.s.rec, Cell(3, 3)));
  EXPECT_EQ(zs.s.effects->Count("PF_SmokeEffect"), 1);
  EXPECT_EQ(zs.s.board.PieceAt(4, 4), zs.z);
  EXPECT_EQ(zs.z->m_EatCnt, 0);
  EXPECT_TRUE(zs.z->m_Color == ColorType::GREEN || zs.z->m_Color == ColorType::BLUE);
  EXPECT_TRUE(zs.s.board.At(4, 4)->IsMatchingCheck);
}

// At 19 it blasts its own cell and leaves once that cell is idle; then Matching.
TEST(ZerevOzu, BurstsItselfAtNineteen) {
  ZerevScene zs;
  zs.s.board.match->SpecialEffect = false;
  zs.z->m_EatCnt = 18;
  zs.z->EatCount();
  EXPECT_TRUE(ZerevOzu::ZerevOzu_Fly);
  zs.s.rec.Advance(0.45f);
  EXPECT_EQ(zs.s.board.PieceAt(4, 4), zs.z);
  zs.s.rec.Advance(0.2f);
  EXPECT_TRUE(BurstAt(zs.s.rec, Cell(4, 4)));
  EXPECT_TRUE(BurstAt(zs.s.rec, Cell(5, 5)));
  zs.s.rec.Advance(0.5f);
  EXPECT_NE(dynamic_cast<ZerevOzu*>(zs.s.board.PieceAt(4, 4)), zs.z);
  EXPECT_FALSE(zs.z->gameObject()->activeSelf());
  EXPECT_FALSE(ZerevOzu::m_BrustZerevOzu);
  EXPECT_EQ(zs.s.board.match->m_StepType, StepType::Matching);
}

// The blast on a piece that turns into another: done before the rings, its piece kept. On a plain
// piece: done on the first frame its cell is idle, then Matching.
TEST(ZerevOzu, BlastCompletion) {
  {
    AbilityScene s(FullPicture({{2, 2, "G?"}}));
    Item* mystery = s.board.PieceAt(2, 2);
    bool ringsBefore = true;
    int done = 0;
    s.ability->Ability_ZerevOzu(s.board.At(2, 2), 1, [&] {
      ++done;
      ringsBefore = BurstAt(s.rec, Cell(1, 1));
    });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ringsBefore);
    EXPECT_TRUE(BurstAt(s.rec, Cell(3, 3)));
    EXPECT_FALSE(BurstAt(s.rec, Cell(2, 2)));
    s.rec.Advance(0.5f);
    EXPECT_TRUE(mystery->gameObject()->activeSelf());
    EXPECT_EQ(mystery->m_ItemType, ItemType::Mystery);
  }
  AbilityScene s(FullPicture({}));
  int doneAt = -1;
  bool idleThen = false;
  s.ability->Ability_ZerevOzu(s.board.At(2, 2), 1, [&] {
    doneAt = s.rec.Now();
    idleThen = !s.board.At(2, 2)->IsItemBrusting;
  });
  EXPECT_TRUE(s.board.At(2, 2)->IsItemBrusting);
  EXPECT_TRUE(s.board.match->SpecialEffect);
  int idleAt = -1;
  for (int f = 0; f < 120 && doneAt < 0; ++f) {
    s.rec.Step();
    if (idleAt < 0 && !s.board.At(2, 2)->IsItemBrusting) idleAt = s.rec.Now();
  }
  EXPECT_TRUE(idleThen);
  // The routine looks once a frame: done in the frame it first sees the cell idle.
  EXPECT_LE(doneAt - idleAt, 1);
  EXPECT_GE(doneAt, idleAt);
  EXPECT_GT(doneAt, 1);
  EXPECT_EQ(s.board.match->m_StepType, StepType::Matching);
  EXPECT_FALSE(s.board.match->SpecialEffect);
}

// A second ZerevOzu reaching 19 mid-launch, or a new one appearing, does not take over the launch;
// a tap with nothing live selected is ignored and play goes back to swapping.
TEST(ZerevOzu, TheLaunchActsOnTheOneAsked) {
  {
    ZerevScene zs({{6, 6, "BZ"}});
    auto* other = static_cast<ZerevOzu*>(zs.s.board.PieceAt(6, 6));
    zs.Full(zs.z);
    Tap(zs.z);
    Tap(zs.s.board.PieceAt(1, 1));
    zs.s.board.driver.Advance(0.2f);
    other->m_EatCnt = 18;
    other->EatCount();
    zs.s.board.At(8, 0)->GenItem(ItemType::ZerevOzu, ColorType::RED, false, false);
    zs.s.rec.Advance(2.f);
    EXPECT_EQ(zs.z->m_EatCnt, 0);
    EXPECT_EQ(zs.s.board.PieceAt(4, 4), zs.z);
    EXPECT_EQ(zs.s.board.PieceAt(6, 6), other) << "its own burst waited: a launch was under way";
    EXPECT_FALSE(ZerevOzu::ZerevOzu_Fly);
  }
  {
    // Two bursting themselves: each completion removes its own.
    ZerevScene zs({{6, 6, "BZ"}});
    zs.s.board.match->SpecialEffect = false;
    auto* other = static_cast<ZerevOzu*>(zs.s.board.PieceAt(6, 6));
    zs.z->m_EatCnt = 18;
    zs.z->EatCount();
    other->m_EatCnt = 18;
    other->EatCount();
    zs.s.rec.Advance(1.5f);
    EXPECT_FALSE(zs.z->gameObject()->activeSelf());
    EXPECT_EQ(zs.s.board.PieceAt(6, 6), other);
    EXPECT_TRUE(other->gameObject()->activeSelf());
  }
  ZerevScene zs;
  MatchManager* mm = zs.s.board.match;
  zs.Full(zs.z);
  Tap(zs.z);
  // A new ZerevOzu forgets the selection.
  zs.s.board.At(8, 0)->GenItem(ItemType::ZerevOzu, ColorType::RED, false, false);
  Tap(zs.s.board.PieceAt(1, 1));
  EXPECT_FALSE(ZerevOzu::ZerevOzu_Fly);
  EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
}

TEST(ZerevOzu, TutorialOnceOnItsStage) {
  ZerevScene zs;
  Calls calls;
  zs.s.board.match->m_StageIndex = zs.z->m_TutorialInfo->m_Stage;
  zs.Full(zs.z);
  Tap(zs.z);
  Tap(zs.z);
  Tap(zs.z);
  ASSERT_EQ(calls.tutorials.size(), 1u);
  EXPECT_EQ(calls.tutorials[0].first, zs.z->m_TutorialInfo->m_Stage);
  // Another stage: none.
  Tap(zs.z);
  zs.s.board.match->m_StageIndex += 1;
  ZerevOzu::isShowTutorial = false;
  Tap(zs.z);
  EXPECT_EQ(calls.tutorials.size(), 1u);
}

}  // namespace

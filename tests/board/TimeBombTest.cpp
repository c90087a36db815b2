// The time bomb's shown count, pulse, tick and looping scale, and its fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlowScene.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/TimeBombItem.h"
#include "host/core/GameObject.h"
#include "host/core/TweenEngine.h"
#include "host/view/TextMesh.h"
#include "host/widgets/UITweener.h"
#include "tests/fixtures/BoardPicture.h"
#include "tests/fixtures/PiecePicture.h"

namespace {

struct Ticks {
  int n = 0;
  Ticks() {
    MatchHooks::PlayEffect = [this](std::string_view clip, float) { n += clip == "timebomb_ticking"; };
  }
  ~Ticks() { MatchHooks::PlayEffect = {}; }
};

bool Pulsing(TimeBombItem* b) { return host::TweenEngine::IsTweening(b->m_TweenScale->gameObject()); }
bool Looping(TimeBombItem* b) { return b->m_TweenScale->enabled(); }

TEST(TimeBomb, ClockedSetsPulseTickAndLoop) {
  BoardPicture board(BoardPicture::BuildLater, PiecePicture({{4, 4, "RT"}, {0, 0, "BT"}}));
  board.stage().TimeBomb_FirstCount = 3;
  Ticks ticks;
  board.Build();
  auto* bomb = static_cast<TimeBombItem*>(board.PieceAt(4, 4));
  // A first set of 3 loops at once, silently.
  EXPECT_EQ(bomb->m_Text->text(), "3");
  EXPECT_TRUE(Looping(bomb));
  EXPECT_FALSE(Pulsing(bomb));
  EXPECT_EQ(ticks.n, 0);

  // 6 stops the loop without a pulse or a tick; then each move counts one down.
  bomb->SetTimeBombCnt(6);
  EXPECT_FALSE(Looping(bomb));
  EXPECT_FALSE(Pulsing(bomb));
  EXPECT_EQ(ticks.n, 0);
  EXPECT_EQ(bomb->m_TweenScale->transform().localScale(), host::Vector3::one());
  struct Row {
    int shown;
    bool pulse, tick, loopAfter;
  };
  const Row rows[] = {{5, true, true, false}, {4, true, true, false}, {3, true, true, true}};
  for (const Row& r : rows) {
    const int before = ticks.n;
    auto* other = static_cast<TimeBombItem*>(board.PieceAt(0, 0));
    const int otherBefore = other->m_Value;
    MatchManager::SwitchingApply.Invoke();
    EXPECT_EQ(other->m_Value, otherBefore - 1) << "every bomb counts each standing move once";
    EXPECT_EQ(bomb->m_Text->text(), std::to_string(r.shown));
    EXPECT_EQ(Pulsing(bomb), r.pulse) << r.shown;
    EXPECT_EQ(ticks.n - before, r.tick ? 1 : 0) << r.shown;
    EXPECT_FALSE(Looping(bomb)) << "the loop waits for the pulse";
    board.driver.Advance(0.7f);
    EXPECT_FALSE(Pulsing(bomb)) << r.shown;
    EXPECT_EQ(Looping(bomb), r.loopAfter) << r.shown;
  }

  // A continue to 5 stops the loop and pulses once more.
  const int before = ticks.n;
  bomb->SetTimeBombCnt(5);
  EXPECT_FALSE(Looping(bomb));
  EXPECT_TRUE(Pulsing(bomb));
  EXPECT_EQ(ticks.n - before, 1);

  // A warp's copy keeps the count silently.
  board.driver.Advance(0.7f);
  auto* copy = static_cast<TimeBombItem*>(board.PieceAt(0, 0));
  const int quiet = ticks.n;
  copy->Copy(bomb);
  EXPECT_EQ(copy->m_Value, 5);
  EXPECT_EQ(copy->m_Text->text(), "5");
  EXPECT_FALSE(Pulsing(copy));
  EXPECT_EQ(ticks.n, quiet);
  // Its next move is no first set any more.
  MatchManager::SwitchingApply.Invoke();
  EXPECT_TRUE(Pulsing(copy));
}

// A bomb falling through a warp arrives as a copy with its count, silently; its next move is no
// first set.
TEST(TimeBomb, AWarpKeepsTheCountSilently) {
  BoardPicture board(BoardPicture::BuildLater, FullPicture({{2, 8, ">1YT"}, {6, 0, "<1."}}));
  board.stage().defaultSpawnLine[6] = false;
  board.Build();
  auto* bomb = static_cast<TimeBombItem*>(board.PieceAt(2, 8));
  bomb->SetTimeBombCnt(5);
  board.driver.Advance(0.7f);
  Ticks ticks;
  ASSERT_TRUE(board.Settle()) << board.Picture();
  auto* arrived = dynamic_cast<TimeBombItem*>(board.PieceAt(6, 0));
  ASSERT_NE(arrived, nullptr) << board.Picture();
  EXPECT_EQ(TimeBombItem::m_Count, 1);
  EXPECT_EQ(arrived->m_Value, 5);
  EXPECT_EQ(arrived->m_Text->text(), "5");
  EXPECT_EQ(ticks.n, 0);
  EXPECT_FALSE(Looping(arrived));
  MatchManager::SwitchingApply.Invoke();
  EXPECT_EQ(arrived->m_Value, 4);
  EXPECT_TRUE(Pulsing(arrived));
  EXPECT_EQ(ticks.n, 1);
}

// Played through the flow: a refused swap counts nothing, each standing move once (cascades
// included); a caged bomb at 0 fails the stage, and the continue raises it with one pulse.
TEST(TimeBomb, ACagedBombAtZeroFailsTheStage) {
  FlowScene scene;
  Stage s = PlainStage(20);
  s.TimeBomb_FirstCount = 2;
  s.items[40] = ItemType::TimeBomb;
  s.panels[40].listinfo.push_back({PanelType::Lolly_Cage, 1, 0, std::nullopt});
  scene.Start(s);
  ASSERT_TRUE(scene.SettleToWait());
  auto* bomb = dynamic_cast<TimeBombItem*>(scene.match->GetBoard(4, 4)->m_item);
  ASSERT_NE(bomb, nullptr);
  auto swap = [&scene](int x1, int y1, int x2, int y2) {
    scene.Paint(FlowScene::Background());
    scene.match->Switching(scene.match->GetBoard(x1, y1)->m_item, scene.match->GetBoard(x2, y2)->m_item);
  };
  swap(0, 0, 1, 0);
  ASSERT_TRUE(scene.SettleToWait());
  EXPECT_EQ(bomb->m_Value, 2) << "a swap that goes back is no move";
  swap(2, 8, 3, 8);
  ASSERT_TRUE(scene.SettleToWait());
  EXPECT_EQ(bomb->m_Value, 1);
  swap(2, 8, 3, 8);
  for (int i = 0; i < 600 && scene.match->m_MatchState == MatchState::Playing; ++i) scene.driver.Step();
  EXPECT_EQ(scene.mission->m_FailType, FailType::TimeBombOver);
  EXPECT_EQ(bomb->m_Value, 0);
  EXPECT_TRUE(scene.match->GetBoard(4, 4)->IsPanelCage());

  // The offer for a bomb: five more on every bomb, with one pulse and one tick, the loop stopped.
  ASSERT_EQ(scene.offers.size(), 1u);
  const auto ticks = [&scene] { return std::count(scene.sounds.begin(), scene.sounds.end(), "timebomb_ticking"); };
  const auto before = ticks();
  scene.mission->ContinueBonus(static_cast<GameContinueType>(scene.offers[0].first));
  for (int i = 0; i < 120 && bomb->m_Value != 5; ++i) scene.driver.Step();
  ASSERT_EQ(bomb->m_Value, 5);
  EXPECT_TRUE(Pulsing(bomb));
  EXPECT_FALSE(Looping(bomb));
  EXPECT_EQ(ticks() - before, 1);
  EXPECT_TRUE(scene.SettleToWait());
  EXPECT_FALSE(Looping(bomb));
}

}  // namespace

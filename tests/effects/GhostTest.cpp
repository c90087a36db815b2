// The ghost: it leads every pair, and its routine's timeline of sounds, picks, bombs and completion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AbilityScene.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/BombItem.h"
#include "board/pieces/GhostItem.h"
#include "host/view/SpriteAnimation.h"
#include "tests/fixtures/PiecePicture.h"

namespace {

struct GhostSounds {
  int n = 0;
  GhostSounds() {
    MatchHooks::PlayEffect = [this](std::string_view clip, float) { n += clip == "ghost_sound"; };
  }
  ~GhostSounds() { MatchHooks::PlayEffect = {}; }
};

std::vector<int> BombCells(const BoardPicture& board) {
  std::vector<int> out;
  for (int i = 0; i < 81; ++i)
    if (board.match->m_ListBoard[i]->m_item && dynamic_cast<BombItem*>(board.match->m_ListBoard[i]->m_item))
      out.push_back(i);
  return out;
}

// A swap of a ghost with a plain piece, a special piece or another ghost, either touched first: the
// ghost leads (the first-touched one of two ghosts), recording its partner; the partner is the
// passive half.
TEST(Ghost, LeadsEveryPair) {
  struct Case {
    const char* partner;
    bool ghostFirst;
    ItemType recorded;
  };
  const Case cases[] = {{"R", true, ItemType::Normal},
                        {"R", false, ItemType::Normal},
                        {"Bx", true, ItemType::Line_X},
                        {"Bx", false, ItemType::Line_X},
                        {"H", true, ItemType::Ghost},
                        {"H", false, ItemType::Ghost}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.partner) + (c.ghostFirst ? " ghost first" : " partner first"));
    AbilityScene s(FullPicture({{4, 4, "H"}, {5, 4, c.partner}}), false);
    Item* ghost = s.board.PieceAt(4, 4);
    Item* partner = s.board.PieceAt(5, 4);
    Item* a = c.ghostFirst ? ghost : partner;
    Item* b = c.ghostFirst ? partner : ghost;
    Item::Swap_A = a;
    Item::Swap_B = b;
    // Of two ghosts the first touched leads.
    Item* leader = (std::string(c.partner) == "H" && !c.ghostFirst) ? partner : ghost;
    Item* passive = leader == ghost ? partner : ghost;
    s.board.match->Switching(a, b);
    // The partner's cell scores with the combo count.
    s.board.match->ComboCnt = 3;
    int partnerScore = -1;
    BoardHooks::ScoreText = [&](Board* cell, int score, ColorType) {
      if (cell == partner->m_Board && partnerScore < 0) partnerScore = score;
    };
    const int plainScore = partner->GetDestoryScore(false);
    s.board.driver.Advance(0.4f);
    BoardHooks::ScoreText = {};
    if (partner->m_ItemType == ItemType::Normal) {
      EXPECT_EQ(partnerScore, 3 * plainScore);
    }
    EXPECT_EQ(leader->m_Conbinetype, c.recorded);
    EXPECT_EQ(passive->m_Conbinetype, ItemType::None);
    EXPECT_TRUE(s.board.match->SpecialEffect);
    EXPECT_EQ(s.rec.Of(BurstRecorder::CombineBrust).size(), 1u) << s.rec.Dump();
    // The routine bursts the partner's cell with the combo score.
    bool partnerBurst = false;
    const int passiveCell = leader == ghost ? Cell(5, 4) : Cell(4, 4);
    for (const auto& e : s.rec.Of(BurstRecorder::Brust)) partnerBurst |= e.cell == passiveCell;
    EXPECT_TRUE(partnerBurst) << s.rec.Dump();
  }
}

// Alone: "ghost_sound" at once, twice more and once per cell at 0.6 s; three distinct plain pieces
// become bombs that burst 0.3 s later; done at 1.4 s; SpecialEffect held until then.
TEST(Ghost, TimelineOfABurstAlone) {
  AbilityScene s(FullPicture({{4, 4, "H"}}), false);
  GhostSounds sounds;
  auto* ghost = static_cast<GhostItem*>(s.board.PieceAt(4, 4));
  s.board.driver.SeedRandom(5);
  int doneAt = -1;
  ghost->Brust([&] { doneAt = s.rec.Now(); });
  EXPECT_EQ(sounds.n, 1);
  EXPECT_TRUE(s.board.match->SpecialEffect);
  EXPECT_EQ(s.effects->Count("PF_GhostBurstEffect"), 1);
  EXPECT_TRUE(ghost->m_SpriteAnim->enabled());
  EXPECT_TRUE(ghost->m_SecondAnim->isPlaying());
  s.rec.Advance(0.58f);
  EXPECT_EQ(sounds.n, 1);
  EXPECT_TRUE(BombCells(s.board).empty());
  s.rec.Advance(0.05f);
  EXPECT_EQ(sounds.n, 2 + 81);
  const std::vector<int> bombs = BombCells(s.board);
  ASSERT_EQ(bombs.size(), 3u);
  // Each particle stands on one of the chosen cells, a different one each.
  std::set<int> reached;
  for (std::size_t i = 0; i < bombs.size(); ++i) {
    EXPECT_TRUE(ghost->ParticleObjs[i]->activeSelf());
    const host::Vector3 at = ghost->ParticleObjs[i]->transform().position();
    for (int cell : bombs) {
      const host::Vector3 c = s.board.match->m_ListBoard[cell]->GetBoardPos();
      if (std::abs(c.x - at.x) < 1e-3f && std::abs(c.y - at.y) < 1e-3f) reached.insert(cell);
    }
  }
  EXPECT_EQ(reached.size(), bombs.size());
  // Each bomb bursts 0.3 s after it was made and fires its own blast on its neighbours.
  s.rec.Advance(0.7f);
  for (int cell : bombs) {
    int made = -1, blast = -1;
    for (const auto& e : s.rec.entries) {
      if (e.what == BurstRecorder::GenItem && e.cell == cell && e.arg == static_cast<int>(ItemType::Bomb))
        made = e.frame;
      const int dx = e.cell % 9 - cell % 9, dy = e.cell / 9 - cell / 9;
      if (e.what == BurstRecorder::Brust && e.cell != cell && dx * dx + dy * dy <= 2 && blast < 0 && made >= 0 &&
          e.frame > made)
        blast = e.frame;
    }
    ASSERT_GE(made, 0) << cell;
    // 0.3 s to its burst, then the bomb's own 0.3 s before its blast.
    EXPECT_GE(blast - made, 18) << cell << "\n" << s.rec.Dump();
    EXPECT_LE(blast - made, 37) << cell << "\n" << s.rec.Dump();
  }
  EXPECT_TRUE(s.board.match->SpecialEffect);
  s.rec.Advance(1.f);
  EXPECT_NEAR(doneAt / 60.f, 1.4f, 0.05f);
  EXPECT_FALSE(s.board.match->SpecialEffect);
}

// The picks: all of fewer than four, none, and never a cell that is bursting; the same seed picks
// the same cells.
TEST(Ghost, Candidates) {
  {
    AbilityScene s(Sparse({{Cell(4, 4), "H"}, {Cell(0, 0), "R"}, {Cell(8, 8), "B"}, {Cell(3, 3), "D"}}));
    s.board.PieceAt(4, 4)->Brust(nullptr);
    s.board.driver.Advance(0.65f);
    EXPECT_EQ(BombCells(s.board), (std::vector<int>{Cell(0, 0), Cell(8, 8)}));
  }
  {
    AbilityScene s(Sparse({{Cell(4, 4), "H"}, {Cell(3, 3), "D"}}));
    int done = 0;
    s.board.PieceAt(4, 4)->Brust([&done] { ++done; });
    s.board.driver.Advance(1.5f);
    EXPECT_TRUE(BombCells(s.board).empty());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s.effects->Count("PF_GhostBurstEffect"), 1);
  }
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    AbilityScene s(FullPicture({{4, 4, "H"}}));
    s.board.driver.SeedRandom(11);
    // Every cell of the top four rows is mid-burst.
    for (int i = 0; i < 36; ++i) s.board.match->m_ListBoard[i]->IsItemBrusting = true;
    s.board.PieceAt(4, 4)->Brust(nullptr);
    s.board.driver.Advance(0.65f);
    const std::vector<int> bombs = BombCells(s.board);
    ASSERT_EQ(bombs.size(), 3u);
    EXPECT_EQ(std::set<int>(bombs.begin(), bombs.end()).size(), 3u);
    for (int cell : bombs) EXPECT_GE(cell, 36);
    if (run == 0)
      first = bombs;
    else
      EXPECT_EQ(bombs, first);
  }
}

}  // namespace

/*
 * Runs the building blocks of AbilityManager one by one, without a swap or a special piece to set
 * them off. The beams and the shake are handed to the scene's Run and then moved on by the
 * recorder, whose log of cells and frames, at 60 a second, is compared with fixed tables. Rings,
 * reserved marks and sounds are called directly and checked by their result.
 */
#include <gtest/gtest.h>

#include "board/layers/Panel.h"
#include "tests/effects/AbilityScene.h"

namespace {

// One beam over a board filled with "R", where cells replaces single places. hit and frames run in
// parallel: frames[i] is when hit[i] burst. A start of -1 stands for a null start cell, on which
// the beam must end without a burst.
struct BeamCase {
  const char* name;
  std::vector<std::pair<int, std::string>> cells;
  int start;
  SQR_DIR dir;
  // Added to the basic 0.1 s a cell: 0 gives steps of 6 frames, while 0.03 gives 0.13 s, or 7.8
  // frames, seen as 8 and 16.
  float time;
  bool jam;
  std::vector<int> hit;     // cells burst, in order
  std::vector<int> frames;  // frame of each
  std::vector<int> jammed;  // cells asked for jam
};

TEST(SharedBlocks, StraightBeamTimelines) {
  // A blocking cell is itself still hit: the spiral on 39 bursts and 38 does not. The jam rows
  // differ in what happens behind cell 43: a fixed cell is passed over and 44 is still asked for
  // jam, while a jam cell is asked and 44 then bursts without it.
  const std::vector<BeamCase> cases = {
      {"row at 0.1 s a cell", {}, Cell(5, 4), SQR_DIR::RIGHT, 0, false, {41, 42, 43, 44}, {0, 6, 12, 18}, {}},
      {"cross pacing 0.13 s", {}, Cell(6, 4), SQR_DIR::TOPRIGHT, 0.03f, false, {42, 34, 26}, {0, 8, 16}, {}},
      {"no start cell", {}, -1, SQR_DIR::LEFT, 0, false, {}, {}, {}},
      {"stops after a spiral", {{Cell(3, 4), "S"}}, Cell(5, 4), SQR_DIR::LEFT, 0, false, {41, 40, 39}, {0, 6, 12}, {}},
      {"stops after a tree", {{Cell(4, 2), "R"}}, Cell(4, 4), SQR_DIR::TOP, 0, false, {40, 31, 22}, {0, 6, 12}, {}},
      {"jam carried", {}, Cell(6, 4), SQR_DIR::RIGHT, 0, true, {42, 43, 44}, {0, 6, 12}, {42, 43, 44}},
      {"jam carried over a fixed cell", {{Cell(7, 4), "#"}}, Cell(6, 4), SQR_DIR::RIGHT, 0, true, {42, 43, 44},
       {0, 6, 12}, {42, 44}},
      {"jam dropped after a jam cell", {{Cell(7, 4), "jR"}}, Cell(6, 4), SQR_DIR::RIGHT, 0, true, {42, 43, 44},
       {0, 6, 12}, {42, 43}},
  };
  for (const BeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityScene s(Sparse(c.cells, "R"));
    // The tree is a panel laid on the cell after the scene is built. The row is found by its name,
    // so renaming it in the table alone would drop the tree and let the beam run on to the border.
    if (std::string(c.name) == "stops after a tree") s.At(Cell(4, 2))->GenPanel(PanelType::S_Tree, 1, 0, "");
    s.Run(s.ability->Shot_Dir(c.start < 0 ? nullptr : s.At(c.start), c.dir, c.jam, c.time));
    s.rec.Advance(2);
    EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), c.hit) << s.rec.Dump();
    EXPECT_EQ(s.rec.Frames(BurstRecorder::Brust), c.frames);
    EXPECT_EQ(s.rec.Cells(BurstRecorder::JamPanelCreate), c.jammed);
  }
}

struct BigCase {
  SQR_DIR dir;
  bool skip;
  std::vector<int> frames;
};

TEST(SharedBlocks, BigBeamPacing) {
  // From (4,4): four cells up, four cells up-left.
  const std::vector<BigCase> cases = {
      {SQR_DIR::TOP, false, {0, 1, 7, 13, 19}},
      {SQR_DIR::TOP, true, {0, 1, 1, 1, 1}},
      {SQR_DIR::TOPLEFT, false, {0, 4, 10, 16, 22}},
      {SQR_DIR::TOPLEFT, true, {0, 0, 0, 0, 0}},
      {SQR_DIR::NONE, false, {}},
  };
  for (const BigCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir) * 10 + c.skip);
    AbilityScene s(Sparse({}, "R"));
    s.Run(s.ability->BigShot_Dir(s.At(Cell(4, 4)), c.dir, false, c.skip));
    s.rec.Advance(1);
    EXPECT_EQ(s.rec.Frames(BurstRecorder::Brust), c.frames) << s.rec.Dump();
  }
}

TEST(SharedBlocks, RingsListOnlyCellsOnTheBoard) {
  AbilityScene s(Sparse({}));
  // The first entry is ring 1. From the corner, ring 3 keeps just the 4 cells of row 3 and the 3
  // above them in column 3, so 7.
  const auto rings = AbilityManager::Rings(s.At(0), 1, 3);
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_EQ(rings[0], (std::vector<Board*>{s.At(1), s.At(9), s.At(10)}));
  EXPECT_EQ(rings[2].size(), 7u);
  EXPECT_EQ(AbilityManager::Rings(s.At(40), 1, 1)[0].size(), 8u);
}

TEST(SharedBlocks, ShakeSixOffsetsInBoundsThenNone) {
  AbilityScene s(Sparse({{Cell(2, 2), "R"}, {Cell(7, 1), "G"}}));
  Item* a = s.At(Cell(2, 2))->m_item;
  Item* b = s.At(Cell(7, 1))->m_item;
  // Moved well past the 0.05 limit, so the bounds below hold only if the shake places pieces from
  // the centre of their cell and not from where they stood.
  a->transform().SetPosition(a->transform().position() + host::Vector3{0.2f, 0.1f, 0});  // off-centre before
  const float za = a->transform().position().z;
  s.Run(s.ability->Co_Shake(0.05f));
  std::vector<host::Vector3> offsets;
  // The first sample is taken before any step, so starting the shake must already move the pieces.
  // Samples 0 to 5 are the six offsets and sample 6 is the return to the centre.
  for (int f = 0; f < 7; ++f) {
    const host::Vector3 pa = a->transform().position() - s.At(Cell(2, 2))->GetBoardPos();
    const host::Vector3 pb = b->transform().position() - s.At(Cell(7, 1))->GetBoardPos();
    offsets.push_back(pa);
    EXPECT_NEAR(pa.x, pb.x, 1e-5f);  // one offset for every piece
    EXPECT_NEAR(pa.y, pb.y, 1e-5f);
    EXPECT_FLOAT_EQ(a->transform().position().z, za);
    s.rec.Step();
  }
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    EXPECT_GE(std::abs(offsets[f].x), 0.02f - 1e-5f);
    EXPECT_LE(std::abs(offsets[f].x), 0.05f + 1e-5f);
    EXPECT_GE(std::abs(offsets[f].y), 0.02f - 1e-5f);
    EXPECT_LE(std::abs(offsets[f].y), 0.05f + 1e-5f);
  }
  EXPECT_NEAR(offsets[6].x, 0, 1e-5f);
  EXPECT_NEAR(offsets[6].y, 0, 1e-5f);
}

TEST(SharedBlocks, ReservedMarksAndSoundVolumes) {
  AbilityScene s(Sparse({{40, "R"}}));
  AbilityManager::MarkReserved(s.At(40), true);
  EXPECT_TRUE(s.At(40)->IsItemBrusting && s.At(40)->IsPanelBrusting && s.At(40)->IsDropAnim);
  AbilityManager::MarkReserved(s.At(40), false);
  EXPECT_FALSE(s.At(40)->IsItemBrusting || s.At(40)->IsPanelBrusting || s.At(40)->IsDropAnim);
  AbilityManager::Sound("line");
  AbilityManager::Sound("rainXrain");
  s.rec.Step();
  EXPECT_EQ(s.board.Played("line"), 1);
  EXPECT_EQ(s.board.Played("rainXrain"), 1);
}

}  // namespace

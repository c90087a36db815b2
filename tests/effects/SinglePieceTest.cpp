// What a special piece fires alone, as timelines of the burst pipeline at 60 Hz.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/layers/Panel.h"
#include "board/pieces/RainbowItem.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/TwinLineEffect.h"
#include "host/core/GameObject.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"
#include "tests/effects/AbilityScene.h"

namespace {

// (frame, cells burst in that frame) of a timeline.
using Timeline = std::vector<std::pair<int, std::vector<int>>>;

// Groups the recorded Brust events by frame. It compares each event only with the last group, so
// it relies on the recorder listing events in time order. Cells keep their recorded order within a
// frame, so a comparison with an expected timeline also checks which side is hit first: {39, 41}
// is not {41, 39}.
Timeline BrustTimeline(const BurstRecorder& rec) {
  Timeline out;
  for (const auto& e : rec.Of(BurstRecorder::Brust)) {
    if (out.empty() || out.back().first != e.frame) out.push_back({e.frame, {}});
    out.back().second.push_back(e.cell);
  }
  return out;
}

// One beam shot. The piece's own cell does not appear in the expected timeline, which starts with
// the nearest neighbours.
struct LineCase {
  const char* name;
  int cell;
  char kind;  // x y +
  Timeline expected;
};

// A cell index is x + 9 * y, so (4, 4) is 40 and a step along a row, column or diagonal changes it
// by 1, 9 or 10 (8 on the other diagonal). Row and column beams advance a cell every 6 frames, the
// cross every 8. From 80 the cross can only go 70, 60, down to 0, reached at 18 + 7 * 8 = 74.
TEST(SinglePiece, LineAndCrossBeamsFromTheNeighbours) {
  const std::vector<LineCase> cases = {
      {"row in the middle", Cell(4, 4), 'x',
       {{18, {39, 41}}, {24, {38, 42}}, {30, {37, 43}}, {36, {36, 44}}}},
      {"row on the left border", Cell(0, 2), 'x',
       {{18, {19}}, {24, {20}}, {30, {21}}, {36, {22}}, {42, {23}}, {48, {24}}, {54, {25}}, {60, {26}}}},
      {"column at the top", Cell(3, 0), 'y',
       {{18, {12}}, {24, {21}}, {30, {30}}, {36, {39}}, {42, {48}}, {48, {57}}, {54, {66}}, {60, {75}}}},
      {"cross in a corner", Cell(8, 8), '+', {{18, {70}}, {26, {60}}, {34, {50}}, {42, {40}}, {50, {30}}, {58, {20}}, {66, {10}}, {74, {0}}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityScene s(Sparse({}, "R"));
    Board* b = s.At(c.cell);
    if (c.kind == 'x') s.ability->Ability_LineX(b, ColorType::GREEN);
    if (c.kind == 'y') s.ability->Ability_LineY(b, ColorType::GREEN);
    if (c.kind == '+') s.ability->Ability_Cross(b, ColorType::GREEN);
    // Two seconds are 120 frames, well past the last expected burst at 74, so a beam that went on
    // too long would show up as well.
    s.rec.Advance(2);
    EXPECT_EQ(BrustTimeline(s.rec), c.expected) << s.rec.Dump();
    EXPECT_EQ(s.effects->Count("PF_LineEffect"), 1);
    EXPECT_EQ(s.board.Played("line"), 1);
  }
}

TEST(SinglePiece, LineEffectShowsOnlyItsBeamsAndGoesBackAfterASecond) {
  AbilityScene s(Sparse({}));
  LineEffect* e = s.effects->GetLineEffect();
  ASSERT_NE(e, nullptr);
  e->LineCEffect({0, 0, 0}, ColorType::RED, {1, 1, 1}, false);
  EXPECT_EQ(e->ShownBeams(), (std::vector<int>{0, 1, 2, 3}));
  e->LineXEffect({1, 1, 0}, ColorType::BLUE, {1.3f, 1.3f, 1.3f});
  EXPECT_EQ(e->ShownBeams(), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(e->m_LienObject[1]->transform().localEulerAngles().z, -90);
  // The streaks are drawn in the piece's display colour.
  const host::SpriteRenderer* streak = e->m_LienObject[1]->GetComponentInChildren<host::SpriteRenderer>();
  ASSERT_NE(streak, nullptr);
  EXPECT_EQ(streak->sprite(), "fx_beam");
  EXPECT_EQ(streak->color(), EffectManager::GetColor(ColorType::BLUE));
  // Three particle lists of four; a row effect tints the first two of each, the cross all four.
  for (const auto* list : {&e->m_particle, &e->m_Twinkleparticle, &e->m_Colorparticle}) {
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ((*list)[1]->startColor(), EffectManager::GetColor(ColorType::BLUE));
    EXPECT_EQ((*list)[3]->startColor(), EffectManager::GetColor(ColorType::RED));
  }
  s.rec.Advance(0.9f);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  s.rec.Advance(0.2f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
}

// Expected cells are in burst order. For cell 40 the ring is the eight cells around it, and the
// far cells lie two steps away in a straight line: 40 - 18, 40 + 18, 40 - 2 and 40 + 2. Cells off
// the board are simply absent, which leaves 3 + 2 in a corner.
struct BombCase {
  const char* name;
  int cell;
  const char* bombToken;
  std::vector<int> ring;    // frame 18
  std::vector<int> far;     // frame 24
  bool jam;
};

TEST(SinglePiece, BombDiamondAndJamOnlyFromAJamCell) {
  const std::vector<BombCase> cases = {
      {"middle", Cell(4, 4), "R*", {30, 31, 32, 39, 41, 48, 49, 50}, {22, 58, 38, 42}, false},
      {"corner 3 + 2", Cell(0, 0), "R*", {1, 9, 10}, {18, 2}, false},
      {"jam cell", Cell(4, 4), "jR*", {30, 31, 32, 39, 41, 48, 49, 50}, {22, 58, 38, 42}, true},
  };
  for (const BombCase& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityScene s(Sparse({{c.cell, c.bombToken}}, "G"));
    // Stays -1 if the callback never runs, which no expected frame can match.
    int completedAt = -1;
    s.ability->Ability_Bomb(s.At(c.cell), s.At(c.cell)->m_item, 1, [&] { completedAt = s.rec.Now(); });
    s.rec.Advance(1);
    EXPECT_EQ(completedAt, 18);  // before its rings
    EXPECT_EQ(BrustTimeline(s.rec), (Timeline{{18, c.ring}, {24, c.far}})) << s.rec.Dump();
    std::vector<int> all = c.ring;
    all.insert(all.end(), c.far.begin(), c.far.end());
    // Jam is expected on exactly the blasted cells, in the same order as the bursts and without
    // the bomb's own cell. With no jam under the bomb the list must be empty.
    EXPECT_EQ(s.rec.Cells(BurstRecorder::JamPanelCreate), c.jam ? all : std::vector<int>{});
    EXPECT_EQ(s.effects->Count("PF_SignEffect"), 1);
    EXPECT_EQ(s.effects->Count("PF_NormalBombEffect"), 1);
  }
}

TEST(SinglePiece, BonusPieces) {
  {
    SCOPED_TRACE("bonus cross: its own cell once per diagonal, the four diagonal neighbours 0.13 s later");
    AbilityScene s(Sparse({}, "G"));
    s.ability->Ability_BonusCross(s.At(Cell(4, 4)));
    s.rec.Advance(1);
    EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), (std::vector<int>{40, 30, 40, 32, 40, 48, 40, 50})) << s.rec.Dump();
    EXPECT_EQ(s.rec.Frames(BurstRecorder::Brust), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.rec.Cells(BurstRecorder::Complete), (std::vector<int>{40, 30, 32, 48, 50}));
    EXPECT_EQ(s.rec.Frames(BurstRecorder::Complete), (std::vector<int>{0, 8, 8, 8, 8}));
    EXPECT_EQ(s.effects->Count("PF_TwinLineEffect"), 1);
  }
  {
    SCOPED_TRACE("bonus cross in a corner");
    AbilityScene s(Sparse({}, "G"));
    s.ability->Ability_BonusCross(s.At(0));
    s.rec.Advance(1);
    const std::vector<int> hit = s.rec.Cells(BurstRecorder::Brust);
    EXPECT_EQ(std::set<int>(hit.begin(), hit.end()), (std::set<int>{0, 10}));
  }
  {
    SCOPED_TRACE("bonus bomb: the four straight neighbours at 0.8 s");
    AbilityScene s(Sparse({{Cell(4, 0), "%"}}, "G"));
    s.ability->Ability_BonusBomb(s.At(Cell(4, 0)), 1);
    s.rec.Advance(1);
    EXPECT_EQ(BrustTimeline(s.rec), (Timeline{{48, {13, 3, 5}}}));
    ASSERT_EQ(s.effects->Count("PF_BombEffect"), 1);
    const auto bomb = std::find_if(s.effects->m_Played.rbegin(), s.effects->m_Played.rend(),
                                   [](const EffectManager::Played& p) { return p.templ == "PF_BombEffect"; });
    EXPECT_FLOAT_EQ(bomb->tint.g, 174 / 255.f);
  }
}

// The sweep visits the cells first and bursts all its targets together at the end, one frame
// before completion. 0.712 s is 42.72 frames, rounded up to 43, so a full sweep bursts at 124 and
// completes at 125, with or without targets.
TEST(SinglePiece, SweepTimeline) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> cells;
    std::vector<int> burst;  // at the end
    int endFrame;            // completion
  };
  // 81 cells one frame each, then 0.712 s (43 frames), then one frame.
  const std::vector<Case> cases = {
      {"three targets", {{0, "@"}, {5, "B"}, {50, "B"}, {80, "B"}}, {5, 50, 80}, 81 + 43 + 1},
      {"no target", {{0, "@"}}, {}, 81 + 43 + 1},
      {"a same-colour ZerevOzu takes no frame", {{0, "@"}, {5, "B"}}, {5}, 80 + 43 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityScene s(Sparse(c.cells, "G"));
    // The case is recognised by its name, so renaming it would drop this set-up and the sweep
    // would end at 125 instead of 124. The ZerevOzu is blue like the target but is not expected
    // among the bursts.
    if (std::string(c.name).find("ZerevOzu") != std::string::npos) s.At(70)->GenItem(ItemType::ZerevOzu, ColorType::BLUE, false, false);
    Item* rainbow = s.At(0)->m_item;
    const float z = rainbow->transform().position().z;
    int completedAt = -1;
    s.ability->StartCoroutine(s.ability->Co_Ability_RainBowColorBrust(s.At(0), ColorType::BLUE, [&] { completedAt = s.rec.Now(); }));
    // Checked before any frame is advanced: the routine runs up to its first wait inside
    // StartCoroutine, and by then the rainbow must already be lifted in front. Both values have to
    // be back to normal after the sweep.
    EXPECT_FLOAT_EQ(rainbow->transform().position().z, z - 1);
    EXPECT_EQ(rainbow->m_SpriteRender->sortingOrder(), 11);
    s.rec.Advance(3);
    EXPECT_EQ(completedAt, c.endFrame);
    EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), c.burst);
    for (int f : s.rec.Frames(BurstRecorder::Brust)) EXPECT_EQ(f, c.endFrame - 1);
    EXPECT_EQ(s.board.Played("bomb"), 1);
    // The loop sound belongs to the strikes, so a sweep that finds no target must not start it,
    // while the bomb sound plays either way.
    EXPECT_EQ(s.board.Played("lightning_loop"), c.burst.empty() ? 0 : 1);
    EXPECT_FLOAT_EQ(rainbow->transform().position().z, z);
    EXPECT_EQ(rainbow->m_SpriteRender->sortingOrder(), 0);
  }
}

// The sweep must remember the piece it struck and not just the cell. At 1.5 s (frame 90) all 81
// cells have been visited, and the bursts are due only at frame 124, which leaves room to replace
// the piece in cell 5 at about frame 108.
TEST(SinglePiece, SweepSkipsATargetTakenOverMeanwhile) {
  AbilityScene s(Sparse({{0, "@"}, {5, "B"}, {50, "B"}}, "G"));
  s.ability->StartCoroutine(s.ability->Co_Ability_RainBowColorBrust(s.At(0), ColorType::BLUE, nullptr));
  s.rec.Advance(1.5f);  // both struck
  // The first target bursts and its cell gets a new piece before the sweep's bursts.
  s.At(5)->Brust(false, 0, true, false);
  s.rec.Advance(0.3f);
  s.At(5)->GenItem(ItemType::Normal, ColorType::RED, false, false);
  // Keeps the burst made by hand on cell 5 out of the result, so only the sweep's own bursts are
  // compared.
  s.rec.Restart();
  s.rec.Advance(1);
  EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), (std::vector<int>{50}));
}

}  // namespace

namespace {

TEST(SinglePiece, BurstsOfACellAlreadyBurstingHitItsTopLayer) {
  // The bonus cross bursts its own cell once per diagonal: the piece goes once (with one hit of the
  // wafer under it, as every piece burst), and the other three bursts hit the wafer again.
  struct Case {
    const char* token;
    int wafersLeft;  // hit points of the wafer after the blast, -1 for none left
  };
  // Four hits in all: a wafer of 5 keeps 1, while a wafer of 3 is used up by the third hit and the
  // fourth finds none.
  for (const Case& c : {Case{"w5=", 1}, Case{"w3=", -1}}) {
    SCOPED_TRACE(c.token);
    AbilityScene s(Sparse({{Cell(4, 4), c.token}}, "G"));
    s.At(Cell(4, 4))->Brust(false, 0, true, false);
    s.rec.Advance(2);
    Panel* wafer = s.At(Cell(4, 4))->GetPanel(PanelType::Wafer_floor);
    // A removed panel is reported as -1, which tells it apart from one still present with no hit
    // points.
    EXPECT_EQ(wafer ? wafer->Defence : -1, c.wafersLeft);
    EXPECT_EQ(s.At(Cell(4, 4))->m_item, nullptr);
  }
}

}  // namespace

namespace {

TEST(SinglePiece, TwinBeamsOfAColourlessBonusCrossTakeOneOfTheSixSprites) {
  AbilityScene s(Sparse({}));
  std::set<std::string> seen;
  std::vector<std::string> sprites;
  // With six equally likely sprites, forty identical picks have a chance of (1/6)^39, so requiring
  // more than one distinct sprite does not make the test flaky.
  for (int i = 0; i < 40; ++i) {
    TwinLineEffect* e = s.effects->GetTwinLineEffect();
    ASSERT_NE(e, nullptr);
    e->LineCEffect({0, 0, 0}, ColorType::None, true);
    EXPECT_TRUE(e->LineCL->activeSelf() && e->LineCR->activeSelf());
    EXPECT_FALSE(e->LineX->activeSelf());
    EXPECT_FLOAT_EQ(e->transform().position().z, -1.5f);
    seen.insert(e->m_Sprite);
    sprites = e->m_ListLineSpr;
    // Gives the effect back before the next round asks for one; the sprite list was copied above,
    // so it stays usable after the loop.
    e->Restore();
  }
  EXPECT_GT(seen.size(), 1u);
  ASSERT_EQ(sprites.size(), 6u);
  for (const std::string& sprite : seen) EXPECT_NE(std::find(sprites.begin(), sprites.end(), sprite), sprites.end());
  // A coloured one takes its colour's sprite, hides its beams after its time and goes back after 1 s.
  TwinLineEffect* e = s.effects->GetTwinLineEffect();
  e->LineCEffect({0, 0, 0}, ColorType::GREEN, true);
  EXPECT_EQ(e->m_Sprite, e->m_ListLineSpr[2]);
  // At 0.5 s only the beams are hidden while the object stays in use; the next advance brings the
  // total to 1.05 s, just past its return.
  s.rec.Advance(0.5f);
  EXPECT_FALSE(e->LineCL->activeSelf());
  EXPECT_TRUE(e->gameObject()->activeSelf());
  s.rec.Advance(0.55f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
}

}  // namespace

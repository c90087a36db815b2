// The boosters, run on an object of the test's own as the heads-up display runs them: one combo
// step each, the board's SpecialEffect left alone, stopped with that object; the thunder's strikes,
// delays, jam and bolts; the cross bomb by a border; the hammer on a cell with no piece.

#include <gtest/gtest.h>

#include "board/layers/Panel.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/RainbowEffect.h"
#include "host/audio/AudioClip.h"
#include "tests/effects/AbilityScene.h"

namespace {

struct Display : host::Component {};

struct BoosterScene : AbilityScene {
  BoosterScene(const std::string& picture, bool hold) : AbilityScene(picture, hold) {
    for (const char* clip : {"Hammer", "CrossBombCash", "lightning"}) host::AudioClips::Register(clip, 0.1f);
    display = host::GameObject::Create("display")->AddComponent<Display>();
  }
  // Active bolts, and those of them drawn.
  static int Bolts(bool shownOnly = false) {
    int n = 0;
    for (const RainbowEffect* e : host::FindObjectsOfType<RainbowEffect>()) n += !shownOnly || e->IsShown();
    return n;
  }
  Display* display = nullptr;
};

enum class Booster { Hammer, CrossBomb, ColorThunder };

host::Routine Use(AbilityManager* a, Booster k, Board* cell) {
  switch (k) {
    case Booster::Hammer: return a->Hammer(cell, nullptr);
    case Booster::CrossBomb: return a->CrossBomb(cell, nullptr);
    default: return a->ColorThunder(cell, nullptr);
  }
}

TEST(BoosterTest, OneComboStepAndSpecialEffectLeftAsItWas) {
  for (Booster k : {Booster::Hammer, Booster::CrossBomb, Booster::ColorThunder})
    for (bool hold : {false, true}) {
      BoosterScene s(Sparse({{Cell(4, 4), "R"}, {Cell(0, 0), "R"}, {Cell(4, 3), "B"}}, "_"), hold);
      // Combo steps taken (the board at rest sets the count back to 1).
      int steps = 0;
      int combo = s.board.match->ComboCnt;
      bool flipped = false;
      // The routine does nothing until its caller starts it.
      host::Routine r = Use(s.ability, k, s.At(Cell(4, 4)));
      s.rec.Step(3);
      EXPECT_TRUE(s.rec.entries.empty()) << int(k);
      s.display->StartCoroutine(std::move(r));
      for (int f = 0; f < 120; ++f) {
        s.rec.Step();
        flipped |= s.board.match->SpecialEffect != hold;
        steps += std::max(0, s.board.match->ComboCnt - combo);
        combo = s.board.match->ComboCnt;
      }
      EXPECT_EQ(steps, 1) << int(k);
      EXPECT_FALSE(flipped) << int(k) << " " << hold;
    }
}

TEST(BoosterTest, StoppedWithTheObjectThatRunsIt) {
  for (Booster k : {Booster::CrossBomb, Booster::ColorThunder}) {
    BoosterScene s(Sparse({{Cell(4, 4), "R"}, {Cell(0, 0), "R"}}, "G"), true);
    s.display->StartCoroutine(Use(s.ability, k, s.At(Cell(4, 4))));
    s.rec.Step(8);
    s.display->gameObject()->SetActive(false);
    s.rec.Advance(2);
    EXPECT_TRUE(s.rec.Of(BurstRecorder::Brust).empty()) << int(k) << s.rec.Dump();
  }
  // A thunder stopped after its strikes hands its bolts back at once.
  BoosterScene s(Sparse({{Cell(4, 4), "R"}, {Cell(0, 0), "R"}}, "G"), true);
  s.display->StartCoroutine(s.ability->ColorThunder(s.At(Cell(4, 4)), nullptr));
  s.rec.Step(20);
  EXPECT_EQ(BoosterScene::Bolts(), 2);
  s.display->gameObject()->SetActive(false);
  EXPECT_EQ(BoosterScene::Bolts(), 0);
}

TEST(BoosterTest, ThunderStrikesEveryPieceOfTheColourButAZerevOzu) {
  // The chosen cell is jam; 2,2 is a red ZerevOzu.
  BoosterScene s(Sparse({{Cell(4, 4), "jR"}, {Cell(0, 0), "R"}, {Cell(8, 8), "R"}, {Cell(1, 1), "B"}}, "G"), true);
  s.At(Cell(2, 2))->GenItem(ItemType::ZerevOzu, ColorType::RED, false, false);
  Item* far = s.board.PieceAt(0, 0);
  s.display->StartCoroutine(s.ability->ColorThunder(s.At(Cell(4, 4)), nullptr));
  s.rec.Step(12);
  // At 0.2 s: its own cell among them, in cell order; each bursts 1 s later.
  EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), (std::vector<int>{Cell(0, 0), Cell(4, 4), Cell(8, 8)}));
  EXPECT_EQ(s.rec.Frames(BurstRecorder::Brust), (std::vector<int>{12, 12, 12}));
  EXPECT_EQ(s.rec.Cells(BurstRecorder::JamPanelCreate), (std::vector<int>{Cell(0, 0), Cell(4, 4), Cell(8, 8)}));
  EXPECT_EQ(BoosterScene::Bolts(), 3);
  EXPECT_EQ(BoosterScene::Bolts(true), 2);  // the bolt to its own cell has no length
  s.rec.Step(5);
  EXPECT_FALSE(s.At(Cell(0, 0))->IsJamBoard);
  s.rec.Step(1);  // 0.1 s after the strike
  EXPECT_TRUE(s.At(Cell(0, 0))->IsJamBoard);
  s.rec.Step(71 - 18);
  EXPECT_TRUE(far->m_SpriteRender->gameObject()->activeSelf());
  EXPECT_EQ(BoosterScene::Bolts(), 3);
  s.rec.Step(1);  // 1 s after the strike: the bursts, and the bolts go back
  EXPECT_FALSE(far->m_SpriteRender->gameObject()->activeSelf());
  EXPECT_EQ(BoosterScene::Bolts(), 0);
  EXPECT_EQ(s.board.PieceAt(2, 2)->m_ItemType, ItemType::ZerevOzu);
  EXPECT_FALSE(s.At(Cell(2, 2))->IsItemBrusting);
}

TEST(BoosterTest, CrossBombByTheBorderRunsThreeBeams) {
  BoosterScene s(Sparse({}, "R"), true);
  s.display->StartCoroutine(s.ability->CrossBomb(s.At(Cell(0, 4)), nullptr));
  s.rec.Advance(1.5f);
  // At 0.3 s its own cell, then one cell every 0.1 s right, up and down; nothing to the left.
  EXPECT_EQ(s.rec.CellsAt(BurstRecorder::Brust, 18),
            (std::vector<int>{Cell(0, 4), Cell(1, 4), Cell(0, 3), Cell(0, 5)}));
  EXPECT_EQ(s.rec.CellsAt(BurstRecorder::Brust, 24), (std::vector<int>{Cell(2, 4), Cell(0, 2), Cell(0, 6)}));
  EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust).size(), 17u);
  EXPECT_EQ(s.effects->Count("PF_CashItem2"), 4);
}

TEST(BoosterTest, CrossBombBeamsTakeThePiecesColourOrRedOnAnEmptyCell) {
  for (const char* token : {"B", "."}) {
    BoosterScene s(Sparse({{Cell(4, 4), token}}, "G"), true);
    s.display->StartCoroutine(s.ability->CrossBomb(s.At(Cell(4, 4)), nullptr));
    const auto lines = host::FindObjectsOfType<LineEffect>();
    ASSERT_EQ(lines.size(), 2u) << token;
    const host::Color want = EffectManager::GetColor(token[0] == 'B' ? ColorType::BLUE : ColorType::RED);
    for (const LineEffect* l : lines) {
      EXPECT_EQ(l->ShownBeams().size(), 2u) << token;
      EXPECT_FLOAT_EQ(l->m_Tint.r, want.r) << token;
      EXPECT_FLOAT_EQ(l->m_Tint.b, want.b) << token;
    }
  }
}

TEST(BoosterTest, HammerOnACellWithoutAPieceHitsItsLayer) {
  BoosterScene s(Sparse({{Cell(3, 3), "b2"}}, "G"), true);
  s.display->StartCoroutine(s.ability->Hammer(s.At(Cell(3, 3)), nullptr));
  s.rec.Step(2);
  EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), (std::vector<int>{Cell(3, 3)}));
  EXPECT_EQ(s.At(Cell(3, 3))->m_listPanel.back()->Defence, 1);
  EXPECT_EQ(s.effects->Count("PF_CashItemEffect"), 1);
  EXPECT_EQ(s.board.Played("Hammer"), 1);
}

}  // namespace

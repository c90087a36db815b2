#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/flow/BoardHooks.h"
#include "board/pieces/NormalItem.h"
#include "host/core/GameObject.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

std::string OneRed() {
  std::string s = "R ";
  for (int i = 1; i < 81; ++i) s += ". ";
  return s;
}

TEST(NormalItem, BurstEffectsGoalAndScore) {
  BoardPicture board(OneRed());
  int effects = 0;
  BoardHooks::PieceEffect = [&effects](host::Vector3, ColorType) { ++effects; };
  auto* piece = static_cast<NormalItem*>(board.PieceAt(0, 0));
  // A rainbow sweep's target shows one effect and ends unmarked.
  piece->SetRainbowBurst(true);
  int completed = 0;
  piece->Brust([&completed] { ++completed; });
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(piece->isRainbowBurst());
  // Counted once however often it is reported.
  piece->MissionApply();
  piece->MissionApply();
  ASSERT_EQ(board.mission->m_Reports.size(), 1u);
  EXPECT_EQ(board.mission->m_Reports[0].kind, MissionKind::Red);
  EXPECT_EQ(board.mission->m_Reports[0].type, MissionType::OrderN);
  // Scores: times the combo when asked; nothing when its score is switched off.
  board.match->ComboCnt = 4;
  EXPECT_EQ(piece->GetDestoryScore(true), 80);
  EXPECT_EQ(piece->GetDestoryScore(false), 20);
  piece->SetDestroyTime(0.5f, false);
  EXPECT_EQ(piece->GetDestoryScore(true), 0);
  EXPECT_FALSE(piece->CheckCombine(ItemType::Rainbow));
  BoardHooks::PieceEffect = nullptr;
}

TEST(NormalItem, AnInactivePieceGivenAFallNeitherMovesNorCompletes) {
  BoardPicture board(OneRed());
  Item* piece = board.PieceAt(0, 0);
  const host::Vector3 from = piece->transform().position();
  piece->gameObject()->SetActive(false);
  int completed = 0;
  board.At(0, 8)->StartCoroutine(piece->DropAnim(
      board.At(0, 8)->GetBoardPos(), false, false, board.At(0, 8), [&completed] { ++completed; }, DROP_DIR::U));
  board.driver.Advance(1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(piece->transform().position(), from);
}

TEST(NormalItem, ColourAndNeighbours) {
  BoardPicture board("R G . . . . . . . B " + OneRed().substr(20));
  Item* red = board.PieceAt(0, 0);
  EXPECT_TRUE(red->CheackNeighbor(board.PieceAt(1, 0)));
  EXPECT_TRUE(red->CheackNeighbor(board.PieceAt(0, 1)));
  EXPECT_FALSE(red->CheackNeighbor(red));
  // A stage of one colour: the draw for another colour gives up and keeps what it drew.
  board.match->m_AppearColor = {ColorType::RED};
  EXPECT_EQ(red->GetRandomOtherColor(), ColorType::RED);
  board.match->m_AppearColor = {ColorType::RED, ColorType::BLUE};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(red->GetRandomOtherColor(), ColorType::BLUE);
  red->SetColor(ColorType::BLUE);
  EXPECT_EQ(red->m_Color, ColorType::BLUE);
  red->SetSprite(99);  // past the list: the picture stays
  red->Init(board.At(0, 0), ItemType::Normal, ColorType::Rnd);
  EXPECT_TRUE(red->m_Color == ColorType::RED || red->m_Color == ColorType::BLUE);
}

}  // namespace

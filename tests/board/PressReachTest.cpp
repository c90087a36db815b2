// A press at the centre of a cell reaches the piece there, whatever layer or mark lies on the cell:
// a board carrying every layer and mark kind, dragged at the centre of every cell.
#include <gtest/gtest.h>

#include <string>

#include "board/flow/BoardHooks.h"
#include "host/view/Camera.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// Every layer of the picture legend and every piece kind; the marks that stand on a cell's edge
// (food arrival, bear start, warps) and belts are added to the record before it is built.
constexpr const char* kEveryLayer =
    "R     Y     G     B     P     O     R     Y     G "
    "iR    lY    kG    wB    jP    mO    sR    tY    G "
    "Rx    Yy    G+    B*    Pf    Y?    RT    GC    BZ "
    "J     K     @     S     D     H     F1    =     % "
    "R     _     G     #     B     c     w2Y   b2    P "
    "qA3   qB3   uR    r1    f1    jO    dR    o1    n "
    "qC3   qD3   h2R   >1R   Y     G     B     P     O "
    "gA    gB    R     Y     <1G   B     P     O     R "
    "gC    gD    Y     G     B     P     O     R     Y ";

struct Marks {
  int cell;
  PanelType type;
  int value;
};

host::Vector2 Centre(Board* cell) {
  const host::Vector3 p = host::Camera::main()->WorldToScreenPoint(cell->GetBoardPos());
  return {p.x, p.y};
}

TEST(PressReach, ADragAtTheCentreOfEveryCellReachesItsPiece) {
  BoardPicture board(BoardPicture::BuildLater, kEveryLayer);
  for (const Marks& m : {Marks{76, PanelType::FoodArrive, 0}, Marks{77, PanelType::FoodArrive, 0},
                         Marks{78, PanelType::FoodArrive, 0}, Marks{80, PanelType::FoodArrive, 0},
                         Marks{1, PanelType::JellyBearStart, 0}, Marks{2, PanelType::JellyBearStart, 0},
                         Marks{62, PanelType::ConveyerBelt, 0}, Marks{63, PanelType::ConveyerBelt, 0}})
    board.stage().panels[m.cell].listinfo.push_back(PanelData{m.type, 1, m.value, std::nullopt});
  board.Build();
  MatchManager& match = *board.match;
  match.m_StepType = StepType::Wait;
  match.m_MatchState = MatchState::Playing;
  match.SpecialEffect = true;  // keep gravity still
  // A swap that would start does not: the drag's reach is what is tested, not the swap.
  match.isSwitching = true;
  std::vector<Board*> boosted;
  BoardHooks::CashItemUse = [&boosted](Board* b) { boosted.push_back(b); };

  int dragged = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      Board* cell = board.At(x, y);
      Item* piece = cell->m_item;
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      // A booster chooses the cell pressed, layer or piece.
      if (piece || !cell->m_listPanel.empty()) {
        match.m_TouchState = TouchState::CashItemUse;
        boosted.clear();
        board.driver.PressAt(Centre(cell));
        board.driver.Release();
        if (!boosted.empty()) {
          EXPECT_EQ(boosted.back(), cell);
        }
      }
      if (!piece || !cell->IsNowItemSwitch()) continue;
      // A drag from the piece onto each neighbour that can swap.
      for (Board* next : {cell->Right(), cell->Left(), cell->Top(), cell->Bottom()}) {
        if (!next || !next->m_item || !next->IsNowItemSwitch() || !piece->CheackNeighbor(next->m_item)) continue;
        match.m_TouchState = TouchState::Switching;
        Item::Swap_A = Item::Swap_B = nullptr;
        board.driver.PressAt(Centre(cell));
        EXPECT_EQ(Item::Swap_A, piece) << "the press went elsewhere";
        board.driver.MoveToAt(Centre(next));
        EXPECT_EQ(Item::Swap_B, next->m_item) << "the drag onto " << next->X << "," << next->Y << " went elsewhere";
        board.driver.Release();
        ++dragged;
      }
    }
  EXPECT_GT(dragged, 150) << "most cells can swap with their neighbours";
  BoardHooks::CashItemUse = nullptr;
  match.isSwitching = false;
}

}  // namespace

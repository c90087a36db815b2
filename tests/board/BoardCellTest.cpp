#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/layers/Panel.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

// Each blank cell takes two characters, so a test that writes the first n cells itself appends
// substr(2 * n) to keep the total at 81.
std::string Empty() {
  std::string s;
  for (int i = 0; i < 81; ++i) s += ". ";
  return s;
}

// A null cell becomes -1, which no real cell has, so a missing neighbour shows up in the
// comparison instead of crashing it.
std::vector<int> Indexes(const std::vector<Board*>& cells) {
  std::vector<int> out;
  for (const Board* b : cells) out.push_back(b ? b->Index() : -1);
  return out;
}

TEST(BoardCell, NeighboursAndIndexersAtTheCorner) {
  BoardPicture board(Empty());
  Board* c = board.At(0, 0);
  for (SQR_DIR d :
       {SQR_DIR::TOP, SQR_DIR::LEFT, SQR_DIR::TOPLEFT, SQR_DIR::TOPRIGHT, SQR_DIR::BOTTOMLEFT, SQR_DIR::NONE})
    EXPECT_EQ((*c)[d], nullptr) << static_cast<int>(d);
  EXPECT_EQ((*c)[SQR_DIR::BOTTOMRIGHT], board.At(1, 1));
  EXPECT_EQ((*c)[DROP_DIR::U], nullptr);
  EXPECT_EQ((*c)[DROP_DIR::L], nullptr);
  EXPECT_EQ((*c)[DROP_DIR::List], nullptr);
  EXPECT_EQ((*c)[DROP_DIR::D], board.At(0, 1));
  // The int indexer: 0 Top, 1 Bottom, 2 Right, 3 Left.
  Board* m = board.At(4, 4);
  EXPECT_EQ(Indexes({(*m)[0], (*m)[1], (*m)[2], (*m)[3], (*m)[4]}), (std::vector<int>{31, 49, 41, 39, -1}));
  // The eight sides, in their enum order, away from the edges.
  std::vector<Board*> around;
  for (int d = 1; d <= 8; ++d) around.push_back((*m)[static_cast<SQR_DIR>(d)]);
  EXPECT_EQ(Indexes(around), (std::vector<int>{31, 49, 39, 41, 32, 30, 48, 50}));
  EXPECT_EQ(board.match->GetBoard(9, 0), nullptr);
  EXPECT_EQ(board.match->GetBoard(0, -1), nullptr);
}

TEST(BoardCell, AreaLists) {
  BoardPicture board(Empty());
  // The second argument leaves out the starting cell: 0 is missing here, while the list around 40
  // below, asked for with false, includes it. Cells off the board are skipped, not listed as null.
  EXPECT_EQ(Indexes(board.At(0, 0)->GetBoardAround(1, true)), (std::vector<int>{1, 9, 10}));
  EXPECT_EQ(Indexes(board.At(0, 0)->GetBoardAround(0, false)), (std::vector<int>{0}));
  EXPECT_EQ(Indexes(board.At(4, 4)->GetBoardAround(1, false)), (std::vector<int>{30, 31, 32, 39, 40, 41, 48, 49, 50}));
  // The line starts with the cell itself and stops at the edge, so three cells asked for from x =
  // 7 give only 43 and 44. A length of 0 means no limit: all nine cells of the row.
  EXPECT_EQ(Indexes(board.At(7, 4)->GetBoardDir(SQR_DIR::RIGHT, 3)), (std::vector<int>{43, 44}));
  EXPECT_EQ(board.At(0, 4)->GetBoardDir(SQR_DIR::RIGHT, 0).size(), 9u);
  // The block reaches right and down from its cell, so at the bottom right corner only that cell,
  // 80, is left of the four.
  EXPECT_EQ(Indexes(board.At(4, 4)->GetBoardAround2X2(0, false)), (std::vector<int>{40, 41, 49, 50}));
  // Range 1 around the 2 by 2 block: a 4 by 4 square; its ring has 12 cells.
  EXPECT_EQ(board.At(4, 4)->GetBoardAround2X2(1, false).size(), 16u);
  EXPECT_EQ(board.At(4, 4)->GetBoardAround2X2(1, true).size(), 12u);
  EXPECT_EQ(Indexes(board.At(8, 8)->GetBoardAround2X2(0, false)), (std::vector<int>{80}));
}

TEST(BoardCell, RuleQueriesOverTheStack) {
  // (0) empty stack   (1) hole   (2) fixed block   (3) ice cage   (4) bread   (5) wafer under a piece
  BoardPicture board("R _ # iR b2 wR " + Empty().substr(12));
  // The expected answers for one cell of the top row; cell is its x. The flags stand in the order
  // in which the loop checks them.
  struct Row {
    int cell;
    bool exist, drop, brust, arount, cage, fixed, never, brustDestroy;
  };
  const Row rows[] = {
      {0, true, true, true, false, false, false, false, false},
      {1, false, false, false, false, false, true, true, false},
      {2, false, false, false, false, false, true, true, false},
      {3, true, false, false, false, true, false, false, true},
      {4, false, false, false, true, false, false, false, true},
      {5, true, true, true, false, false, false, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cell);
    const Board* b = board.At(r.cell, 0);
    EXPECT_EQ(b->IsPanelItemExist(), r.exist);
    EXPECT_EQ(b->IsPanelItemDrop(), r.drop);
    EXPECT_EQ(b->IsPanelItemBrust(), r.brust);
    EXPECT_EQ(b->IsPanelArountBrust(), r.arount);
    EXPECT_EQ(b->IsPanelCage(), r.cage);
    EXPECT_EQ(b->IsPanelFixed(), r.fixed);
    EXPECT_EQ(b->IsPanelNeverMission(), r.never);
    EXPECT_EQ(b->IsPanelBrustDestroy(), r.brustDestroy);
  }
  // The empty stack: every "every layer" query true, every "some layer" query false.
  const Board* plain = board.At(0, 0);
  EXPECT_TRUE(plain->IsPanelItemMatch() && plain->IsPanelItemSwitch() && plain->IsPanelBrust() &&
              plain->IsPanelDestory());
  EXPECT_FALSE(plain->IsPanelTogetherMission() || plain->IsNowPanelBrust());
  EXPECT_TRUE(plain->IsNowItemBrust());
  // The caged piece can still take part in a match, but it can be neither swapped nor burst itself
  // while the ice is there.
  EXPECT_TRUE(board.At(3, 0)->IsNowItemMatch());
  EXPECT_FALSE(board.At(3, 0)->IsNowItemSwitch());
  EXPECT_FALSE(board.At(3, 0)->IsNowItemBrust());
  EXPECT_TRUE(board.At(6, 0)->IsNowItemEmpty());
  EXPECT_FALSE(board.At(4, 0)->IsNowItemEmpty());  // bread holds no piece
  EXPECT_TRUE(board.At(6, 0)->IsCondItemDrop());
}

TEST(BoardCell, DropDirections) {
  std::string drops;
  // Cell 40 is marked as a list with two sources, up and left; 41 falls from the right, 42 has no
  // source, and the rest fall from above.
  for (int i = 0; i < 81; ++i) drops += i == 40 ? "*UL " : i == 41 ? "R " : i == 42 ? "- " : "U ";
  BoardPicture board(Empty(), drops);
  Board* list = board.At(4, 4);
  EXPECT_EQ(list->m_PossibleDropDirs, (std::vector<DROP_DIR>{DROP_DIR::U, DROP_DIR::L}));
  EXPECT_EQ(list->DropDir(), DROP_DIR::U);
  EXPECT_TRUE(list->IsListDrop);
  EXPECT_EQ(list->Drops()[1], board.At(3, 4));
  // Choosing a direction moves the index within the cell's own list: L is its second entry, so the
  // index becomes 1 and the source changes from the cell above to (3, 4).
  list->SetDropDir(DROP_DIR::L);
  EXPECT_EQ(list->SeleteDropIndex, 1);
  EXPECT_EQ(list->GetDrop(), board.At(3, 4));
  // Falling from the right: the cells beside the source seen along the fall.
  Board* right = board.At(5, 4);
  // Facing the source at (6, 4) from this cell, left is the row above and right the row below.
  EXPECT_EQ(right->GetDrop(), board.At(6, 4));
  EXPECT_EQ(right->DropLeft(), board.At(6, 3));
  EXPECT_EQ(right->DropRight(), board.At(6, 5));
  // A cell with an empty list has no source (accepted for holes).
  EXPECT_EQ(board.At(6, 4)->GetDrop(), nullptr);
  EXPECT_EQ(board.At(6, 4)->DropLeft(), nullptr);
  // Only List-marked cells are drop starts when the stage marks any.
  EXPECT_EQ(Indexes(board.match->m_ListDropStart), (std::vector<int>{40}));
}

// No drop directions are given here, so no cell is marked. The starts are then row 8, from 8 * 9 =
// 72 to 80.
TEST(BoardCell, DropStartsOfAPlainBoardAreTheBottomRow) {
  BoardPicture board(Empty());
  EXPECT_EQ(Indexes(board.match->m_ListDropStart), (std::vector<int>{72, 73, 74, 75, 76, 77, 78, 79, 80}));
}

TEST(BoardCell, InitResetsTheCellForANewStage) {
  BoardPicture board("iR " + Empty().substr(2));
  Board* c = board.At(0, 0);
  // These values are set by hand to differ from a fresh cell's, so that the checks after Init show
  // which ones it resets.
  c->IsItemBrusting = c->IsDropAnim = true;
  c->PanelBrustingCount = 2;
  c->m_NextItemType = ItemType::Bomb;
  // Init clears the cell's link to its piece, so the pointer is kept here to see that the piece
  // itself was switched off.
  Item* piece = c->m_item;
  c->Init(0, 0, &board.stage());
  EXPECT_EQ(c->m_item, nullptr);
  EXPECT_FALSE(piece->gameObject()->activeInHierarchy());
  EXPECT_TRUE(c->m_listPanel.empty());
  EXPECT_EQ(c->m_defaultPanel, nullptr);
  EXPECT_EQ(c->m_maskX, nullptr);
  EXPECT_FALSE(c->IsItemBrusting || c->IsDropAnim);
  EXPECT_EQ(c->PanelBrustingCount, 0);
  EXPECT_EQ(c->m_NextItemType, ItemType::Bomb);  // kept, as the cell's order is the Matching step's
  // Either side is a valid start, so the test accepts both.
  EXPECT_TRUE(c->Side_Dir == SQR_DIR::TOPLEFT || c->Side_Dir == SQR_DIR::TOPRIGHT);
}

}  // namespace

namespace {

// A new play scene starts with no layer or piece of the last one in the class-wide lists.
TEST(BoardCell, LeavingThePlaySceneForgetsTheClassWideLists) {
  {
    // One bottle layer and a warp entrance with its exit fill the class-wide lists, and the press
    // below sets the first piece of a swap. Without these checks the test could pass on lists that
    // were empty all along.
    BoardPicture board("R kR >1R <1. " + Empty().substr(8));
    ASSERT_EQ(Board::ListBottlePanel.size(), 1u);
    ASSERT_EQ(Board::ListWarpPanel.size(), 2u);
    board.driver.Press(board.PieceAt(0, 0)->gameObject());
    ASSERT_NE(Item::Swap_A, nullptr);
    // Destroyed at once, not at the end of a frame, because no further frame is run. The block
    // then ends the fixture too, so the checks after it read only class-wide state.
    host::Object::DestroyImmediate(board.match->gameObject());
  }
  EXPECT_TRUE(Board::ListBottlePanel.empty());
  EXPECT_TRUE(Board::ListWarpPanel.empty());
  EXPECT_EQ(Board::WarpCount, 0);
  EXPECT_EQ(Item::Swap_A, nullptr);
  EXPECT_FALSE(Item::SwitchStart);
}

}  // namespace

namespace {

// Between stages every pooled copy goes back but the cells, which keep their place on the field.
TEST(BoardCell, RestoreAllKeepsTheCellsAndTakesBackTheRest) {
  BoardPicture board("iR " + Empty().substr(2));
  // Both pointers are taken before the restore, while the cell is sure to hold its piece and, as
  // its last layer, the cage.
  Item* piece = board.PieceAt(0, 0);
  Panel* cage = board.At(0, 0)->m_listPanel.back();
  board.pool->Restore_All();
  for (const Board* b : board.match->m_ListBoard) EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << b->Index();
  // For the cells, being active in the hierarchy means that their parents are on as well. Here
  // activeSelf is asked, so a piece merely hidden by a parent would not pass.
  EXPECT_FALSE(piece->gameObject()->activeSelf());
  EXPECT_FALSE(cage->gameObject()->activeSelf());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/layers/BreadPanel.h"
#include "board/layers/CreatorPanel.h"
#include "board/layers/EmptyPanel.h"
#include "board/layers/IceCagePanel.h"
#include "board/layers/JewelTreePanel.h"
#include "board/layers/Panel.h"
#include "board/layers/WaferPanel.h"
#include "board/layers/WarpPanel.h"
#include "frame/DataManager.h"
#include "host/core/GameObject.h"
#include "host/io/EnumTable.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/view/SpriteRenderer.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

std::string Empty() {
  std::string s;
  for (int i = 0; i < 81; ++i) s += ". ";
  return s;
}

TEST(LayerStack, BuiltFromTheStageRecordInOrderWithTheFloorApart) {
  BoardPicture board(BoardPicture::BuildLater, Empty());
  Stage& s = board.stage();
  // Cell 40: floor, wafer, bread (lowest first); cell 41: a hole; cell 0: a corner floor.
  s.panels[40].listinfo = {{PanelType::Default_Full, -1, 0, std::nullopt},
                           {PanelType::Wafer_floor, 2, 0, std::nullopt},
                           {PanelType::Bread_Block, 3, 0, std::nullopt}};
  s.panels[41].listinfo = {{PanelType::Default_Empty, 1, 0, std::nullopt}};
  board.Build();
  Board* c = board.At(4, 4);
  ASSERT_EQ(c->m_listPanel.size(), 2u);
  EXPECT_NE(dynamic_cast<WaferPanel*>(c->m_listPanel[0]), nullptr);
  EXPECT_NE(dynamic_cast<BreadPanel*>(c->m_listPanel[1]), nullptr);
  EXPECT_EQ(c->m_listPanel[0]->Defence, 2);
  EXPECT_EQ(c->m_listPanel[1]->Defence, 3);
  EXPECT_EQ(c->m_listPanel[1]->m_Board, c);
  ASSERT_NE(c->m_defaultPanel, nullptr);
  EXPECT_EQ(c->GetPanel(PanelType::Default_Full), nullptr);  // never on the stack
  // Depth: the cell's z plus type/100 (0.5 less at 0 and below).
  EXPECT_NEAR(c->m_defaultPanel->transform().position().z, 1.0f, 1e-5f);
  EXPECT_NEAR(c->m_listPanel[0]->transform().position().z, 0.8f, 1e-5f);
  EXPECT_NEAR(c->m_listPanel[1]->transform().position().z, 0.2f, 1e-5f);
  EXPECT_TRUE(board.At(5, 4)->IsEmptyPanel());
  EXPECT_EQ(board.At(5, 4)->m_defaultPanel, nullptr);
  // The checkerboard floor by the parity of X + Y.
  EXPECT_NE(board.At(0, 0)->m_defaultPanel->m_SpriteRender->sprite(),
            board.At(1, 0)->m_defaultPanel->m_SpriteRender->sprite());
  EXPECT_EQ(board.At(0, 0)->m_defaultPanel->m_SpriteRender->sprite(),
            board.At(1, 1)->m_defaultPanel->m_SpriteRender->sprite());
  // Edge masks: a corner gets both, an edge cell one, an inner cell none.
  EXPECT_NE(board.At(0, 0)->m_maskX, nullptr);
  EXPECT_NE(board.At(0, 0)->m_maskY, nullptr);
  EXPECT_NE(board.At(4, 8)->m_maskX, nullptr);
  EXPECT_EQ(board.At(4, 8)->m_maskY, nullptr);
  EXPECT_EQ(c->m_maskX, nullptr);
  EXPECT_NEAR(board.At(4, 8)->m_maskX->transform().position().y, board.At(4, 8)->GetBoardPos().y - 0.72f, 1e-5f);
}

TEST(LayerStack, DepthPerType) {
  struct Case {
    PanelType type;
    float depth;
  };
  const Case cases[] = {{PanelType::Default_Full, 1.0f}, {PanelType::Default_Empty, 1.01f},
                        {PanelType::Wafer_floor, 0.8f},  {PanelType::Bread_Block, 0.2f},
                        {PanelType::Ice_Cage, -0.61f},   {PanelType::Creator_Food, -0.7f}};
  for (const Case& c : cases) EXPECT_NEAR(Board::PanelDepth(c.type), c.depth, 1e-5f) << static_cast<int>(c.type);
}

TEST(LayerStack, SharedTreeAndSteleObjects) {
  BoardPicture board(BoardPicture::BuildLater, Empty());
  Stage& s = board.stage();
  auto put = [&](int cell, PanelType t, int def, int val) {
    s.panels[cell].listinfo = {{PanelType::Default_Full, -1, 0, std::nullopt}, {t, def, val, std::nullopt}};
  };
  put(10, PanelType::JewelTree_A, 1, 0);
  put(11, PanelType::JewelTree_B, 1, 0);
  put(19, PanelType::JewelTree_C, 1, 0);
  put(20, PanelType::JewelTree_D, 1, 0);
  put(60, PanelType::Stele, 1, 60);  // the anchor
  put(61, PanelType::Stele, 1, 60);  // a part pointing at it
  board.Build();
  Panel* tree = board.At(1, 1)->GetPanel(PanelType::JewelTree_A);
  ASSERT_NE(tree, nullptr);
  for (int cell : {11, 19, 20}) EXPECT_EQ(board.match->m_ListBoard[cell]->m_listPanel.back(), tree) << cell;
  Panel* stele = board.At(6, 6)->GetPanel(PanelType::Stele);
  ASSERT_NE(stele, nullptr);
  EXPECT_EQ(board.At(7, 6)->GetPanel(PanelType::Stele), stele);
  EXPECT_NEAR(stele->transform().position().z, 0.82f, 1e-5f);
  // Removing the shared object from one stack leaves it on the others.
  board.At(2, 1)->m_listPanel.pop_back();
  EXPECT_EQ(board.At(1, 2)->m_listPanel.back(), tree);
}

// The stack sums its layers' flags up for the gravity walk: every edit, the builders' and a direct
// one alike, must show in the queries at once.
TEST(LayerStack, EveryEditOfTheStackShowsInTheLayerQueries) {
  BoardPicture board(Empty());
  Board* c = board.At(4, 4);
  Board* below = board.At(4, 5);
  ASSERT_EQ(below->DropDir(), DROP_DIR::U);
  auto gen = [c](PanelType t) { return [c, t] { c->GenPanel(t, 1, 0, ""); }; };
  auto eraseKind = [c](PanelType t) {
    return [c, t] { c->m_listPanel.erase(std::find(c->m_listPanel.begin(), c->m_listPanel.end(), c->GetPanel(t))); };
  };
  struct Step {
    const char* name;
    std::function<void()> edit;
    bool exist, drop, fixed, empty;
  };
  const Step steps[] = {
      {"ice cage", gen(PanelType::Ice_Cage), true, false, false, false},
      {"bread on it", gen(PanelType::Bread_Block), false, false, false, false},
      {"a pass-through on top", gen(PanelType::Default_Empty), false, false, true, true},
      {"pop it", [c] { c->m_listPanel.pop_back(); }, false, false, false, false},
      {"erase the bread", eraseKind(PanelType::Bread_Block), true, false, false, false},
      {"a creator", gen(PanelType::Creator_Empty), false, false, true, false},
      {"clear", [c] { c->m_listPanel.clear(); }, true, true, false, false},
      {"a pass-through alone", gen(PanelType::Default_Empty), false, false, true, true},
  };
  for (const Step& s : steps) {
    s.edit();
    EXPECT_EQ(c->IsPanelItemExist(), s.exist) << s.name;
    EXPECT_EQ(c->IsPanelItemDrop(), s.drop) << s.name;
    EXPECT_EQ(c->IsPanelFixed(), s.fixed) << s.name;
    EXPECT_EQ(c->IsEmptyPanel(), s.empty) << s.name;
    // The walk looks through a pass-through cell to the one above it.
    EXPECT_EQ(below->GetDropBoard(), s.empty ? board.At(4, 3) : c) << s.name;
  }
}

TEST(LayerStack, WarpLinksAndMarksStayOffTheStack) {
  BoardPicture board("R . . . . . . . >3R " + Empty().substr(18).replace(0, 1, "<3."));
  Board* in = board.At(8, 0);
  Board* out = board.At(0, 1);
  EXPECT_TRUE(in->IsWarpInBoard);
  EXPECT_TRUE(out->IsWarpOutBoard);
  EXPECT_EQ(in->m_warpOutBoard, out);
  EXPECT_EQ(out->m_warpInBoard, in);
  EXPECT_NE(dynamic_cast<WarpInPanel*>(in->m_warpInPanel), nullptr);
  EXPECT_NE(dynamic_cast<WarpOutPanel*>(out->m_warpOutPanel), nullptr);
  EXPECT_TRUE(in->m_listPanel.empty());
  EXPECT_EQ(Board::ListWarpPanel.size(), 2u);
  EXPECT_EQ(Board::WarpCount, 1);
  EXPECT_EQ(out->GetDropBoard(), in);
  // The entrance mark sits on the downstream edge, the exit mark on the upstream one.
  EXPECT_NEAR(in->m_warpInPanel->transform().localPosition().y, -0.36f, 1e-5f);
  EXPECT_NEAR(out->m_warpOutPanel->transform().localPosition().y, 0.36f, 1e-5f);
}

TEST(LayerStack, AKindTheCatalogueLacksLeavesTheCellAsItIs) {
  BoardPicture board(Empty());
  board.panels->List_Panel.erase(
      std::remove_if(board.panels->List_Panel.begin(), board.panels->List_Panel.end(),
                     [](const PanelObj& o) { return o.m_PanelType == PanelType::Bread_Block; }),
      board.panels->List_Panel.end());
  board.driver.ClearLogs();
  board.At(4, 4)->GenPanel(PanelType::Bread_Block, 1, 0, "");
  EXPECT_TRUE(board.At(4, 4)->m_listPanel.empty());
  EXPECT_TRUE(board.driver.HasLog("CreatePanel: no layer kind Bread_Block"));
  EXPECT_EQ(board.panels->CreatePanel(PanelType::Bread_Block, nullptr), nullptr);
  EXPECT_EQ(board.panels->GetPanelInfo(PanelType::Bread_Block), nullptr);
}

// Every layer type of the catalogue has its template, its class and the flags the rules need.
TEST(LayerStack, CatalogueCoversEveryType) {
  BoardPicture board(Empty());
  for (const auto& entry : host::TableOf<PanelType>().entries) {
    SCOPED_TRACE(std::string(entry.name));
    Panel* info = board.panels->GetPanelInfo(entry.value);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_PanelType, entry.value);
    EXPECT_FALSE(info->List_Sprite.empty());
    // Kinds never hit by the layer burst (base hit, or their own rules) keep PanelBrust off or
    // Defence below 1 in play.
    if (entry.value == PanelType::Stele || entry.value == PanelType::Bottle_Cage || entry.value == PanelType::Ring) {
      EXPECT_FALSE(info->PanelBrust);
    }
  }
  struct Rule {
    PanelType type;
    bool fixed, cage;
  };
  const Rule rules[] = {{PanelType::Default_Empty, true, false}, {PanelType::Fixed_Block, true, false},
                        {PanelType::Ice_Cage, false, true},      {PanelType::Lolly_Cage, false, true},
                        {PanelType::Bottle_Cage, false, true},   {PanelType::Bread_Block, false, false},
                        {PanelType::Jam, false, false}};
  for (const Rule& r : rules) {
    Panel* p = board.panels->GetPanelInfo(r.type);
    EXPECT_EQ(!p->ItemExist && !p->PanelDestroy, r.fixed) << static_cast<int>(r.type);
    EXPECT_EQ(p->ItemExist && !p->ItemDrop, r.cage) << static_cast<int>(r.type);
  }
  EXPECT_FALSE(board.panels->GetPanelInfo(PanelType::Bread_Block)->ItemExist);
  EXPECT_NE(dynamic_cast<CreatorPanel*>(board.panels->GetPanelInfo(PanelType::Creator_Key_TimeBomb)), nullptr);
  EXPECT_NE(dynamic_cast<JewelTreePanel*>(board.panels->GetPanelInfo(PanelType::JewelTree_C)), nullptr);
}

TEST(LayerStack, SetSpriteShowsTheLevelAndKeepsThePictureOutsideTheList) {
  BoardPicture board("b5 " + Empty().substr(2));
  Panel* bread = board.At(0, 0)->m_listPanel.back();
  bread->SetSprite(2);
  EXPECT_EQ(bread->m_SpriteRender->sprite(), "panel_Bread_Block_2");
  bread->SetSprite(0);
  bread->SetSprite(6);
  EXPECT_EQ(bread->m_SpriteRender->sprite(), "panel_Bread_Block_2");
}

}  // namespace

namespace {

// Marks sit on the downstream edge of the side pieces leave by, turned to face the fall: the first
// direction whose way out is off the board or fixed, else the current one.
TEST(LayerStack, MarkPlacementBySide) {
  struct Case {
    const char* dirs;
    int x, y;
    bool fixedBelow;
    DROP_DIR rotate;
    float px, py, degrees;
  };
  const Case cases[] = {
      {"U", 4, 4, false, DROP_DIR::U, 0, -0.36f, 0},  {"D", 4, 4, false, DROP_DIR::D, 0, 0.36f, 180},
      {"L", 4, 4, false, DROP_DIR::L, 0.36f, 0, 90},  {"R", 4, 4, false, DROP_DIR::R, -0.36f, 0, -90},
      {"LU", 4, 4, false, DROP_DIR::L, 0.36f, 0, 90},  // no way out is closed: the current side
      {"LU", 4, 8, false, DROP_DIR::U, 0, -0.36f, 0},  // off the board below: U
      {"LU", 4, 4, true, DROP_DIR::U, 0, -0.36f, 0},   // a fixed block below: U
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dirs) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    std::string picture, drops;
    for (int i = 0; i < 81; ++i) {
      picture += (c.fixedBelow && i == c.x + (c.y + 1) * 9) ? "# " : ". ";
      drops += i == c.x + c.y * 9 ? std::string(c.dirs) + " " : "U ";
    }
    BoardPicture board(picture, drops);
    Board* b = board.At(c.x, c.y);
    EXPECT_EQ(b->GetRotateDir(), c.rotate);
    const host::Vector3 p = b->GetDropPanelPostion(PanelType::FoodArrive, 0);
    EXPECT_NEAR(p.x, c.px, 1e-5f);
    EXPECT_NEAR(p.y, c.py, 1e-5f);
    EXPECT_NEAR(p.z, Board::PanelDepth(PanelType::FoodArrive), 1e-5f);
    host::GameObject* probe = host::GameObject::Create("probe");
    b->SetDropRotation(probe->transform());
    EXPECT_NEAR(probe->transform().localEulerAngles().z, c.degrees, 1e-3f);
  }
}

// A layer's pop: back-out to the size in 0.3 s, hold 0.2 s, back-in to 1 in 0.3 s.
TEST(LayerStack, PlaySpriteTweenScaleTimeline) {
  BoardPicture board("b2 " + Empty().substr(2));
  Panel* bread = board.At(0, 0)->m_listPanel.back();
  host::Transform& picture = bread->m_SpriteRender->transform();
  bread->PlaySpriteTweenScale(1.5f);
  board.driver.Advance(0.4f);
  EXPECT_NEAR(picture.localScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(picture.localScale().z, 1.f, 1e-4f);
  board.driver.Advance(0.45f);
  EXPECT_NEAR(picture.localScale().x, 1.f, 1e-4f);
}

}  // namespace

namespace {

// The landed stages: every layer of the record stands on its cell in order (marks and the floor
// apart), and gravity fills the board from the spawn lines and settles.
TEST(LayerStack, TheLandedStagesBuildAndSettle) {
  const std::filesystem::path previous = host::Resources::Root();
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  ASSERT_TRUE(host::Settings::LoadFromResources());
  for (int number = 1; number <= 4; ++number) {
    SCOPED_TRACE("stage " + std::to_string(number));
    std::optional<Stage> record = DataManager::LoadStage(number, 0);
    ASSERT_TRUE(record);
    BoardPicture board(BoardPicture::BuildLater, Empty());
    board.stage() = *record;
    if (!record->isUseGravity) board.stage().CreateGravity();  // as the controller does at the start
    board.stage().items.fill(ItemType::None);                  // the set-up's first pieces are the stage flow's
    board.Build();
    int marks = 0;
    for (int i = 0; i < Stage::kCells; ++i) {
      const Board* b = board.match->m_ListBoard[i];
      std::vector<PanelType> expected;
      bool floor = false;
      for (const PanelData& d : record->panels[i].listinfo) {
        if (d.paneltype == PanelType::Default_Full)
          floor = true;
        else if (d.paneltype == PanelType::Warp_In || d.paneltype == PanelType::Warp_Out ||
                 d.paneltype == PanelType::FoodArrive || d.paneltype == PanelType::JellyBearStart ||
                 d.paneltype == PanelType::ConveyerBelt)
          ++marks;
        else if (d.paneltype == PanelType::JewelTree_B || d.paneltype == PanelType::JewelTree_C ||
                 d.paneltype == PanelType::JewelTree_D)
          expected.push_back(PanelType::JewelTree_A);  // the tree's one object, shared
        else
          expected.push_back(d.paneltype);
      }
      std::vector<PanelType> got;
      for (const Panel* p : b->m_listPanel) got.push_back(p->m_PanelType);
      EXPECT_EQ(got, expected) << i;
      EXPECT_EQ(b->m_defaultPanel != nullptr, floor) << i;
    }
    EXPECT_EQ(marks, static_cast<int>(Board::ListWarpPanel.size() + Board::ListFoodArvPanel.size() +
                                      Board::ListBearStartPanel.size() + Board::ListConveyerBeltPanel.size()));
    ASSERT_TRUE(board.Settle(2000)) << board.Picture();
    std::string why;
    EXPECT_TRUE(board.PiecesConsistent(&why)) << why;
    EXPECT_GT(board.PieceCount(), 0);
  }
  host::Resources::SetRoot(previous);
}

}  // namespace

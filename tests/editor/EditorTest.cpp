// The stage editor painted with real presses: left and right buttons, drags, Control and the wheel,
// checked in the record and in the file a save writes.
#include "tests/editor/EditorFixture.h"

namespace {

TEST_F(EditorTest, EveryPaletteKindIsInTheCatalogue) {
  ASSERT_NE(PanelManager::Instance(), nullptr);
  for (const auto& ref : CompManager::m_ListPanelComp)
    EXPECT_TRUE(PanelManager::Instance()->Dic_PanelInfo.count(ref->m_PanelType)) << host::EnumToName(ref->m_PanelType);
  EXPECT_EQ(editor_->GetEBoard(81), nullptr);
  EXPECT_EQ(editor_->GetEBoard(-1), nullptr);
  EXPECT_EQ(CompManager::GetItemComp(ItemType::None, ColorType::None), nullptr);
  EXPECT_EQ(Panel(PanelType::Bread_Block, 99), nullptr);
}

TEST_F(EditorTest, DropArrowClicksWriteTheirListsInAFixedOrder) {
  struct Case {
    std::vector<DROP_DIR> clicks;
    std::vector<DROP_DIR> written;
  };
  const Case cases[] = {
      {{DROP_DIR::U, DROP_DIR::L}, {DROP_DIR::U, DROP_DIR::L}},
      {{DROP_DIR::List, DROP_DIR::D, DROP_DIR::L}, {DROP_DIR::D, DROP_DIR::L, DROP_DIR::List}},
      {{DROP_DIR::L, DROP_DIR::D, DROP_DIR::List}, {DROP_DIR::D, DROP_DIR::L, DROP_DIR::List}},
      {{DROP_DIR::R}, {DROP_DIR::R}},
      {{DROP_DIR::D, DROP_DIR::D}, {DROP_DIR::D}},
  };
  int x = 0;
  for (const Case& c : cases) {
    // A loaded cell shows its [U]: a right click with an arrow entry clears it.
    Select(CompManager::GetDropComp(DROP_DIR::U));
    RightClick(x, 0);
    for (DROP_DIR d : c.clicks) {
      Select(CompManager::GetDropComp(d));
      LeftClick(x, 0);
    }
    ++x;
  }
  const Stage s = Saved();
  EXPECT_TRUE(s.isUseGravity);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(s.DropDirs[i], cases[i].written) << "cell " << i;
  // Removing the arrows writes the cell at once.
  RightClick(0, 0);
  EXPECT_EQ(editor_->CSD.DropDirs[0], std::vector<DROP_DIR>{DROP_DIR::U});
}

TEST_F(EditorTest, GravityOffSavesUpOnlyAndRowLinesAtTheirDefault) {
  editor_->CSD.DropDirs.assign(81, {DROP_DIR::U});
  editor_->CSD.defaultSpawnLineY.fill(false);
  editor_->ShowRecord();
  const Stage s = Saved();
  EXPECT_FALSE(s.isUseGravity);
  EXPECT_EQ(s.defaultSpawnLineY, Stage{}.defaultSpawnLineY);
  // With drops [D] everywhere the row lines are kept.
  editor_->CSD.DropDirs.assign(81, {DROP_DIR::D});
  editor_->CSD.foodSpawnLineY.fill(false);
  editor_->ShowRecord();
  const Stage g = Saved();
  EXPECT_TRUE(g.isUseGravity);
  EXPECT_EQ(g.foodSpawnLineY, (std::array<bool, 9>{}));
}

TEST_F(EditorTest, TicksMadeOnXSurviveAFlipToYAndBack) {
  editor_->List_Toggle_Food[2]->Set(true);
  editor_->List_Toggle_Food[5]->Set(true);
  driver_.Click(editor_->ToggleSwitch->gameObject());
  EXPECT_FALSE(editor_->toggleOn());
  EXPECT_TRUE(editor_->List_Toggle_Food[2]->value()) << "Y shows the row lines, all on by default";
  editor_->List_Toggle_Food[0]->Set(false);
  driver_.Click(editor_->ToggleSwitch->gameObject());
  EXPECT_TRUE(editor_->List_Toggle_Food[2]->value());
  EXPECT_TRUE(editor_->List_Toggle_Food[5]->value());
  EXPECT_FALSE(editor_->List_Toggle_Food[3]->value());
  editor_->ToggleBoxSave();
  EXPECT_TRUE(editor_->CSD.foodSpawnLine[2]);
  EXPECT_FALSE(editor_->CSD.foodSpawnLineY[0]);
}

TEST_F(EditorTest, CountsInTheOrderFirstCounted) {
  Select(Panel(PanelType::Bread_Block, 1));
  Drag({{0, 0}, {1, 0}, {2, 0}});
  Select(Panel(PanelType::Ring, 1));
  LeftClick(4, 4);
  EXPECT_EQ(editor_->countText(), "Bread_Block\n<color=yellow>3</color>\nRing\n<color=yellow>1</color>\n");
}

TEST_F(EditorTest, StelesAgainstAnchorsAndOtherSteles) {
  struct Case {
    int shape, x, y;
    int cells;  // covered, 0 when refused
  };
  const Case cases[] = {
      {1, 0, 0, 2}, {1, 7, 0, 2}, {1, 8, 0, 0}, {1, 0, 8, 2}, {2, 8, 0, 2}, {2, 0, 7, 2}, {2, 0, 8, 0},
      {3, 0, 0, 4}, {3, 7, 0, 4}, {3, 8, 0, 0}, {3, 0, 7, 4}, {3, 0, 8, 0}, {4, 0, 0, 6}, {4, 7, 0, 0},
      {4, 8, 0, 0}, {4, 6, 7, 6}, {4, 0, 8, 0}, {5, 0, 0, 6}, {5, 7, 0, 6}, {5, 8, 0, 0}, {5, 0, 7, 0},
  };
  for (const Case& c : cases) {
    Blank();
    Select(Panel(PanelType::Stele, c.shape));
    LeftClick(c.x, c.y);
    int covered = 0;
    for (int i = 0; i < 81; ++i)
      for (const PanelData& d : editor_->CSD.panels[i].listinfo)
        if (d.paneltype == PanelType::Stele) {
          ++covered;
          EXPECT_EQ(d.value, c.x + c.y * 9);
        }
    EXPECT_EQ(covered, c.cells) << "shape " << c.shape << " at " << c.x << "," << c.y;
  }
  // A stele already under any covered cell refuses the new one.
  Blank();
  Select(Panel(PanelType::Stele, 1));
  LeftClick(1, 0);
  Select(Panel(PanelType::Stele, 3));
  LeftClick(0, 0);
  EXPECT_FALSE(Has(0, 0, PanelType::Stele));
  EXPECT_FALSE(Has(0, 1, PanelType::Stele));
}

TEST_F(EditorTest, RemovingOneCellOfAStoneCakeOrTreeRemovesTheWholeObject) {
  struct Case {
    PanelComp* entry;
    PanelType part;
    int removeX, removeY;
  };
  const Case cases[] = {{Panel(PanelType::Stele, 3), PanelType::Stele, 3, 3},
                        {Panel(PanelType::Cake_A, 3), PanelType::Cake_D, 3, 3},
                        {Panel(PanelType::JewelTree_A, 1), PanelType::JewelTree_B, 3, 2}};
  for (const Case& c : cases) {
    Blank();
    Select(c.entry);
    LeftClick(2, 2);
    ASSERT_TRUE(Has(c.removeX, c.removeY, c.part));
    Select(Panel(c.part, c.entry->Defence));
    RightClick(c.removeX, c.removeY);
    const Stage s = Saved();
    for (int i = 0; i < 81; ++i)
      for (const PanelData& d : s.panels[i].listinfo)
        EXPECT_TRUE(d.paneltype == PanelType::Default_Full) << host::EnumToName(d.paneltype) << " left in cell " << i;
  }
}

TEST_F(EditorTest, CakeAndTreeAnchorsInTheLastColumnOrRowPlaceNothing) {
  for (PanelType t : {PanelType::Cake_A, PanelType::JewelTree_A})
    for (auto [x, y] : {std::pair{8, 0}, std::pair{0, 8}, std::pair{8, 8}}) {
      Blank();
      Select(Panel(t, t == PanelType::Cake_A ? 3 : 1));
      LeftClick(x, y);
      for (int i = 0; i < 81; ++i) EXPECT_EQ(editor_->CSD.panels[i].listinfo.size(), 1u) << "cell " << i;
    }
  Select(Panel(PanelType::Cake_A, 3));
  LeftClick(7, 7);
  EXPECT_TRUE(Has(8, 8, PanelType::Cake_D));
  EXPECT_EQ(editor_->CSD.items[7 + 7 * 9], ItemType::None) << "a cake takes the piece";
}

TEST_F(EditorTest, BeltDragLaysAChainAndClosesALoop) {
  Select(Panel(PanelType::ConveyerBelt, 0));
  Drag({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
  const auto info = [&](int x, int y) {
    for (const PanelData& d : Layers(x, y))
      if (d.paneltype == PanelType::ConveyerBelt && d.addData)
        return DataManager::Deserialize<ConveyerBeltInfo>(*d.addData).value_or(ConveyerBeltInfo{});
    ADD_FAILURE() << "no belt at " << x << "," << y;
    return ConveyerBeltInfo{};
  };
  EXPECT_EQ(info(0, 0).Type, ConveyerBeltType::Start);
  EXPECT_EQ(info(0, 0).Dir_Out, ConveyerBeltDir::Right);
  EXPECT_EQ(info(1, 0).Type, ConveyerBeltType::Mid);
  EXPECT_EQ(info(2, 1).Dir_In, ConveyerBeltDir::Top);
  EXPECT_EQ(info(2, 2).Type, ConveyerBeltType::End);
  EXPECT_EQ(info(2, 2).WaropIndex, 0);
  // A square loop: the end next to the start turns every cell Mid.
  Blank();
  Drag({{4, 4}, {5, 4}, {5, 5}, {4, 5}});
  for (auto [x, y] : {std::pair{4, 4}, std::pair{5, 4}, std::pair{5, 5}, std::pair{4, 5}})
    EXPECT_EQ(info(x, y).Type, ConveyerBeltType::Mid) << x << "," << y;
  EXPECT_EQ(info(4, 4).Dir_In, ConveyerBeltDir::Bottom);
  EXPECT_EQ(info(4, 5).Dir_Out, ConveyerBeltDir::Top);
  // A diagonal step lays nothing and says so.
  Blank();
  Drag({{0, 0}, {1, 1}, {2, 1}});
  EXPECT_EQ(info(2, 1).Type, ConveyerBeltType::Start) << "the belt entry placed, no chain laid";
  EXPECT_NE(editor_->countText().find("side neighbour"), std::string::npos);
}

TEST_F(EditorTest, BeltPicturesForEveryPairOfSides) {
  EBoard* c = Cell(4, 4);
  Select(Panel(PanelType::ConveyerBelt, 0));
  LeftClick(4, 4);
  for (int in = 0; in < 4; ++in)
    for (int out = 0; out < 4; ++out) {
      if (in == out) continue;
      c->m_ConveyerBeltInfo = {ConveyerBeltType::Mid, static_cast<ConveyerBeltDir>(in), static_cast<ConveyerBeltDir>(out), 40};
      c->ConveyerBeltUpdate(false);
      SCOPED_TRACE(std::to_string(in) + " to " + std::to_string(out));
      if ((in + 2) % 4 == out) {
        EXPECT_EQ(c->BPanel_Img.sprite, c->ConveyerBelt1);
        EXPECT_EQ(c->BPanel_Img.angle, in * -90.f);
      } else if ((out + 1) % 4 == in) {
        EXPECT_EQ(c->BPanel_Img.sprite, c->ConveyerBelt2);
        EXPECT_EQ(c->BPanel_Img.angle, in * -90.f);
        EXPECT_FALSE(c->BPanel_Img.flipped);
      } else {
        EXPECT_EQ(c->BPanel_Img.sprite, c->ConveyerBelt2);
        EXPECT_EQ(c->BPanel_Img.angle, in * 90.f);
        EXPECT_TRUE(c->BPanel_Img.flipped);
      }
      EXPECT_FALSE(c->BPanel_Img_Sub.shown) << "a Mid cell has no open end";
    }
}

TEST_F(EditorTest, HolesControlDeletesAndWarpWheel) {
  Select(CompManager::GetDropComp(DROP_DIR::L));
  LeftClick(3, 3);
  Select(Panel(PanelType::Default_Full, -1));
  RightClick(3, 3);
  EXPECT_TRUE(Has(3, 3, PanelType::Default_Empty));
  EXPECT_EQ(editor_->CSD.items[30], ItemType::None);
  EXPECT_EQ(editor_->CSD.DropDirs[30], std::vector<DROP_DIR>{DROP_DIR::U});

  Select(CompManager::GetItemComp(ItemType::Bomb, ColorType::RED));
  LeftClick(1, 1);
  EXPECT_EQ(editor_->CSD.items[10], ItemType::Bomb);
  RightClick(1, 1);
  EXPECT_EQ(editor_->CSD.items[10], ItemType::Normal);
  EXPECT_EQ(editor_->CSD.colors[10], ColorType::Rnd);
  driver_.KeyDown(host::KeyCode::LeftControl);
  RightClick(1, 1);
  driver_.KeyUp(host::KeyCode::LeftControl);
  EXPECT_EQ(editor_->CSD.items[10], ItemType::None);

  Select(Panel(PanelType::Warp_In, 1, 7));
  LeftClick(5, 5);
  EXPECT_EQ(Layers(5, 5).back().value, 7);
  Select(Panel(PanelType::Warp_In, 1, 0));
  LeftClick(6, 5);
  driver_.MoveTo(Cell(6, 5)->gameObject());
  driver_.KeyDown(host::KeyCode::LeftControl);
  driver_.Scroll(-1);
  EXPECT_EQ(Layers(6, 5).back().value, 0) << "not below 0";
  driver_.Scroll(1);
  driver_.Scroll(1);
  EXPECT_EQ(Layers(6, 5).back().value, 2);
}

TEST_F(EditorTest, PaletteButtonsSelectAndOpenTheirLists) {
  host::Transform* bread = editor_->transform().Find("Palette/Bread");
  host::Transform* fixed = editor_->transform().Find("Palette/Fixed");
  ASSERT_TRUE(bread && fixed);
  auto* breadButton = bread->gameObject()->GetComponent<CompManager>();
  auto* fixedButton = fixed->gameObject()->GetComponent<CompManager>();
  driver_.Click(fixed->gameObject(), 1);
  EXPECT_FALSE(fixedButton->extensionShown()) << "a group of one has no list";
  driver_.Click(bread->gameObject(), 1);
  ASSERT_TRUE(breadButton->extensionShown());
  driver_.Click(bread->Find("Extension")->GetChild(2)->gameObject());
  EXPECT_FALSE(breadButton->extensionShown());
  auto* chosen = dynamic_cast<PanelComp*>(editor_->SelectComp());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Defence, 3);
  EXPECT_TRUE(breadButton->ticked());
  driver_.Click(fixed->gameObject());
  EXPECT_FALSE(breadButton->ticked());
  EXPECT_EQ(dynamic_cast<PanelComp*>(editor_->SelectComp())->m_PanelType, PanelType::Fixed_Block);
}

}  // namespace

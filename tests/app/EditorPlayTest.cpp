// From the stage editor into play and back: a painted layer is on its cell when the play scene has
// started the stage, set B starts no tutorial, and F5 returns to the editor on the same stage.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/editor/EditorMode.h"
#include "board/layers/Panel.h"
#include "editor/CompManager.h"
#include "editor/EditorManager.h"
#include "editor/EditorScene.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/view/Camera.h"
#include "frame/DataManager.h"
#include "tests/app/GameFixture.h"
#include "tests/frame/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class EditorPlayTest : public brillora_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The editor packs into the resource folder: a copy of it, so the build's stays as it is.
    fs::copy(BRILLORA_RES_DIR, folder_.path() / "res", fs::copy_options::recursive);
    host::Resources::SetRoot(folder_.path() / "res");
    DataManager::Path_Stage = (folder_.path() / "stages").string() + "/";
    fs::create_directories(folder_.path() / "stages" / "B");
    fs::copy_file(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/12.txt", folder_.path() / "stages" / "B" / "12.txt");
  }
  void TearDown() override {
    DataManager::Path_Stage = "Assets/Data/Stage/";
    GameFixture::TearDown();
  }
  TempFolder folder_;
};

TEST_F(EditorPlayTest, PaintPlayAndComeBack) {
  GameScene::Register(0);
  EditorMode::Register(12, 1);
  driver_->LoadScene(EditorMode::kScene);
  driver_->SetScreenSize(1600, 900);
  driver_->Step(3);
  EditorManager* editor = EditorManager::Instance.get();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->m_ListEBoard.size(), 81u);
  editor->SetSelectComp(CompManager::GetPanelComp(PanelType::Bread_Block, 2, 0));
  driver_->Click(editor->GetEBoard(40)->gameObject());
  ASSERT_EQ(editor->CSD.panels[40].listinfo.back().paneltype, PanelType::Bread_Block) << editor->countText();

  host::Transform* play = editor->transform().Find("Play");
  ASSERT_NE(play, nullptr);
  driver_->Click(play->gameObject());
  const auto started = [] {
    const MatchManager* m = MatchManager::Instance();
    return m && m->m_StageIndex == 12 && m->m_MatchState != MatchState::PrepareGame && m->GetBoard(4, 4);
  };
  ASSERT_TRUE(Until(started, 600)) << "the stage never started";
  MatchManager* match = MatchManager::Instance();
  EXPECT_EQ(match->m_DataSet, 1);
  EXPECT_FALSE(match->TutorialCheck());
  bool bread = false;
  for (const Panel* p : match->GetBoard(4, 4)->m_listPanel) bread = bread || (p && p->m_PanelType == PanelType::Bread_Block);
  EXPECT_TRUE(bread) << "the painted layer is on the cell's stack";

  driver_->KeyDown(host::KeyCode::F5);
  driver_->KeyUp(host::KeyCode::F5);
  ASSERT_TRUE(Until([] { return EditorManager::Instance.get() != nullptr && EditorManager::Instance->m_ListEBoard.size() == 81; }, 30));
  EXPECT_EQ(EditorManager::Instance->m_Stage, 12);
  EXPECT_EQ(EditorManager::Instance->m_Set, 1);
  EXPECT_EQ(EditorManager::Instance->CSD.panels[40].listinfo.back().paneltype, PanelType::Bread_Block);
}

}  // namespace

namespace {

TEST(EditorPictures, EveryPaletteAndCellPictureIsInTheSpriteBook) {
  host::sdl::SpriteBook book;
  book.Build();
  EditorMode::SpriteExists = [&book](std::string_view name) { return book.Has(name); };
  const auto names = book.Names();
  std::string belts;
  for (const auto& n : names)
    if (n.find("Conveyer") != std::string::npos || n.find("belt") != std::string::npos) belts += n + " ";
  std::string error;
  std::ifstream in(BRILLORA_SOURCE_DIR "/content/editor/palette.txt");
  std::stringstream text;
  text << in.rdbuf();
  const auto rows = EditorScene::ParsePalette(text.str(), error);
  ASSERT_TRUE(rows) << error;
  for (const auto& row : *rows) {
    const std::string name = EditorScene::PictureOf(row);
    EXPECT_NE(EditorMode::Resolve(name), "placeholder") << row.button << ": " << name;
  }
  EBoard cell;
  for (const std::string& name : {cell.D_Panel1, cell.D_Panel2, cell.ConveyerBelt1, cell.ConveyerBelt2, cell.ConveyerBelt3})
    EXPECT_TRUE(book.Has(name)) << name << " (belts in the book: " << belts << ")";
  EditorMode::SpriteExists = nullptr;
}

}  // namespace

namespace {

// The editor drawn offscreen: the grid, a painted picture and the counts in yellow.
TEST_F(EditorPlayTest, DrawsTheGridThePaintAndTheColouredCounts) {
  constexpr int kW = 1600, kH = 900;
  auto renderer = host::sdl::Renderer::CreateOffscreen(kW, kH);
  EditorMode::SpriteExists = [&renderer](std::string_view n) { return renderer->spriteBook().Has(n); };
  driver_->SetScreenSize(kW, kH);
  EditorMode::Register(12, 1);
  driver_->LoadScene(EditorMode::kScene);
  driver_->Step(3);
  EditorManager* editor = EditorManager::Instance.get();
  ASSERT_NE(editor, nullptr);
  host::sdl::WidgetDrawer widgets(*renderer);
  const auto centre = [&](int cell) {
    const host::Camera* ui = host::Camera::all().front();
    const host::Vector3 p = ui->WorldToScreenPoint(editor->GetEBoard(cell)->transform().TransformPoint({40, -40, 0}));
    return std::pair<int, int>{static_cast<int>(p.x), static_cast<int>(p.y)};
  };
  const auto pixel = [&](std::pair<int, int> at) { return renderer->PixelAt(at.first, at.second); };
  driver_->Step();
  renderer->DrawScene();
  const host::Color background = renderer->PixelAt(kW / 2, 30);
  const host::Color before = pixel(centre(40));
  EXPECT_NE(pixel(centre(0)), background) << "the grid's first cell is drawn";
  EXPECT_NE(pixel(centre(80)), background) << "the grid's last cell is drawn";

  editor->SetSelectComp(CompManager::GetPanelComp(PanelType::Bread_Block, 2, 0));
  driver_->Click(editor->GetEBoard(40)->gameObject());
  driver_->Step();
  renderer->DrawScene();
  EXPECT_NE(pixel(centre(40)), before) << "the painted bread shows";
  int yellow = 0;
  for (int y = kH / 2; y < kH; y += 2)
    for (int x = kW * 3 / 4; x < kW; x += 2) {
      const host::Color c = renderer->PixelAt(x, y);
      if (c.r > 0.8f && c.g > 0.7f && c.b < 0.4f) ++yellow;
    }
  EXPECT_GT(yellow, 20) << "the counts are drawn in yellow";
  renderer->SaveJpeg(::testing::TempDir() + "brillora-editor.jpg");
  EditorMode::SpriteExists = nullptr;
}

}  // namespace

// Stage 1's first tutorial page drawn offscreen through the window build: the dim darkens the board
// outside the holes and leaves the cells inside them as bright as without the overlay.
#include "tests/app/GameFixture.h"

#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/view/Camera.h"
#include "ui/tutorial/TutorialManager.h"

namespace {

using brillora_test::GameFixture;
using host::sdl::Renderer;

float Light(host::Color c) { return c.r + c.g + c.b; }

host::Color CellAt(Renderer& r, int x, int y) {
  const host::Vector3 p = host::Camera::main()->WorldToScreenPoint(MatchManager::Instance()->GetBoard(x, y)->GetBoardPos());
  // Beside the piece's centre: the cell's floor, which nothing animates.
  return r.PixelAt(static_cast<int>(p.x) - 20, static_cast<int>(p.y) - 20);
}

class TutorialRenderTest : public GameFixture {};

TEST_F(TutorialRenderTest, DimmedOutsideTheHolesAndBrightInside) {
  SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  host::sdl::WidgetDrawer widgets(*renderer);
  GameScene::Register(1);
  driver_->LoadScene(GameScene::kPlay);
  ASSERT_TRUE(Until([] { return TutorialManager::Instance() && TutorialManager::Instance()->isDirty; }, 3600));
  renderer->DrawScene();
  const host::Color holeDim = CellAt(*renderer, 3, 4), outsideDim = CellAt(*renderer, 0, 0);
  TutorialManager::Instance()->OnClick_Skip();
  driver_->Step();
  renderer->DrawScene();
  const host::Color hole = CellAt(*renderer, 3, 4), outside = CellAt(*renderer, 0, 0);
  EXPECT_NEAR(Light(holeDim), Light(hole), 0.06f);
  EXPECT_LT(Light(outsideDim), Light(outside) * 0.6f);
}

}  // namespace

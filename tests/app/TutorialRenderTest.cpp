// Stage 1's first tutorial page drawn offscreen through the window build: the dim darkens the board
// outside the holes and leaves the cells inside them as bright as without the overlay; what the page
// lifts in front (the swap's two pieces, or a display element) is drawn over the dim itself.
#include "tests/app/GameFixture.h"

#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/view/Camera.h"
#include "host/view/InFront.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UISprite.h"
#include "ui/UI_ThreeMatch.h"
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

host::Color PixelOver(Renderer& r, const host::Camera& camera, host::Vector3 world) {
  const host::Vector3 p = camera.WorldToScreenPoint(world);
  return r.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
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

TEST_F(TutorialRenderTest, WhatThePageLiftsIsDrawnOverTheDim) {
  SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  host::sdl::WidgetDrawer widgets(*renderer);
  GameScene::Register(1);
  driver_->LoadScene(GameScene::kPlay);
  ASSERT_TRUE(Until([] { return TutorialManager::Instance() && TutorialManager::Instance()->isDirty; }, 3600));
  TutorialManager* tm = TutorialManager::Instance();
  // With every hole closed only the lifting keeps anything bright: the shown piece and a booster button.
  for (host::GameObject* m : tm->List_Mask) m->GetComponent<host::UICutout>()->SetEnabled(false);
  tm->Finger->gameObject()->SetActive(false);  // it points at the piece, over everything
  host::GameObject* booster = UI_ThreeMatch::Instance()->m_cashItemButtons[0].get();
  ASSERT_NE(booster, nullptr);
  booster->AddComponent<host::InFront>();
  const host::Vector3 piece = MatchManager::Instance()->GetBoard(4, 4)->GetBoardPos();
  const host::Vector3 button = booster->transform().position() + host::Vector3{0, 0.06f, 0};
  renderer->DrawScene();
  const host::Color pieceDim = PixelOver(*renderer, *host::Camera::main(), piece);
  const host::Color buttonDim = PixelOver(*renderer, *host::Camera::ui(), button);
  const host::Color floorDim = CellAt(*renderer, 3, 4);
  tm->OnClick_Skip();
  driver_->Step();
  renderer->DrawScene();
  EXPECT_GT(Light(pieceDim), Light(PixelOver(*renderer, *host::Camera::main(), piece)) * 0.85f);
  EXPECT_NEAR(Light(buttonDim), Light(PixelOver(*renderer, *host::Camera::ui(), button)), 0.06f);
  EXPECT_LT(Light(floorDim), Light(CellAt(*renderer, 3, 4)) * 0.6f) << "the closed hole's cell is dimmed";
}

}  // namespace

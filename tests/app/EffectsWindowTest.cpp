// The play scene's effects drawn offscreen: the outline round a hole, a swap's shine and a burst's
// pieces all back in the pool at rest, a blink brightening its piece, twin beams and a beam over a
// hole drawn whole, a beam that runs past the field passing under the heads-up display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "tests/app/GameFixture.h"

#include "app/play/PlayScene.h"
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "effects/fx/EffectManager.h"
#include "effects/fx/ItemEffect.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/TwinLineEffect.h"
#include "frame/DataManager.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"
#include "host/widgets/UILabel.h"
#include "ui/UI_ThreeMatch.h"

namespace {

float Brightness(host::Color c) { return c.r + c.g + c.b; }
float Distance(host::Color a, host::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class EffectsWindowTest : public brillora_test::GameFixture {
 protected:
  void TearDown() override {
    renderer_.reset();
    GameFixture::TearDown();
  }
  // Stage 1; with `hole` its middle cell made a hole, the stage started again on that record.
  void Open(bool hole) {
    Launch(1);
    ASSERT_TRUE(WaitForMove());
    if (hole) {
      std::optional<Stage> record = DataManager::LoadStage(1, 0);
      ASSERT_TRUE(record);
      for (PanelData& p : record->panels[kHole].listinfo)
        if (p.paneltype == PanelType::Default_Full) p.paneltype = PanelType::Default_Empty;
      MatchManager::Instance()->StartGame(*record);
      driver_->Step(5);
      ASSERT_TRUE(WaitForMove());
      ASSERT_TRUE(Cell(kHole)->IsEmptyPanel());
    }
    renderer_ = host::sdl::Renderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer_, nullptr);
  }
  static Board* Cell(int i) { return MatchManager::Instance()->m_ListBoard[i]; }
  host::Color At(host::Vector3 world) const {
    const host::Vector3 p = host::Camera::main()->WorldToScreenPoint(world);
    return renderer_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  static constexpr int kHole = 40;
  std::unique_ptr<host::sdl::Renderer> renderer_;
};

TEST_F(EffectsWindowTest, TheOutlineRunsRoundTheFloorAndRoundAHole) {
  Open(true);
  renderer_->DrawScene();
  const host::Vector3 hole = Cell(kHole)->GetBoardPos();
  const float inHole = Brightness(At(hole));
  // Half a cell from the hole's centre its outline runs, on all four sides.
  for (host::Vector3 side : {host::Vector3{-0.36f, 0, 0}, {0.36f, 0, 0}, {0, 0.36f, 0}, {0, -0.36f, 0}})
    EXPECT_GT(Brightness(At(hole + side)), inHole + 1.f) << side.x << "," << side.y;
  // Round the field: half a cell left of the first column.
  const host::Vector3 left = Cell(36)->GetBoardPos() + host::Vector3{-0.36f, 0, 0};
  EXPECT_GT(Brightness(At(left)), Brightness(At(left + host::Vector3{-0.4f, 0, 0})) + 1.f);
}

TEST_F(EffectsWindowTest, ASwapShinesABurstPlaysItsPiecesAndAllAreBackAtRest) {
  Open(false);
  MatchManager& match = *MatchManager::Instance();
  const std::vector<Board*> hint = match.GetHintBoard();
  match.bds.clear();
  ASSERT_GE(hint.size(), 2u);
  Board* from = hint.back();
  const host::Vector3 d = match.direcpos;
  Board* to = hint.size() == 2 && d.z != 0 ? hint[0]
              : d.y > 0                    ? from->Top()
              : d.y < 0                    ? from->Bottom()
              : d.x < 0                    ? from->Left()
                                           : from->Right();
  if (hint.size() == 2 && d.z != 0) from = hint[1];
  ASSERT_TRUE(from && to && from->m_item && to->m_item);
  Item::Swap_A = from->m_item;
  Item::Swap_B = to->m_item;
  match.Switching(from->m_item, to->m_item);
  int shining = 0;
  for (ItemEffect* e : host::FindObjectsOfType<ItemEffect>()) shining += e->Shine && e->Shine->isPlaying();
  EXPECT_EQ(shining, 2) << "one shine on each piece of the swap";
  int pieces = 0;
  for (int f = 0; f < 120 && pieces == 0; ++f) {
    driver_->Step();
    pieces = EffectManager::Instance()->ActiveCopies()["PF_DefaultPiece"];
  }
  EXPECT_GE(pieces, 3) << "a plain burst plays its pieces";
  renderer_->DrawScene();
  ASSERT_TRUE(WaitForMove());
  driver_->Advance(3.f);
  const std::map<std::string, int> left = EffectManager::Instance()->ActiveCopies();
  EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

TEST_F(EffectsWindowTest, ABlinkBrightensItsPiece) {
  Open(false);
  Board* cell = Cell(40);
  ASSERT_NE(cell->m_item, nullptr);
  // Below the piece's centre, away from its white shine.
  const host::Vector3 at = cell->GetBoardPos() + host::Vector3{0.05f, -0.12f, 0};
  renderer_->DrawScene();
  const float before = Brightness(At(at));
  EffectManager::Instance()->SignEffect(cell->m_item->GetComponentInChildren<host::SpriteRenderer>(), 1.f);
  driver_->Step(6);  // half way from black to white
  renderer_->DrawScene();
  EXPECT_GT(Brightness(At(at)), before + 0.3f);
}

TEST_F(EffectsWindowTest, TwinBeamsAndABeamOverAHoleAreDrawnWhole) {
  Open(true);
  const host::Vector3 hole = Cell(kHole)->GetBoardPos();
  renderer_->DrawScene();
  const float inHole = Brightness(At(hole));
  const float offDiagonal = Brightness(At(hole + host::Vector3{1.44f, 0.72f, 0}));
  TwinLineEffect* twin = EffectManager::Instance()->GetTwinLineEffect();
  ASSERT_NE(twin, nullptr);
  twin->LineCEffect(hole, ColorType::BLUE, true);
  driver_->Step(12);
  renderer_->DrawScene();
  // Over the hole, and along both diagonals; not beside them.
  EXPECT_GT(Brightness(At(hole)), inHole + 0.8f) << "the beams cross the hole's middle";
  for (host::Vector3 along : {host::Vector3{0.54f, 0.54f, 0}, {-0.54f, 0.54f, 0}})
    EXPECT_GT(Brightness(At(hole + along)), 1.8f) << along.x;
  EXPECT_NEAR(Brightness(At(hole + host::Vector3{1.44f, 0.72f, 0})), offDiagonal, 0.3f);
  driver_->Advance(1.1f);

  // A line clearer's beam passing over the hole.
  LineEffect* line = EffectManager::Instance()->GetLineEffect();
  ASSERT_NE(line, nullptr);
  line->LineXEffect(Cell(kHole - 1)->GetBoardPos(), ColorType::RED, {1, 1, 1});
  driver_->Step(2);
  renderer_->DrawScene();
  EXPECT_GT(Brightness(At(hole)), inHole + 0.5f) << "the beam is not cut by the hole's mask";
}

TEST_F(EffectsWindowTest, ABeamRunningPastTheFieldPassesUnderTheHeadsUpDisplay) {
  Open(false);
  host::sdl::WidgetDrawer widgets(*renderer_);
  // The display's bar above the board, from its stage label down to its goals, at the beam's column
  // (above the bar the beam shows again, at the screen's edge).
  const Board* top = Cell(4);
  const host::UILabel& stage = *UI_ThreeMatch::Instance()->m_stage;
  float labelTop = -1e9f, labelBottom = 1e9f;
  for (const host::Vector3& c : stage.worldCorners()) {
    const float y = host::Camera::ui()->WorldToScreenPoint(c).y;
    labelTop = std::max(labelTop, y);
    labelBottom = std::min(labelBottom, y);
  }
  const int x = static_cast<int>(host::Camera::main()->WorldToScreenPoint(top->GetBoardPos()).x);
  const int barFrom = static_cast<int>(labelBottom) - 40, barTo = static_cast<int>((labelTop + labelBottom) / 2);
  // Between the board's top edge and the bar.
  const host::Vector3 gap = top->GetBoardPos() + host::Vector3{0, 0.8f, 0};
  ASSERT_LT(host::Camera::main()->WorldToScreenPoint(gap).y, static_cast<float>(barFrom));
  renderer_->DrawScene();
  std::vector<host::Color> bar;
  for (int y = barFrom; y <= barTo; ++y) bar.push_back(renderer_->PixelAt(x, y));
  const float gapBefore = Brightness(At(gap));

  LineEffect* line = EffectManager::Instance()->GetLineEffect();
  ASSERT_NE(line, nullptr);
  line->LineYEffect(top->GetBoardPos(), ColorType::RED, {1, 1, 1});
  float gapBrightest = 0;
  for (int f = 0; f < 40; ++f) {
    driver_->Step();
    renderer_->DrawScene();
    gapBrightest = std::max(gapBrightest, Brightness(At(gap)));
    for (int y = barFrom; y <= barTo; ++y)
      ASSERT_LT(Distance(renderer_->PixelAt(x, y), bar[static_cast<std::size_t>(y - barFrom)]), 0.1f)
          << "frame " << f << ", " << y - barFrom << " px up the bar";
  }
  EXPECT_GT(gapBrightest, gapBefore + 0.3f) << "the beam is drawn above the board, below the bar";
}

}  // namespace

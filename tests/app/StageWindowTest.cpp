// The window's stage: stage 1 laid out from its record, drawn offscreen and played with SDL's mouse
// events; every sprite a template or a screen asks for is in the sprite book.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/host/sdl/SdlMouse.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/play/PlayScene.h"
#include "app/play/StagePlay.h"
#include "board/cells/Board.h"
#include "board/cells/GravityDisplayer.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/layers/Panel.h"
#include "board/outline/Border.h"
#include "board/pieces/Item.h"
#include "effects/fx/ButterflyCombineEffect.h"
#include "effects/fx/LineBombEffect.h"
#include "effects/fx/ParticleManager.h"
#include "effects/fx/TwinLineEffect.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/core/Templates.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteArt.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/Window.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"

namespace {

float Distance(host::Color a, host::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

int NearestPieceColour(host::Color seen) {
  int nearest = 1;
  for (int k = 2; k <= 6; ++k)
    if (Distance(seen, host::sdl::PieceColor(k)) < Distance(seen, host::sdl::PieceColor(nearest))) nearest = k;
  return nearest;
}

class StageWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  void SetUp() override {
    driver_ = std::make_unique<host::testing::Driver>();
    driver_->SeedRandom(7);
    driver_->SetScreenSize(540, 960);
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
  }
  void TearDown() override {
    window_.reset();
    driver_.reset();
  }

  // Opens the stage scene and plays its frames until the board waits for a move.
  void OpenStage(int stage) {
    StagePlay::Register(stage);
    host::SceneManager::LoadScene(PlayScene::kName);
    // The scene loads, the stage starts and its goals window closes.
    for (int f = 0; f < 5; ++f) driver_->Step();
    ASSERT_TRUE(WaitForMove()) << "stage " << stage << " never waited for a move";
  }
  bool WaitForMove(int frames = 1800) {
    for (int f = 0; f < frames; ++f) {
      MatchManager* m = MatchManager::Instance();
      if (m && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait && !m->isSwitching)
        return true;
      driver_->Step();
    }
    return false;
  }
  // The window point over a world position, as the mouse reports it.
  static SDL_Point WindowPoint(host::Vector3 world) {
    const host::Vector3 p = host::Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(p.x), 960 - 1 - static_cast<int>(p.y)};
  }
  void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    window_->PumpEvents();
    driver_->Step();
  }

  // A swap that makes a match, from the hint search: the moving piece's cell and its neighbour.
  static bool HintPair(MatchManager& match, Board*& from, Board*& to) {
    const std::vector<Board*> hint = match.GetHintBoard();
    match.bds.clear();
    if (hint.size() < 2) return false;
    from = hint.back();
    const host::Vector3 d = match.direcpos;
    if (hint.size() == 2 && d.z != 0) {
      from = hint[0];
      to = hint[1];
    } else {
      to = d.y > 0 ? from->Top() : d.y < 0 ? from->Bottom() : d.x < 0 ? from->Left() : from->Right();
    }
    return to && from->m_item && to->m_item;
  }

  std::unique_ptr<host::testing::Driver> driver_;
  std::unique_ptr<host::sdl::Window> window_;
};

// Stage 1, the belts of stage 10 (whose ends lie beside playable cells) and the holes and warps of
// stage 11: no mask cuts a piece out of a playable cell.
TEST_F(StageWindowTest, EachPieceShowsItsDisplayColourAtItsCentre) {
  for (int stage : {1, 10, 11}) {
    OpenStage(stage);
    std::unique_ptr<host::sdl::Renderer> renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    // The text over the board leaves the pieces in sight.
    renderer->AddDrawer(StagePlay::Draw);
    renderer->DrawScene();
    int checked = 0;
    for (Board* cell : MatchManager::Instance()->m_ListBoard) {
      Item* item = cell ? cell->m_item : nullptr;
      if (!item || item->m_ItemType != ItemType::Normal || item->m_Color == ColorType::None) continue;
      const host::Vector3 p = host::Camera::main()->WorldToScreenPoint(cell->GetBoardPos());
      const host::Color seen = renderer->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
      EXPECT_EQ(NearestPieceColour(seen), static_cast<int>(item->m_Color))
          << "stage " << stage << " cell " << cell->X << "," << cell->Y;
      ++checked;
    }
    EXPECT_GE(checked, 40) << "stage " << stage << " lays out most of its cells with plain pieces";
  }
}

TEST_F(StageWindowTest, MousePressDragAndReleaseSwapTwoPieces) {
  window_ = host::sdl::Window::Open({540, 960, true});
  ASSERT_NE(window_, nullptr);
  OpenStage(1);
  MatchManager& match = *MatchManager::Instance();
  Board* from = nullptr;
  Board* to = nullptr;
  ASSERT_TRUE(HintPair(match, from, to));
  Item* a = from->m_item;
  Item* b = to->m_item;
  const int movesBefore = StagePlay::Instance()->moves;

  bool swapped = false;
  int stood = 0;
  MatchManager::SwitchingApply.Add([&] {
    ++stood;
    swapped = from->m_item == b && to->m_item == a && a->m_Board == to && b->m_Board == from;
  });
  Push(sdltest::Button(SDL_MOUSEBUTTONDOWN, WindowPoint(from->GetBoardPos())));
  Push(sdltest::Motion(WindowPoint(to->GetBoardPos())));
  Push(sdltest::Button(SDL_MOUSEBUTTONUP, WindowPoint(to->GetBoardPos())));
  for (int f = 0; f < 120 && stood == 0; ++f) driver_->Step();
  EXPECT_EQ(stood, 1) << "the swap stands as one move";
  EXPECT_TRUE(swapped) << "the two pieces changed cells";
  EXPECT_EQ(StagePlay::Instance()->moves, movesBefore - 1);
}

TEST_F(StageWindowTest, AClearGoesOnToTheNextStageAndAFailStartsTheSameAgain) {
  // The test stages are numbered from 1 without a gap.
  int last = 1;
  while (StagePlay::Loads(last + 1)) ++last;
  const struct {
    int stage;
    FlowWindow window;
    int next;
  } cases[] = {
      {1, FlowWindow::game_result_window, 2},
      {2, FlowWindow::game_continue_window, 2},
      {3, FlowWindow::game_over_window, 3},
      {last, FlowWindow::game_result_window, 1},  // past the last stage: the first again
  };
  for (const auto& c : cases) {
    OpenStage(c.stage);
    MatchHooks::Call(MatchHooks::OpenWindow, c.window);
    EXPECT_FALSE(StagePlay::Instance()->ended.empty());
    for (int f = 0; f < StagePlay::kEndFrames + 1; ++f) driver_->Step();
    ASSERT_TRUE(WaitForMove()) << "after stage " << c.stage;
    EXPECT_EQ(StagePlay::Instance()->stage, c.next) << "after stage " << c.stage;
    EXPECT_EQ(MatchManager::Instance()->m_StageIndex, c.next);
    EXPECT_TRUE(StagePlay::Instance()->ended.empty());
  }
}

// Played to its end by the hint's moves, stage 1 clears and the scene opens on stage 2.
TEST_F(StageWindowTest, APlayedStageClearsAndTheNextOpens) {
  OpenStage(1);
  for (int f = 0; f < 60 * 600 && StagePlay::Instance()->ended.empty(); ++f) {
    MatchManager& m = *MatchManager::Instance();
    Board* from = nullptr;
    Board* to = nullptr;
    if (m.m_MatchState == MatchState::Playing && m.m_StepType == StepType::Wait && !m.isSwitching &&
        HintPair(m, from, to))
      m.Switching(from->m_item, to->m_item);
    driver_->Step();
  }
  ASSERT_EQ(StagePlay::Instance()->ended, "clear");
  EXPECT_GT(StagePlay::Instance()->score, 0);
  for (int f = 0; f < StagePlay::kEndFrames + 1; ++f) driver_->Step();
  ASSERT_TRUE(WaitForMove());
  EXPECT_EQ(StagePlay::Instance()->stage, 2);
  EXPECT_EQ(StagePlay::Instance()->score, 0);
}

// Stage 2 (bread, cages and wafers) played move by move and drawn every frame: the frames the
// renderer starts from what it kept are the frames it draws from nothing, while pieces fall, layer
// objects are hit and go, and the board waits.
TEST_F(StageWindowTest, FramesDrawnFromWhatWasKeptAreTheFramesDrawnAfresh) {
  OpenStage(2);
  std::unique_ptr<host::sdl::Renderer> renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  renderer->AddDrawer(StagePlay::Draw);
  auto layerObjects = [] {
    int n = 0;
    for (Board* cell : MatchManager::Instance()->m_ListBoard)
      if (cell)
        for (Panel* p : cell->m_listPanel)
          n += p && p->m_PanelType != PanelType::Default_Full && p->m_PanelType != PanelType::Default_Empty;
    return n;
  };
  const int layersBefore = layerObjects();
  int moves = 0, compared = 0, differing = 0;
  for (int f = 0; f < 60 * 40 && moves < 8 && StagePlay::Instance()->ended.empty(); ++f) {
    MatchManager& m = *MatchManager::Instance();
    Board* from = nullptr;
    Board* to = nullptr;
    if (m.m_MatchState == MatchState::Playing && m.m_StepType == StepType::Wait && !m.isSwitching &&
        HintPair(m, from, to)) {
      m.Switching(from->m_item, to->m_item);
      ++moves;
    }
    driver_->Step();
    renderer->DrawScene();
    if (f % 13 == 12) {
      const std::vector<std::uint8_t> kept = renderer->ReadRgb();
      renderer->OutputResized();  // drops what was kept: the next frame is drawn from nothing
      renderer->DrawScene();
      differing += kept != renderer->ReadRgb();
      ++compared;
    }
  }
  EXPECT_GE(moves, 4);
  EXPECT_GE(compared, 40);
  EXPECT_EQ(differing, 0) << "of " << compared << " frames compared";
  EXPECT_LT(layerObjects(), layersBefore) << "the moves cleared layer objects";
}

// Every name in the goal table and the screens, and every name a registered template carries.
TEST_F(StageWindowTest, EverySpriteTheGameAsksForIsInTheBook) {
  std::set<std::string> names = {"item_donut", "item_spiral", "panel_bread_01", "panel_lolly_cage_01",
                                 "panel_ice_cage_01", "panel_cracker_rnd", "panel_bottle_01", "panel_s_tree_03",
                                 "panel_Bulb_01", "Mission_L", "Mission_LL", "Mission_C", "Mission_LC", "Mission_CC",
                                 "Mission_B", "Mission_LB", "Mission_BC", "Mission_BB", "item_rainbow", "Mission_LR",
                                 "Mission_CR", "Mission_BR", "Mission_RR", "Mission_TimeBomb", "panel_wafer_01",
                                 "Mission_Bear", "panel_icecream_01", "panel_jam", "panel_Stele", "ui_rewarditem",
                                 "character", "character_01", "gold_02", "gold_04", "icon_position", "icon_position2",
                                 // The frames the screens' widgets are made of, and the masks' default.
                                 "ui_window", "ui_ribbon", "ui_button_green", "ui_button_orange", "ui_button_grey",
                                 "ui_star", "ui_star_empty", "ui_bar_bg", "ui_bar_fill", "ui_white", "mask_square"};
  for (int i = 1; i <= 6; ++i) names.insert("item_0" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) names.insert("Food_0" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) names.insert("panel_Stele_0" + std::to_string(i));

  const PlayScene scene = PlayScene::Build();
  ASSERT_NE(scene.match, nullptr);
  ASSERT_NE(scene.match->m_border, nullptr);
  names.insert(scene.match->m_border->GetComponent<host::MeshFilter>()->sprite());
  const std::vector<std::string> paths = host::Templates::Paths();
  EXPECT_GE(paths.size(), 60u) << "cells, masks, every layer kind and every piece kind";
  for (const std::string& path : paths) {
    host::GameObject* copy = host::Instantiate(host::Templates::Get(path));
    ASSERT_NE(copy, nullptr) << path;
    for (auto* sr : copy->GetComponentsInChildren<host::SpriteRenderer>(true))
      if (!sr->sprite().empty()) names.insert(sr->sprite());
    for (auto* mask : copy->GetComponentsInChildren<host::SpriteMask>(true))
      if (!mask->sprite().empty()) names.insert(mask->sprite());
    for (Item* item : copy->GetComponentsInChildren<Item>(true))
      names.insert(item->List_KindSprite.begin(), item->List_KindSprite.end());
    for (Panel* panel : copy->GetComponentsInChildren<Panel>(true))
      names.insert(panel->List_Sprite.begin(), panel->List_Sprite.end());
    // Effects that put a named picture on their own renderers.
    for (auto* fx : copy->GetComponentsInChildren<ButterflyCombineEffect>(true))
      names.insert(fx->m_listSpriteRender.begin(), fx->m_listSpriteRender.end());
    for (auto* fx : copy->GetComponentsInChildren<LineBombEffect>(true))
      names.insert(fx->lineBomb.begin(), fx->lineBomb.end());
    for (auto* fx : copy->GetComponentsInChildren<TwinLineEffect>(true))
      names.insert(fx->m_ListLineSpr.begin(), fx->m_ListLineSpr.end());
    for (auto* arrow : copy->GetComponentsInChildren<GravityDisplayer>(true))
      names.insert(arrow->m_dropDirections.begin(), arrow->m_dropDirections.end());
    for (auto* mesh : copy->GetComponentsInChildren<host::MeshFilter>(true))
      if (!mesh->sprite().empty()) names.insert(mesh->sprite());
    // Particles: their sprite, or every frame of their sheet (a template's effect sets the sheet
    // when it plays, from its frame counts).
    const auto* pm = copy->GetComponent<ParticleManager>();
    for (auto* ps : copy->GetComponentsInChildren<host::ParticleSystem>(true)) {
      const int frames = pm && pm->m_ImageTotalCnt > 0 ? pm->m_ImageTotalCnt : 0;
      if (frames == 0) names.insert(ps->sprite());
      for (int k = 0; k < frames; ++k) names.insert(ps->sprite() + "_" + std::to_string(k));
    }
  }

  host::sdl::SpriteBook book;
  book.Build();
  std::vector<std::string> unresolved;
  for (const std::string& name : names)
    if (!book.Has(name)) unresolved.push_back(name);
  EXPECT_TRUE(unresolved.empty()) << unresolved.size() << " unresolved: " << ::testing::PrintToString(unresolved);
  EXPECT_GE(names.size(), 200u);
}

}  // namespace

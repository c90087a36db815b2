// The game's stages on the real screens: a stage reached as the command line's --stage reaches it
// (start-up, then straight into it) or through the map, drawn offscreen and played with SDL's mouse
// events; the result and fail windows lead on as their buttons say; every sprite a template or a
// screen asks for is in the sprite book.
#include <SDL.h>

#include "tests/app/GameFixture.h"
#include "tests/host/sdl/SdlMouse.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/play/PlayScene.h"
#include "board/cells/GravityDisplayer.h"
#include "board/flow/MissionManager.h"
#include "board/layers/Panel.h"
#include "board/outline/Border.h"
#include "effects/fx/ButterflyCombineEffect.h"
#include "effects/fx/LineBombEffect.h"
#include "effects/fx/ParticleManager.h"
#include "effects/fx/TwinLineEffect.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/core/Templates.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteArt.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/sdl/Window.h"
#include "host/view/Camera.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"
#include "host/widgets/UISprite.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/tutorial/TutorialManager.h"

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

class StageWindowTest : public brillora_test::GameFixture {
 protected:
  void TearDown() override {
    window_.reset();
    GameFixture::TearDown();
  }

  // Start-up, then the stage straight away, played until the board waits for a move.
  void OpenStage(int stage) {
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
    Launch(stage);
    ASSERT_TRUE(WaitForMove()) << "stage " << stage << " never waited for a move";
    ASSERT_EQ(MatchManager::Instance()->m_StageIndex, stage);
    // These look at the bare board: the first stage's tutorial is skipped.
    if (TutorialManager* tm = TutorialManager::Instance(); tm && tm->isTutorial) tm->OnClick_Skip();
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

  std::unique_ptr<host::sdl::Window> window_;
};

// Stage 1, the belts of stage 10 (whose ends lie beside playable cells) and the holes and warps of
// stage 11: no mask cuts a piece out of a playable cell, and the display over the board leaves the
// pieces in sight.
TEST_F(StageWindowTest, EachPieceShowsItsDisplayColourAtItsCentre) {
  for (int stage : {1, 10, 11}) {
    OpenStage(stage);
    std::unique_ptr<host::sdl::Renderer> renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    host::sdl::WidgetDrawer widgets(*renderer);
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
  const int movesBefore = UI_ThreeMatch::Instance()->m_moves;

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
  EXPECT_EQ(UI_ThreeMatch::Instance()->m_moves, movesBefore - 1) << "the display counts the move";
}

// A drag on the map's list, started on a button or between two, scrolls it; the re-used rows show
// the stages further down, and a drag back brings stage 1 again.
TEST_F(StageWindowTest, TheMapsListScrollsUnderTheMouse) {
  window_ = host::sdl::Window::Open({540, 960, true});
  ASSERT_NE(window_, nullptr);
  SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
  Launch();
  driver_->Advance(2);
  StageItemManager& map = *StageItemManager::Instance();
  const float rest = map.m_SpringPnael->transform().localPosition().y;
  ASSERT_EQ(map.FindStageToStageIndex(40), nullptr);
  // Between the second and third buttons of a row, then on a button.
  for (int x : {270, 80}) {
    SCOPED_TRACE(x);
    const float before = map.m_SpringPnael->transform().localPosition().y;
    Push(sdltest::Button(SDL_MOUSEBUTTONDOWN, {x, 700}));
    for (int y = 680; y >= 240; y -= 40) Push(sdltest::Motion({x, y}));
    Push(sdltest::Button(SDL_MOUSEBUTTONUP, {x, 240}));
    driver_->Advance(2);
    EXPECT_GT(map.m_SpringPnael->transform().localPosition().y, before + 300) << "the list moved up";
  }
  int deepest = 0;
  for (int stage = 1; stage <= 300; ++stage)
    if (StageItem* b = map.FindStageToStageIndex(stage); b && b->gameObject()->activeInHierarchy()) deepest = stage;
  EXPECT_GE(deepest, 40) << "rows further down are filled";
  EXPECT_FALSE(map.FindStageToStageIndex(1) && map.FindStageToStageIndex(1)->gameObject()->activeInHierarchy())
      << "the top row was re-used";
  EXPECT_EQ(State(), GAMESTATE::WorldMap) << "a drag starts no stage";
  for (int round = 0; round < 4; ++round) {
    Push(sdltest::Button(SDL_MOUSEBUTTONDOWN, {270, 240}));
    for (int y = 280; y <= 900; y += 40) Push(sdltest::Motion({270, y}));
    Push(sdltest::Button(SDL_MOUSEBUTTONUP, {270, 900}));
    driver_->Advance(2);
  }
  EXPECT_NEAR(map.m_SpringPnael->transform().localPosition().y, rest, 1) << "back at the top, held by its bounds";
  EXPECT_NE(map.FindStageToStageIndex(1), nullptr);
}

// Through the map: a clear's Next goes on to the next stage, its Exit and a fail's Exit lead to the
// map, a fail's Replay plays the same stage again.
TEST_F(StageWindowTest, TheEndOfAStageLeadsWhereItsWindowsButtonSays) {
  const struct {
    int stage;
    bool clear;
    const char* button;
    GAMESTATE state;
    int next;
    int newest = 0;  // the newest open stage, when not the one played
  } cases[] = {
      {1, true, "Next", GAMESTATE::ThreeMatch, 2},
      {1, true, "Next", GAMESTATE::WorldMap, 0, 4},  // an older stage: next stays on the map
      {1, true, "Exit", GAMESTATE::WorldMap, 0},
      {2, false, "Exit", GAMESTATE::WorldMap, 0},
      {2, false, "Replay", GAMESTATE::ThreeMatch, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("stage ") + std::to_string(c.stage) + " " + c.button);
    TearDown();
    SetUp();
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
    SecurityPlayerPrefs::SetInt("CurrentStage", (c.newest ? c.newest : c.stage) - 1);
    Launch();
    ASSERT_EQ(State(), GAMESTATE::WorldMap);
    Click(StageItemManager::Instance()->FindStageToStageIndex(c.stage)->gameObject());
    ASSERT_TRUE(WaitForMove());
    ASSERT_EQ(MatchManager::Instance()->m_StageIndex, c.stage);
    WindowIds window = WindowIds::game_result_window;
    if (c.clear) {
      ASSERT_TRUE(PlayToClear());
    } else {
      MissionManager::Instance()->m_FailType = FailType::ShufflingOver;
      MatchManager::Instance()->SetMatchState(MatchState::GameFail);
      window = WindowIds::game_over_window;
      ASSERT_TRUE(Until([&] { return WindowOpen(window); }, 300));
    }
    Click(ShownButton(window, c.button));
    ASSERT_TRUE(Until([&] { return State() == c.state && (c.next == 0 || Waiting()); }, 1800));
    if (c.next) {
      EXPECT_EQ(MatchManager::Instance()->m_StageIndex, c.next);
      EXPECT_GT(MatchManager::Instance()->m_CSD.limit_Move, 0);
    } else {
      driver_->Advance(3);
      EXPECT_EQ(State(), GAMESTATE::WorldMap) << "no stage started after the map";
    }
  }
}

// Stage 2 (bread, cages and wafers) played move by move and drawn every frame: the frames the
// renderer starts from what it kept are the frames it draws from nothing, while pieces fall, layer
// objects are hit and go, and the board waits.
TEST_F(StageWindowTest, FramesDrawnFromWhatWasKeptAreTheFramesDrawnAfresh) {
  OpenStage(2);
  std::unique_ptr<host::sdl::Renderer> renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  host::sdl::WidgetDrawer widgets(*renderer);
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
  for (int f = 0; f < 60 * 40 && moves < 8 && !WindowOpen(WindowIds::game_result_window); ++f) {
    MatchManager& m = *MatchManager::Instance();
    Board* from = nullptr;
    Board* to = nullptr;
    if (Waiting() && HintPair(m, from, to)) {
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

// Every name in the goal table, every name a registered template carries and every sprite of the
// title, the map and the in-game screens.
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

  Launch();
  auto spritesOf = [&names](host::GameObject* root) {
    for (auto* sr : root->GetComponentsInChildren<host::SpriteRenderer>(true))
      if (!sr->sprite().empty()) names.insert(sr->sprite());
    for (auto* mask : root->GetComponentsInChildren<host::SpriteMask>(true))
      if (!mask->sprite().empty()) names.insert(mask->sprite());
    for (auto* s : root->GetComponentsInChildren<host::UISprite>(true))
      if (!s->spriteName().empty()) names.insert(s->spriteName());
  };
  spritesOf(GameScene::uiRoot());
  ASSERT_NE(MatchManager::Instance(), nullptr);
  ASSERT_NE(MatchManager::Instance()->m_border, nullptr);
  names.insert(MatchManager::Instance()->m_border->GetComponent<host::MeshFilter>()->sprite());
  const std::vector<std::string> paths = host::Templates::Paths();
  EXPECT_GE(paths.size(), 60u) << "cells, masks, every layer kind, every piece kind and the windows";
  for (const std::string& path : paths) {
    host::GameObject* copy = host::Instantiate(host::Templates::Get(path));
    ASSERT_NE(copy, nullptr) << path;
    spritesOf(copy);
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

#pragma once
// The game as a player meets it, headless: the splash, start-up on the title, the world map and
// the stages, on the real scenes and windows with the packed resources. Helpers press what a
// player would press and wait, frame by frame, for what should follow.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/scenes/GameScene.h"
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "frame/GameManager.h"
#include "host/audio/AudioClip.h"
#include "host/clients/ClientSwitches.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "host/widgets/UIButton.h"
#include "ui/map/StageItem.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/Splash.h"
#include "ui/windows/WindowManager.h"

namespace brillora_test {

class GameFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  void SetUp() override {
    driver_ = std::make_unique<host::testing::Driver>();
    driver_->SeedRandom(7);
    driver_->SetScreenSize(540, 960);
    // An ad loads after a delay in real time, which a loaded machine may or may not reach within a
    // test: none loads unless the test asks for one (tests/services/InstantAds.h).
    host::ClientSwitches::Set("ad-load-fails");
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    // Every clip from its recipe, as the game makes them at start-up.
    host::AudioClips::LoadFolder(std::filesystem::path(BRILLORA_RES_DIR) / "Sound");
    // Each launch is the first of the run: the next reveal after the result window's next button.
    StageItem::isNextPlayButtonClick = true;
  }
  void TearDown() override { driver_.reset(); }

  // The splash, then the play scene until start-up has left the title.
  void Launch(int directStage = 0) {
    GameScene::Register(directStage);
    driver_->LoadScene(GameScene::kSplash);
    driver_->Advance(Splash::kSeconds + 0.1f);
    ASSERT_TRUE(Until(
        [] { return GameManager::Instance() && GameManager::Instance()->GetGameState() != GAMESTATE::Main; }, 120))
        << "start-up never left the title";
  }

  // Steps until `done` holds, at most `frames` frames.
  bool Until(const std::function<bool()>& done, int frames = 1800) {
    for (int f = 0; f < frames; ++f) {
      if (done()) return true;
      driver_->Step();
    }
    return done();
  }
  static bool Waiting() {
    const MatchManager* m = MatchManager::Instance();
    return m && m->m_StageIndex > 0 && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait &&
           !m->isSwitching;
  }
  bool WaitForMove() { return Until(Waiting); }
  static GAMESTATE State() { return GameManager::Instance()->GetGameState(); }
  static bool WindowOpen(WindowIds id) {
    const WindowManager* w = WindowManager::Instance();
    return w && w->IsActive(id);
  }
  // The button called `name` in the open window `id`, or null.
  static host::GameObject* WindowButton(WindowIds id, const std::string& name) {
    const WindowManager* w = WindowManager::Instance();
    BaseWindow* window = w ? w->GetWindow(id) : nullptr;
    if (!window) return nullptr;
    for (host::UIButton* b : window->gameObject()->GetComponentsInChildren<host::UIButton>())
      if (b->gameObject()->name() == name) return b->gameObject();
    return nullptr;
  }
  // The button once the window shows it (the result window's come after its stars), or null.
  host::GameObject* ShownButton(WindowIds id, const std::string& name, int frames = 600) {
    Until([&] { return WindowButton(id, name) != nullptr; }, frames);
    return WindowButton(id, name);
  }
  void Click(host::GameObject* object) {
    ASSERT_NE(object, nullptr);
    driver_->Click(object);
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
  // Plays the hint's moves until the stage's result window opens.
  bool PlayToClear(int frames = 60 * 600) {
    return Until(
        [] {
          if (WindowOpen(WindowIds::game_result_window)) return true;
          MatchManager& m = *MatchManager::Instance();
          Board* from = nullptr;
          Board* to = nullptr;
          if (Waiting() && HintPair(m, from, to)) m.Switching(from->m_item, to->m_item);
          return false;
        },
        frames);
  }

  std::unique_ptr<host::testing::Driver> driver_;
};

}  // namespace brillora_test

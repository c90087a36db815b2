#pragma once
// A headless scene for window tests: a UI camera and root, the window manager with its root and
// dimmer, the "popup" sounds counted, and a frame object and a match controller whose state the
// test sets (neither runs: the frame object's start-up and the board's steps stay off).

#include <string>
#include <vector>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "frame/UI_Base.h"
#include "host/core/GameObject.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "tests/host/widgets/UiScene.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowTemplates.h"

namespace brillora_test {

// A screen root that only knows its state.
struct StateRoot : UI_Base {
  void StartUI() override {}
  void EndUI() override {}
};

struct WindowScene {
  WindowScene() {
    MatchHooks::Reset();
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    MatchHooks::PlayEffect = [this](std::string_view clip, float) { sounds.emplace_back(clip); };
    manager = WindowTemplates::CreateManager(ui.rootObject)->GetComponent<WindowManager>();
  }
  ~WindowScene() { MatchHooks::Reset(); }

  // A frame object in `state` (its start-up never runs) and a match controller that does not step.
  void InState(GAMESTATE state) {
    if (!game) {
      host::GameObject* o = host::GameObject::Create("GameManager");
      o->SetActive(false);
      game = o->AddComponent<GameManager>();
      game->SetEnabled(false);
      o->SetActive(true);
      host::GameObject* m = host::GameObject::Create("MatchManager");
      m->SetActive(false);
      match = m->AddComponent<MatchManager>();
      match->SetEnabled(false);
      m->SetActive(true);
      root = host::GameObject::Create("root")->AddComponent<StateRoot>();
    }
    root->m_GameState = state;
    game->m_CrruntUI = root;
  }

  int popups() const {
    int n = 0;
    for (const auto& s : sounds) n += s == "popup";
    return n;
  }

  // A back-key press, delivered.
  void Back() {
    ui.driver.PressBack();
    ui.driver.Step();
  }

  UiScene ui;
  WindowManager* manager = nullptr;
  std::vector<std::string> sounds;
  GameManager* game = nullptr;
  MatchManager* match = nullptr;
  StateRoot* root = nullptr;
};

}  // namespace brillora_test

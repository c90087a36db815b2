#include "app/scenes/GameScene.h"

#include <string>

#include "app/GameWiring.h"
#include "app/editor/EditorPlay.h"
#include "app/play/PlayScene.h"
#include "board/flow/MatchDefine.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "frame/TutorialBook.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/core/Transform.h"
#include "host/view/Camera.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/hud/ThreeMatchBuilder.h"
#include "ui/cheat/Cheat.h"
#include "ui/map/StageItemManager.h"
#include "ui/map/WorldMapBuilder.h"
#include "ui/screens/FitController.h"
#include "ui/screens/HightController.h"
#include "ui/screens/ScreenBuilder.h"
#include "ui/screens/UI_Main.h"
#include "ui/screens/WidgetMaker.h"
#include "ui/tutorial/TutorialTemplate.h"
#include "ui/windows/WindowTemplates.h"

namespace {

int direct_ = 0;
host::Ref<host::GameObject> uiRoot_;

host::Camera* MakeCamera(const char* name, host::Camera::Role role) {
  host::GameObject* go = host::GameObject::Create(name);
  if (role == host::Camera::Role::UI) go->SetLayer(host::Camera::kUiLayer);
  go->transform().SetPosition({0, 0, -10});
  return go->AddComponent<host::Camera>(role);
}

// The UI root, fitting the width (the height on the listed tablet shapes), refitting on a resize
// after the cameras are sized again.
host::GameObject* MakeUiRoot() {
  host::GameObject* root = WidgetMaker::Object("UI Root", nullptr);
  root->AddComponent<host::UIRoot>();
  root->AddComponent<host::UIPanel>()->SetDepth(0);
  FitController* fit = root->AddComponent<FitController>();
  fit->m_ListPPI_Ratio = {{3, 4}, {2, 3}};
  FitController::OnResize = [] {
    if (GameManager* game = GameManager::Instance()) game->CameraSizing();
  };
  uiRoot_ = root;
  return root;
}

void BuildSplash() {
  // The clock is made by the first scene and kept across loads.
  TimeManager::GetOrCreate();
  MakeCamera("UICamera", host::Camera::Role::UI);
  ScreenBuilder::BuildSplash(MakeUiRoot());
}

void BuildPlay() {
  host::Camera* field = MakeCamera("PlayCamera", host::Camera::Role::PlayField);
  host::Camera* ui = MakeCamera("UICamera", host::Camera::Role::UI);
  host::GameObject* frame = host::GameObject::Create("GameManager");
  // Everything is made first and woken together, so each Awake finds the others.
  frame->SetActive(false);
  GameManager* game = frame->AddComponent<GameManager>();
  // Opened from the stage editor: start-up goes straight into its stage.
  if (EditorPlay::TakeHandOver(frame)) game->isPlayFromEditor = true;
  game->m_matchCamera = field;
  game->m_uICamera = ui;
  PlayScene::Build();
  host::GameObject* root = MakeUiRoot();
  host::GameObject* title = ScreenBuilder::BuildTitle(root);
  host::GameObject* map = WorldMapBuilder::Build(root);
  host::GameObject* play = ThreeMatchBuilder::Build(root);
  TutorialTemplate::Build(play, TutorialBook::Load());
  WindowTemplates::CreateManager(root);
  ScreenBuilder::BuildAgreement(root);
  ScreenBuilder::BuildLoading(root);
  CheatTemplate::Build(root);
  for (host::GameObject* screen : {title, map, play}) game->m_uiRootInfo.emplace_back(screen->GetComponent<UI_Base>());
  // Until start-up picks a state, only the title shows.
  map->SetActive(false);
  play->SetActive(false);
  frame->SetActive(true);
  WireGame();
  UI_Main::directStage = direct_;
  if (direct_ > 0) {
    // The end of a play goes on to the next stage after a clear, or plays the same one again.
    MatchHooks::GoToWorldMap = [] {
      GameManager* g = GameManager::Instance();
      const MatchManager* match = MatchManager::Instance();
      if (!g) return;
      const StageItemManager* list = StageItemManager::Instance();
      int stage = list ? list->nowplaystage + 1 : direct_;
      if (match && match->m_MatchState == MatchState::GameClear && (!list || stage < list->LastStage)) ++stage;
      g->GameStart(stage);
    };
  }
}

}  // namespace

void GameScene::Register(int directStage) {
  direct_ = directStage;
  WindowTemplates::Register();
  host::SceneManager::RegisterScene(kSplash, BuildSplash);
  host::SceneManager::RegisterScene(kPlay, BuildPlay);
}

int GameScene::directStage() { return direct_; }

host::GameObject* GameScene::uiRoot() { return uiRoot_.get(); }

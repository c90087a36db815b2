#include "app/editor/EditorPlay.h"

#include "board/flow/MatchManager.h"
#include "editor/EditorManager.h"
#include "frame/GameManager.h"
#include "frame/SceneHandOver.h"
#include "host/core/GameObject.h"
#include "host/view/Input.h"

EditorPlay* EditorPlay::TakeHandOver(host::GameObject* on) {
  if (!SceneHandOver::Take(EditorManager::EditorToPlayKey)) return nullptr;
  auto* play = on->AddComponent<EditorPlay>();
  play->stage = SceneHandOver::Take(EditorManager::SaveStageKey).value_or(1);
  play->set = SceneHandOver::Take(EditorManager::DataSetKey).value_or(0);
  return play;
}

void EditorPlay::Update() {
  MatchManager* match = MatchManager::Instance();
  if (!match) return;
  if (!started && GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch)) {
    started = true;
    match->m_DataSet = set;
    match->StartGame(stage);
  }
  if (host::Input::GetKeyDown(host::KeyCode::F5)) {
    SceneHandOver::Set(EditorManager::SaveStageKey, stage);
    SceneHandOver::Set(EditorManager::DataSetKey, set);
    match->GoToEditor();
  }
}

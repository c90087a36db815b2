#include "ui/screens/UI_Main.h"

#include <cstdio>
#include <string>

#include "frame/GameManager.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/view/Screen.h"
#include "host/widgets/UIAnchor.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/SoundManager.h"
#include "ui/map/StageItemManager.h"

namespace {

void Show(host::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void UI_Main::Awake() {
  instance = this;
  const int w = host::Screen::width(), h = host::Screen::height();
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%g", w > 0 ? static_cast<double>(h) / w : 0.0);
  Util::Debug::Log(std::string("화면 비율 : ") + ratio);
  if (host::UIAnchor* anchor = Bottom_Anchor.get(); anchor && IsWide(w, h)) {
    anchor->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    anchor->relativeOffset = {0, 0.1f};
  }
  GameManager::hooks.ProgressLoading = [] {
    if (UI_Main* title = Instance()) title->ProgressLoading();
  };
  GameManager::hooks.ProgressState = [] {
    if (UI_Main* title = Instance()) title->ProgressState();
  };
  GameManager::hooks.ProgressLoadingEnd = [] {
    if (UI_Main* title = Instance()) title->ProgressLoadingEnd();
  };
}

void UI_Main::OnDestroy() {
  UI_Base::OnDestroy();
  if (instance.get() != this) return;
  instance.reset();
  GameManager::hooks.ProgressLoading = {};
  GameManager::hooks.ProgressState = {};
  GameManager::hooks.ProgressLoadingEnd = {};
}

void UI_Main::ProgressLoading() {
  if (host::UISprite* bar = Progress_bar.get()) bar->SetFillAmount(0);
  Show(Progress_bar.get(), true);
  Show(Progress_barbg.get(), true);
  Show(Porcess_txt.get(), false);
}

void UI_Main::ProgressState() {
  ++m_Process;
  if (host::UISprite* bar = Progress_bar.get())
    bar->SetFillAmount(m_MaxProcess > 0 ? static_cast<float>(m_Process) / static_cast<float>(m_MaxProcess) : 1.f);
  if (m_Process > 9) ProgresstxtDisplay();
}

void UI_Main::ProgresstxtDisplay() { Show(Porcess_txt.get(), true); }

void UI_Main::ProgressLoadingEnd() {
  Show(Porcess_txt.get(), false);
  Show(Progress_bar.get(), false);
  Show(Progress_barbg.get(), false);
  SoundManager::Instance()->PlayBGM("intro_bgm", true, true, 1.f);
  ChanageState();
}

void UI_Main::ChanageState() {
  SoundManager::Instance()->PlayEffect("play_click", false, 0.6f);
  StageItemManager* map = StageItemManager::Instance();
  if (map) map->Init(false);
  GameManager* game = GameManager::Instance();
  if (!game) return;
  if (directStage > 0) {
    game->SetGameState(GAMESTATE::ThreeMatch);
    game->GameStart(directStage);
    return;
  }
  if (!game->m_GameData.GamePlayFirst) {
    game->SetGameState(GAMESTATE::WorldMap);
    return;
  }
  game->SetGameState(GAMESTATE::ThreeMatch);
  game->GameStart((map ? map->TotalnowStage : game->m_GameData.CurrentStage) + 1);
}

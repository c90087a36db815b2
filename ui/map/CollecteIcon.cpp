#include "ui/map/CollecteIcon.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowManager.h"

void CollecteIcon::CollectObjAnimation() {
  const GameManager* game = GameManager::Instance();
  if (!game) return;
  const int stars = game->m_GameData.MyCollectStar;
  const int max = game->CollectStarMax();
  if (host::GameObject* ready = CollecteObj.get()) ready->SetActive(stars >= max);
  if (host::UILabel* label = CollecteText.get()) label->SetText(std::to_string(stars) + "/" + std::to_string(max));
}

void CollecteIcon::OnClick() {
  const GameManager* game = GameManager::Instance();
  if (!game || game->m_GameData.MyCollectStar < game->CollectStarMax()) return;
  WindowManager* windows = WindowManager::Instance();
  BaseWindow* box = windows ? windows->Open(WindowIds::collect_star_popup) : nullptr;
  if (!box) {
    Util::Debug::LogWarning("collect box: the window did not open");
    return;
  }
  const host::Ref<CollecteIcon> self(this);
  box->CloseCall = [self] {
    if (self) self->CollectObjAnimation();
  };
}

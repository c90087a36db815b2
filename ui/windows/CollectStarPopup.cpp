#include "ui/windows/CollectStarPopup.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/view/Animator.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"

namespace {

void Show(const host::Ref<host::GameObject>& o, bool show) {
  if (host::GameObject* g = o.get()) g->SetActive(show);
}

}  // namespace

void CollectStarPopup::Play(const char* state) {
  if (host::Animator* a = Animator.get()) a->Play(state, -1, 0);
}

void CollectStarPopup::OnInit() {
  isClickOkButton = false;
  rewardItemAD = SecurityPlayerPrefs::GetBool("rewardItemAD", false);
  Show(ADButton, !AdManager::Instance()->IsAdRewardedReady() || rewardItemAD);
  Show(Button, false);
  Show(OKButton2, false);
  Show(OpenBox, true);
  Show(CloseBox, false);
  Show(OKButton, true);
  index = SecurityPlayerPrefs::GetInt("rewardItem", -1);
  if (index < -1 || index > 2) {
    Util::Debug::LogWarning("collect box: stored prize " + std::to_string(index) + " is not a booster, drawn anew");
    index = -1;
  }
  if (index == -1) {
    index = host::Random::Range(0, 3);
    SecurityPlayerPrefs::SetInt("rewardItem", index);
  }
  const std::string picture = "item_0" + std::to_string(index + 1);
  for (const auto* s : {&ImageSprite, &ImageSprite2})
    if (host::UISprite* sprite = s->get()) sprite->SetSpriteName(picture);
  if (rewardItemAD) {
    Show(OKButton, false);
    Show(Button, false);
    Play("CollectBox2");
  }
}

void CollectStarPopup::ClickBox() {
  if (rewardItemAD) return;
  if (AdManager::Instance()->IsAdRewardedReady()) {
    Show(Button, true);
    Show(ADButton, false);
    Play("CollectBox");
  } else {
    Show(Button, false);
    Show(OKButton, false);
    Play("CollectBox3");
  }
}

void CollectStarPopup::OnClickVideo() {
  const host::Ref<CollectStarPopup> self(this);
  AdManager::Instance()->ShowRewardedVideo("CollectStar", [self] {
    if (!self) return;
    Show(self->ADButton, true);
    Show(self->Button, false);
    Show(self->OKButton, false);
    self->rewardItemAD = true;
    self->Play("CollectBox2");
    SecurityPlayerPrefs::SetBool("rewardItemAD", true);
  });
}

void CollectStarPopup::OnClickOKButton() {
  if (isClickOkButton) return;
  GameManager* game = GameManager::Instance();
  if (!game) return;
  auto& counts = game->m_GameData.MyItemCnt;
  if (index < 0 || index >= static_cast<int>(counts.size())) {
    Util::Debug::LogWarning("collect box: prize " + std::to_string(index) + " is not a booster");
    return;
  }
  isClickOkButton = true;
  GameData& data = game->m_GameData;
  data.MyCollectStar -= game->CollectStarMax();
  int& count = counts[static_cast<std::size_t>(index)];
  count += rewardItemAD ? 2 : 1;
  data.MyCollectStarIndex += 1;
  SecurityPlayerPrefs::SetInt("MyCollectStar", data.MyCollectStar);
  SecurityPlayerPrefs::SetInt("rewardItem", -1);
  SecurityPlayerPrefs::SetInt("MyCollectStarIndex", data.MyCollectStarIndex);
  SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(index), count);
  SecurityPlayerPrefs::SetBool("rewardItemAD", false);
  BackButtonClick();
  Util::Debug::Log("*콜렉트스타 캐시아이템*" + std::to_string(index) + " " + std::to_string(count));
}

void CollectStarPopup::OnAnimationEvent(std::string_view name) {
  if (name == kShowOkEvent) Show(OKButton2, true);
}

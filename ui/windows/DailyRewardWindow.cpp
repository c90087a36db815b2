#include "ui/windows/DailyRewardWindow.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Transform.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "ui/map/StageItemManager.h"
#include "ui/map/WorldMapUI.h"
#include "ui/windows/GoldCountUp.h"
#include "ui/windows/WindowLook.h"

namespace {

void Show(const host::Ref<host::GameObject>& o, bool show) {
  if (host::GameObject* g = o.get()) g->SetActive(show);
}

void Picture(const host::Ref<host::UISprite>& s, const char* name, int w, int h) {
  host::UISprite* sprite = s.get();
  if (!sprite) return;
  sprite->SetSpriteName(name);
  if (w > 0)
    sprite->SetDimensions(w, h);
  else
    sprite->MakePixelPerfect();
}

void Text(const host::Ref<host::UILabel>& l, const std::string& text) {
  if (host::UILabel* label = l.get()) label->SetText(text);
}

int NewestStage() {
  const StageItemManager* map = StageItemManager::Instance();
  return map ? map->TotalnowStage : 0;
}

}  // namespace

void DailyRewardWindow::OnInit() {
  CancelInvoke();
  Text(m_title, WindowLook::Text(119));
  adPaid_ = false;
  DailyRewardSetting(false);
  if (TimeManager* clock = TimeManager::Instance()) clock->SetDailyReward();
  CheckAd();
}

void DailyRewardWindow::DailyRewardSetting(bool adreward) {
  const auto& rows = TableDataManager::Instance()->m_DailyReward;
  if (rows.empty()) {
    Util::Debug::LogWarning("daily reward: the table has no rows");
    return;
  }
  const int drawn = host::Random::Range(0, static_cast<int>(rows.size()));
  if (!adreward) Rewardindex = drawn;
  if (Rewardindex < 0 || Rewardindex >= static_cast<int>(rows.size())) {
    Util::Debug::LogWarning("daily reward: row " + std::to_string(Rewardindex) + " is not in the table");
    return;
  }
  const DailyReward& row = rows[static_cast<std::size_t>(Rewardindex)];
  DailyRewardtype = row.type;
  Show(Coin1, false);
  Show(Coin2, false);
  int amount = row.gold;
  if (NewestStage() > 30) {
    if (row.type == 1) {
      GameManager* game = GameManager::Instance();
      auto* counts = game ? &game->m_GameData.MyItemCnt : nullptr;
      if (!counts || row.reward < 0 || row.reward >= static_cast<int>(counts->size()) || row.reward > 2) {
        Util::Debug::LogWarning("daily reward: booster kind " + std::to_string(row.reward) + " is not a booster");
        return;
      }
      itemtype = row.reward;
      static constexpr const char* kPictures[] = {"item_01", "item_02", "item_03"};
      Picture(m_dailyRewardSpr, kPictures[itemtype], 120, 120);
      Picture(m_dailyRewardSpr2, kPictures[itemtype], 100, 100);
      int& count = (*counts)[static_cast<std::size_t>(itemtype)];
      count += 1;
      SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(itemtype), count);
      Text(m_dailyRewardLabel, "+1");
      Text(m_dailyRewardLabel2, "+2");
      return;
    }
    if (row.type != 0) return;
    amount = row.reward;
  }
  Picture(m_dailyRewardSpr, "gold_02", 0, 0);
  Picture(m_dailyRewardSpr2, "gold_04", 0, 0);
  Show(Coin1, true);
  Show(Coin2, true);
  DailyRewardcnt = amount;
  Text(m_dailyRewardLabel, GoldCountUp::N0(amount));
  Text(m_dailyRewardLabel2, GoldCountUp::N0(2LL * amount));
  GoldSetting(amount);
}

void DailyRewardWindow::CheckAd() {
  const bool ready = AdManager::Instance()->IsAdRewardedReady();
  Show(AdButton, ready);
  Show(Button, !ready);
  Show(m_dailyReward2, ready);
  if (host::GameObject* base = m_dailyReward.get()) {
    host::Transform& t = base->transform();
    t.SetLocalPosition(ready ? host::Vector3{-124, t.localPosition().y, 0} : host::Vector3{0, 40, 0});
  }
  if (!ready) Invoke([this] { CheckAd(); }, 0.5f);
}

void DailyRewardWindow::OnAdButtonClock() {
  if (adPaid_) return;
  const host::Ref<DailyRewardWindow> self(this);
  AdManager::Instance()->ShowRewardedVideo("DailyReward", [self] {
    if (!self || self->adPaid_) return;
    self->adPaid_ = true;
    self->DailyRewardSetting(true);
    // The double is taken: the take button closes the window (the ad button would do nothing).
    Show(self->AdButton, false);
    Show(self->Button, true);
  });
}

void DailyRewardWindow::BackButtonClick() {
  if (TimeManager* clock = TimeManager::Instance()) clock->SetDailyReward();
  Close();
}

void DailyRewardWindow::GoldSetting(int gold) {
  if (WorldMapUI* map = WorldMapUI::Instance()) {
    map->GoldSetting(gold);
  } else if (GameManager* game = GameManager::Instance()) {
    WorldMapUI::AddGold(game->m_GameData, gold);
  }
}

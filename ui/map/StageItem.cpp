#include "ui/map/StageItem.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "services/SoundManager.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/windows/SpecialGiftWindow.h"
#include "ui/windows/WindowManager.h"

namespace {

// Turns input back on however the reveal ends (finished, stopped with its row, destroyed).
struct TouchBack {
  ~TouchBack() {
    if (GameManager* game = GameManager::Instance()) game->SetIsTouch(true);
  }
};

void PayGold(StageData& rec) {
  rec.isGoldBoxOpen = true;
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->m_GameData.MyGold += rec.Gold;
  SecurityPlayerPrefs::SetInt("MyGold", game->m_GameData.MyGold);
}

}  // namespace

StageData* StageItem::record() const {
  StageItemManager* map = StageItemManager::Instance();
  if (!map || stageNum_ < 1 || stageNum_ > static_cast<int>(map->m_StageDatas.size())) return nullptr;
  return &map->m_StageDatas[static_cast<std::size_t>(stageNum_ - 1)];
}

void StageItem::Init(const StageData* data) {
  if (!data) {
    gameObject()->SetActive(false);
    return;
  }
  stageNum_ = data->StageNum;
  Fill();
  gameObject()->SetActive(true);
}

void StageItem::Start() { Fill(); }

void StageItem::Fill() {
  const StageData* rec = record();
  if (!rec) return;
  if (host::GameObject* cover = m_Cover.get()) cover->SetActive(!rec->StageOpne);
  if (host::UILabel* label = m_StageNum.get()) label->SetText(std::to_string(rec->StageNum));
  const int shown = revealStage_ == rec->StageNum ? revealShown_ : rec->StarCount;
  for (std::size_t i = 0; i < m_Stars.size(); ++i)
    if (host::GameObject* star = m_Stars[i].get()) star->SetActive(static_cast<int>(i) < shown);
}

void StageItem::StarDisplay(int count) {
  StageData* rec = record();
  if (!rec) return;
  const int old = rec->StarCount;
  rec->StarCount = count;
  if (isNextPlayButtonClick)
    NowPlay(old);
  else
    StartCoroutine(IStarDisplay(old));
}

void StageItem::NowPlay(int old) {
  isNextPlayButtonClick = false;
  UI_WorldMap::isNextLevel = false;
  if (StageItemManager* map = StageItemManager::Instance()) map->NextStageMove();
  StageData* rec = record();
  if (!rec) return;
  for (std::size_t i = static_cast<std::size_t>(std::max(0, old)); i < m_Stars.size(); ++i)
    if (host::GameObject* star = m_Stars[i].get()) star->SetActive(static_cast<int>(i) < rec->StarCount);
  if (rec->isGoldBox && !rec->isGoldBoxOpen) PayGold(*rec);
}

host::Routine StageItem::IStarDisplay(int old) {
  const StageData* start = record();
  if (!start) co_return;
  const int now = start->StarCount;
  if (GameManager* game = GameManager::Instance()) game->SetIsTouch(false);
  TouchBack touchBack;
  struct RevealEnd {
    StageItem* item;
    ~RevealEnd() { item->revealStage_ = 0; }
  } revealEnd{this};
  revealStage_ = start->StageNum;
  revealShown_ = std::max(0, old);
  for (std::size_t i = static_cast<std::size_t>(std::max(0, old)); i < m_Stars.size(); ++i) {
    if (static_cast<int>(i) < now) revealShown_ = static_cast<int>(i) + 1;
    if (host::GameObject* star = m_Stars[i].get()) star->SetActive(static_cast<int>(i) < now);
    SoundManager::Instance()->PlayEffect("star_c", false, 0.6f);
    co_await host::Seconds(kStarSeconds);
  }
  if (StageData* rec = record(); rec && rec->isGoldBox && !rec->isGoldBoxOpen) {
    co_await host::Seconds(kGiftSeconds);
    // The gift window pays the gold; when it cannot open, the gold is paid here instead.
    WindowManager* windows = WindowManager::Instance();
    if (rec = record(); rec && !rec->isGoldBoxOpen) {
      if (auto* gift = windows ? windows->Open<SpecialGiftWindow>(WindowIds::special_gift_window) : nullptr) {
        rec->isGoldBoxOpen = true;
        gift->Gold = rec->Gold;
        gift->GiftGodeSetting();
      } else {
        Util::Debug::LogWarning("gold box: the gift window did not open, its gold is paid all the same");
        PayGold(*rec);
      }
    }
  }
  if (StageItemManager* map = StageItemManager::Instance()) map->NextStageMove();
}

void StageItem::OnStageStartButtonClick() {
  const GameManager* game = GameManager::Instance();
  const StageData* rec = record();
  if (!game || !game->IsTouch() || !rec) return;
  StageItemManager::StartStage(rec->StageNum);
}

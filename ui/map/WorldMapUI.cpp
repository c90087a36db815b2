#include "ui/map/WorldMapUI.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/widgets/UILabel.h"
#include "ui/map/BankIcon.h"
#include "ui/map/StageItemManager.h"

void WorldMapUI::WorldmapStart() {
  if (StageItemManager* map = StageItemManager::Instance()) map->StageSartSetting(map->rewardstar);
}

void WorldMapUI::RefreshScreen() {
  const GameManager* game = GameManager::Instance();
  if (!game) return;
  GoldRefresh();
  if (BankIcon* bank = bankIcon.get()) bank->BankEnable();
  if (host::UILabel* stars = m_starLabel.get()) stars->SetText(GoldCountUp::N0(game->m_GameData.MyStar));
}

void WorldMapUI::GoldRefresh() {
  const GameManager* game = GameManager::Instance();
  if (!game || m_countUp.running()) return;
  if (host::UILabel* gold = m_goldLabel.get()) gold->SetText(GoldCountUp::N0(game->m_GameData.MyGold));
}

void WorldMapUI::GoldSetting(int gold) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  m_countUp.addmoney = gold;
  game->m_GameData.MyGold += gold;
  SecurityPlayerPrefs::SetInt("MyGold", game->m_GameData.MyGold);
  if (game->GetGameState() != GAMESTATE::WorldMap) return;
  game->SetIsTouch(false);
  // The flying gold has no clip yet: the count-up starts at once.
  AddMyGold();
}

void WorldMapUI::AddMyGold() {
  const GameManager* game = GameManager::Instance();
  if (!game) return;
  m_countUp.Start(m_goldLabel.get(), game->m_GameData.MyGold, m_countUp.addmoney);
}

void WorldMapUI::Update() {
  if (!m_countUp.running()) return;
  if (!m_countUp.Tick())
    if (GameManager* game = GameManager::Instance()) game->SetIsTouch(true);
}

void WorldMapUI::AddGold(GameData& data, int gold) {
  data.MyGold += gold;
  SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
  SecurityPlayerPrefs::Save();
}

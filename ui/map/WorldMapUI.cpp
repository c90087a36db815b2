#include "ui/map/WorldMapUI.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/widgets/UILabel.h"
#include "ui/map/StageItemManager.h"

void WorldMapUI::WorldmapStart() {
  if (StageItemManager* map = StageItemManager::Instance()) map->StageSartSetting(map->rewardstar);
}

void WorldMapUI::RefreshScreen() {
  const GameManager* game = GameManager::Instance();
  if (!game) return;
  if (host::UILabel* gold = m_goldLabel.get()) gold->SetText(std::to_string(game->m_GameData.MyGold));
  if (host::UILabel* stars = m_starLabel.get()) stars->SetText(std::to_string(game->m_GameData.MyStar));
}

void WorldMapUI::GoldSetting(int gold) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  AddGold(game->m_GameData, gold);
  RefreshScreen();
}

void WorldMapUI::AddGold(GameData& data, int gold) {
  data.MyGold += gold;
  SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
  SecurityPlayerPrefs::Save();
}

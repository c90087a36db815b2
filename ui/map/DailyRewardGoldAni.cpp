#include "ui/map/DailyRewardGoldAni.h"

#include "ui/map/WorldMapUI.h"

void dailyrewardgoldani::OnAnimationEvent(std::string_view name) {
  if (name != kEndEvent) return;
  if (WorldMapUI* map = m_worldmap.get()) map->AddMyGold();
}

/*
 * Loads the record once; changing sd_Key later redirects saves but does not reload.
 */
#include "frame/spare/Theme.h"

#include "frame/DataManager.h"

ThemeData& Theme::m_SD() {
  if (!_sd) _sd = DataManager::LoadFromPlayerPrefs<ThemeData>(sd_Key).value_or(ThemeData{});
  return *_sd;
}

void Theme::SaveData() { DataManager::SaveToPlayerPrefs(sd_Key, m_SD()); }

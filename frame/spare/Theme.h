#pragma once
// Theme and ThemeData: a spare per-theme record kept in the settings store as JSON under `sd_Key`.
// Nothing else in the game uses them.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frame/BoardEnums.h"

class ThemeData {
 public:
  // No public fields: the JSON form is an empty object.
  static constexpr auto JsonFields() { return std::tuple{}; }

 private:
  [[maybe_unused]] int imsi = 0;  // kept for the record's shape; never read
};

class Theme {
 public:
  std::string sd_Key;
  std::vector<MissionType> listMissionType;

  // The theme's record: read from the store under sd_Key on first use (a new one when none is
  // stored) and kept.
  ThemeData& m_SD();
  void set_m_SD(const ThemeData& data) { _sd = data; }
  // Stores m_SD as JSON under sd_Key.
  void SaveData();

 private:
  std::optional<ThemeData> _sd;
};

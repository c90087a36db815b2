#pragma once
// WorldData: a spare record of the data layer (goal kinds by name); nothing reads or writes it.

#include <map>
#include <string>

#include "frame/BoardEnums.h"

class WorldData {
 public:
  std::map<std::string, MissionType> m_DicMissionType;
};

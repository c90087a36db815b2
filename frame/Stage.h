#pragma once
// Stage: one board layout with its rules, as the editor writes it and the game reads it.
//
// Cells are indexed X + Y*9 (X the column left to right, Y the row top to bottom); every per-cell
// array holds 81 entries in that order. The members keep the file's names and order: the JSON form
// writes them in declaration order and a file that leaves one out keeps the default below.
//
// Reading refuses a record the board could not use: per-cell arrays of another length than 81, spawn
// lines other than 9, appearColor other than 6, jewel-tree arrays other than 4, DropDirs that are
// neither empty nor 81 entries or more (a stage with gravity needs them), focus marks off the board,
// a conveyor or stele whose data points off the board, and a count, interval or score below zero;
// likewise a cake, jewel tree or stele not whole on the board in its anchor's shape, a cake quarter
// below 3 hit points, a jewel tree's piece naming no kind, a conveyor Start without the End of its
// chain and a Mid or End cell fed from off the board (each naming its cell).
// More than four goals are kept: the game plays with the first four. Row spawn lines given as null
// keep their defaults (files of stages without gravity may hold null there).

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "frame/BoardEnums.h"
#include "frame/MissionInfo.h"
#include "frame/PanelData.h"
#include "host/io/JsonFields.h"

class Stage {
 public:
  static constexpr int kCells = 81;
  static constexpr int kLine = 9;
  static constexpr int kColors = 6;
  static constexpr int kJewels = 4;

 private:
  template <std::size_t N, class T>
  static constexpr std::array<T, N> Filled(T value) {
    std::array<T, N> a{};
    a.fill(value);
    return a;
  }

 public:
  std::vector<std::vector<DROP_DIR>> DropDirs;
  bool isUseGravity = false;
  std::array<Pannels, kCells> panels;
  std::array<ItemType, kCells> items = Filled<kCells>(ItemType::Normal);
  std::array<ColorType, kCells> colors = Filled<kCells>(ColorType::None);
  std::vector<int> focus;
  std::array<bool, kLine> defaultSpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> foodSpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> SpiralSpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> DonutSpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> TimeBombSpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> MysterySpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> ChameleonSpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> KeySpawnLine = Filled<kLine>(false);
  std::array<bool, kLine> defaultSpawnLineY = Filled<kLine>(true);
  std::array<bool, kLine> foodSpawnLineY = Filled<kLine>(true);
  std::array<bool, kLine> SpiralSpawnLineY = Filled<kLine>(true);
  std::array<bool, kLine> DonutSpawnLineY = Filled<kLine>(true);
  std::array<bool, kLine> TimeBombSpawnLineY = Filled<kLine>(true);
  std::array<bool, kLine> MysterySpawnLineY = Filled<kLine>(true);
  std::array<bool, kLine> ChameleonSpawnLineY = Filled<kLine>(true);
  std::array<bool, kLine> KeySpawnLineY = Filled<kLine>(true);
  std::array<bool, kColors> appearColor = Filled<kColors>(false);
  std::int64_t scoreStar1 = 0;
  std::int64_t scoreStar2 = 0;
  std::int64_t scoreStar3 = 0;
  int limit_Move = 0;
  MissionType missionType = MissionType::OrderN;
  bool isOrderNMission = false;
  bool isOrderSMission = false;
  bool isWaferMission = false;
  bool isFoodMission = false;
  bool isBearMission = false;
  bool isIceCreamMission = false;
  bool isJamMission = false;
  std::vector<MissionInfo> missionInfo;
  int food_MaxExist = 0;
  int food_Interval = 0;
  int food_SpawnCnt = 0;
  int Spiral_MinExist = 0;
  int Spiral_MaxExist = 0;
  int Spiral_Interval = 0;
  int Spiral_SpawnCnt = 0;
  int Donut_MinExist = 0;
  int Donut_MaxExist = 0;
  int Donut_Interval = 0;
  int Donut_SpawnCnt = 0;
  int TimeBomb_MinExist = 0;
  int TimeBomb_MaxExist = 0;
  int TimeBomb_Interval = 0;
  int TimeBomb_SpawnCnt = 0;
  int TimeBomb_FirstCount = 15;
  int Bear_MaxExist = 0;
  int Bear_Interval = 0;
  int Bear_SpawnCount = 1;
  int IceCream_Interval = 1;
  int IceCreamCreator_Interval = 1;
  MysterySettingType Mystery_SettingType = MysterySettingType::Mystery_Basic;
  int Mystery_MinExist = 0;
  int Mystery_MaxExist = 0;
  int Mystery_Interval = 0;
  int Mystery_SpawnCnt = 0;
  int Chameleon_MinExist = 0;
  int Chameleon_MaxExist = 0;
  int Chameleon_Interval = 0;
  int Chameleon_SpawnCnt = 0;
  int Key_MinExist = 0;
  int Key_MaxExist = 0;
  int Key_Interval = 0;
  int Key_SpawnCnt = 0;
  S_TreeSettingType S_Tree_SettingType = S_TreeSettingType::Basic;
  std::array<ItemType, kJewels> JewelTreeItem = Filled<kJewels>(ItemType::Line_X);
  std::array<ColorType, kJewels> JewelTreeItemColor = Filled<kJewels>(ColorType::Rnd);

  // Appends one entry [U] per cell to DropDirs, without clearing it first; readers use entry i for
  // cell i, so entries already in the list stay in force.
  void CreateGravity();

  // The checks of a freshly read record (see above); false with the field and reason in `error`.
  bool JsonCheck(std::string& error) const;

  static constexpr auto JsonFields() {
    return std::tuple{
        host::JsonMember("DropDirs", &Stage::DropDirs),
        host::JsonMember("isUseGravity", &Stage::isUseGravity),
        host::JsonMember("panels", &Stage::panels),
        host::JsonMember("items", &Stage::items),
        host::JsonMember("colors", &Stage::colors),
        host::JsonMember("focus", &Stage::focus),
        host::JsonMember("defaultSpawnLine", &Stage::defaultSpawnLine),
        host::JsonMember("foodSpawnLine", &Stage::foodSpawnLine),
        host::JsonMember("SpiralSpawnLine", &Stage::SpiralSpawnLine),
        host::JsonMember("DonutSpawnLine", &Stage::DonutSpawnLine),
        host::JsonMember("TimeBombSpawnLine", &Stage::TimeBombSpawnLine),
        host::JsonMember("MysterySpawnLine", &Stage::MysterySpawnLine),
        host::JsonMember("ChameleonSpawnLine", &Stage::ChameleonSpawnLine),
        host::JsonMember("KeySpawnLine", &Stage::KeySpawnLine),
        host::JsonMember("defaultSpawnLineY", &Stage::defaultSpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("foodSpawnLineY", &Stage::foodSpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("SpiralSpawnLineY", &Stage::SpiralSpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("DonutSpawnLineY", &Stage::DonutSpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("TimeBombSpawnLineY", &Stage::TimeBombSpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("MysterySpawnLineY", &Stage::MysterySpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("ChameleonSpawnLineY", &Stage::ChameleonSpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("KeySpawnLineY", &Stage::KeySpawnLineY, host::JsonNull::KeepsDefault),
        host::JsonMember("appearColor", &Stage::appearColor),
        host::JsonMember("scoreStar1", &Stage::scoreStar1),
        host::JsonMember("scoreStar2", &Stage::scoreStar2),
        host::JsonMember("scoreStar3", &Stage::scoreStar3),
        host::JsonMember("limit_Move", &Stage::limit_Move),
        host::JsonMember("missionType", &Stage::missionType),
        host::JsonMember("isOrderNMission", &Stage::isOrderNMission),
        host::JsonMember("isOrderSMission", &Stage::isOrderSMission),
        host::JsonMember("isWaferMission", &Stage::isWaferMission),
        host::JsonMember("isFoodMission", &Stage::isFoodMission),
        host::JsonMember("isBearMission", &Stage::isBearMission),
        host::JsonMember("isIceCreamMission", &Stage::isIceCreamMission),
        host::JsonMember("isJamMission", &Stage::isJamMission),
        host::JsonMember("missionInfo", &Stage::missionInfo),
        host::JsonMember("food_MaxExist", &Stage::food_MaxExist),
        host::JsonMember("food_Interval", &Stage::food_Interval),
        host::JsonMember("food_SpawnCnt", &Stage::food_SpawnCnt),
        host::JsonMember("Spiral_MinExist", &Stage::Spiral_MinExist),
        host::JsonMember("Spiral_MaxExist", &Stage::Spiral_MaxExist),
        host::JsonMember("Spiral_Interval", &Stage::Spiral_Interval),
        host::JsonMember("Spiral_SpawnCnt", &Stage::Spiral_SpawnCnt),
        host::JsonMember("Donut_MinExist", &Stage::Donut_MinExist),
        host::JsonMember("Donut_MaxExist", &Stage::Donut_MaxExist),
        host::JsonMember("Donut_Interval", &Stage::Donut_Interval),
        host::JsonMember("Donut_SpawnCnt", &Stage::Donut_SpawnCnt),
        host::JsonMember("TimeBomb_MinExist", &Stage::TimeBomb_MinExist),
        host::JsonMember("TimeBomb_MaxExist", &Stage::TimeBomb_MaxExist),
        host::JsonMember("TimeBomb_Interval", &Stage::TimeBomb_Interval),
        host::JsonMember("TimeBomb_SpawnCnt", &Stage::TimeBomb_SpawnCnt),
        host::JsonMember("TimeBomb_FirstCount", &Stage::TimeBomb_FirstCount),
        host::JsonMember("Bear_MaxExist", &Stage::Bear_MaxExist),
        host::JsonMember("Bear_Interval", &Stage::Bear_Interval),
        host::JsonMember("Bear_SpawnCount", &Stage::Bear_SpawnCount),
        host::JsonMember("IceCream_Interval", &Stage::IceCream_Interval),
        host::JsonMember("IceCreamCreator_Interval", &Stage::IceCreamCreator_Interval),
        host::JsonMember("Mystery_SettingType", &Stage::Mystery_SettingType),
        host::JsonMember("Mystery_MinExist", &Stage::Mystery_MinExist),
        host::JsonMember("Mystery_MaxExist", &Stage::Mystery_MaxExist),
        host::JsonMember("Mystery_Interval", &Stage::Mystery_Interval),
        host::JsonMember("Mystery_SpawnCnt", &Stage::Mystery_SpawnCnt),
        host::JsonMember("Chameleon_MinExist", &Stage::Chameleon_MinExist),
        host::JsonMember("Chameleon_MaxExist", &Stage::Chameleon_MaxExist),
        host::JsonMember("Chameleon_Interval", &Stage::Chameleon_Interval),
        host::JsonMember("Chameleon_SpawnCnt", &Stage::Chameleon_SpawnCnt),
        host::JsonMember("Key_MinExist", &Stage::Key_MinExist),
        host::JsonMember("Key_MaxExist", &Stage::Key_MaxExist),
        host::JsonMember("Key_Interval", &Stage::Key_Interval),
        host::JsonMember("Key_SpawnCnt", &Stage::Key_SpawnCnt),
        host::JsonMember("S_Tree_SettingType", &Stage::S_Tree_SettingType),
        host::JsonMember("JewelTreeItem", &Stage::JewelTreeItem),
        host::JsonMember("JewelTreeItemColor", &Stage::JewelTreeItemColor)};
  }
};

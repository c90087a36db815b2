#pragma once
// BoardEnums: the enumerations of the board, the stage record and the weight tables.
//
// Files store these by the NAME of each value, so the names (misspellings included: Creator_Sprial,
// Misson_Food1) are part of the file format and the numbers are what the game computes with. Each
// enumeration has one name table (EnumTableOf), shared by the JSON form, Extensions and the editor.

#include <cstdint>

#include "host/io/EnumTable.h"

// The kind of piece on a cell.
enum class ItemType : std::int32_t {
  None = -1,
  Normal = 0,
  Butterfly = 1,
  Line_X = 2,
  Line_Y = 3,
  Line_C = 4,
  Bomb = 5,
  Rainbow = 6,
  CondItem_Last = 7,
  Donut = 20,
  Spiral = 21,
  JellyBear = 22,
  TimeBomb = 23,
  Mystery = 30,
  Chameleon = 31,
  ZerevOzu = 35,
  Ghost = 36,
  Key = 40,
  BonusCross = 90,
  BonusBomb = 91,
  Misson_Food1 = 100,
  Misson_Food2 = 101,
  Misson_Food3 = 102,
  Misson_Food4 = 103,
};

// The colour of a piece; Rnd lets the game pick one of the stage's colours.
enum class ColorType : std::int32_t {
  None = 0,
  RED = 1,
  YELLOW = 2,
  GREEN = 3,
  BLUE = 4,
  PURPLE = 5,
  ORANGE = 6,
  Rnd = 7,
};

// The kind of layer object; negative values and values above 100 both occur.
enum class PanelType : std::int32_t {
  Default_Empty = 101,
  Default_Full = 100,
  Creator_Empty = 90,
  Bulb = 83,
  Stele = 82,
  Stele_Hide = 81,
  Wafer_floor = 80,
  Jam = 79,
  JewelTree_D = 35,
  JewelTree_C = 34,
  JewelTree_B = 33,
  JewelTree_A = 32,
  Ring = 31,
  MagicColor = 30,
  S_Tree = 29,
  Cracker = 28,
  Cake_D = 27,
  Cake_C = 26,
  Cake_B = 25,
  Cake_A = 24,
  ConveyerBelt = 23,
  IceCream_Block = 22,
  IceCream_Creator = 21,
  Bread_Block = 20,
  Fixed_Block = 19,
  Lolly_Cage = -10,
  Ice_Cage = -11,
  Bottle_Cage = -12,
  Creator_Food = -20,
  Creator_Sprial = -21,
  Creator_TimeBomb = -22,
  Creator_Food_Sprial = -23,
  Creator_Food_TimeBomb = -24,
  Creator_Sprial_TimeBomb = -25,
  Creator_Key = -26,
  Creator_Key_Food = -27,
  Creator_Key_TimeBomb = -28,
  Warp_In = -30,
  Warp_Out = -31,
  FoodArrive = -32,
  JellyBearStart = -33,
};

// A side from which a cell takes falling pieces; List marks a cell that cycles through its sides.
enum class DROP_DIR : std::int32_t { U = 0, D = 1, L = 2, R = 3, List = 4 };

// The kind of a goal.
enum class MissionType : std::int32_t {
  OrderN = 0,
  OrderS = 1,
  Wafer = 2,
  Food = 3,
  Bear = 4,
  IceCream = 5,
  Jam = 6,
  Stele = 7,
};

// What a goal counts.
enum class MissionKind : std::int32_t {
  None = 0,
  Red = 1,
  Yellow = 2,
  Green = 3,
  Blue = 4,
  Purple = 5,
  Orange = 6,
  Donut = 7,
  Spiral = 8,
  Bread = 9,
  LollyCage = 10,
  IceCage = 11,
  Cracker = 12,
  Bottle = 13,
  S_Tree = 14,
  Bulb = 15,
  Line = 16,
  Line_Line = 17,
  Cross = 18,
  Cross_Line = 19,
  Cross_Cross = 20,
  Bomb = 21,
  Bomb_Line = 22,
  Bomb_Cross = 23,
  Bomb_Bomb = 24,
  Rainbow = 25,
  Rainbow_Line = 26,
  Rainbow_Cross = 27,
  Rainbow_Bomb = 28,
  Rainbow_Rainbow = 29,
  TimeBomb = 30,
  Wafer = 31,
  StrawberryCake = 32,
  ChocolatePiece = 33,
  MintCake = 34,
  Parfait = 35,
  Bear = 36,
  IceCream = 37,
  Jam = 38,
  Stele = 39,
};

// A side of a conveyor cell.
enum class ConveyerBeltDir : std::int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// The place of a cell in a conveyor chain.
enum class ConveyerBeltType : std::int32_t { Start = 0, Mid = 1, End = 2 };

// Outcome index of the mystery weight table; Last is the count, not an outcome.
enum class MysteryItemType : std::int32_t {
  Normal = 0,
  Line = 1,
  Bomb = 2,
  XLine = 3,
  Rainbow = 4,
  Normal_Ice = 5,
  Line_Ice = 6,
  Bomb_Ice = 7,
  XLine_Ice = 8,
  Rainbow_Ice = 9,
  Bread1 = 10,
  Bread2 = 11,
  Bread3 = 12,
  Bread4 = 13,
  Bread5 = 14,
  IceCream = 15,
  JellyBear = 16,
  Spiral = 17,
  TimeBomb = 18,
  Normal_Lolly = 19,
  Chameleon = 20,
  Last = 21,
};

// Outcome index of the tree weight table; Last is the count, not an outcome.
enum class S_TreeItemType : std::int32_t {
  Normal = 0,
  Line_X = 1,
  Line_Y = 2,
  Line_C = 3,
  Bomb = 4,
  Rainbow = 5,
  Donut = 6,
  Spiral = 7,
  JellyBear = 8,
  TimeBomb = 9,
  Mystery = 10,
  Chameleon = 11,
  ZerevOzu = 12,
  Ghost = 13,
  Key = 14,
  Last = 15,
};

// Row of the mystery weight table.
enum class MysterySettingType : std::int32_t {
  Mystery_Basic = 0,
  Mystery_Easy = 1,
  Mystery_Normal = 2,
  Mystery_Hard = 3,
  Mystery_Candy = 4,
  Mystery_Special = 5,
  Mystery_Icecream = 6,
  Mystery_IceCreamCreator = 7,
  Mystery_Bear = 8,
  Mystery_Empty = 9,
};

// Row of the tree weight table.
enum class S_TreeSettingType : std::int32_t { Basic = 0, Easy = 1, Normal = 2, Hard = 3, Last_Test = 4 };

host::EnumTable<ItemType> EnumTableOf(ItemType);
host::EnumTable<ColorType> EnumTableOf(ColorType);
host::EnumTable<PanelType> EnumTableOf(PanelType);
host::EnumTable<DROP_DIR> EnumTableOf(DROP_DIR);
host::EnumTable<MissionType> EnumTableOf(MissionType);
host::EnumTable<MissionKind> EnumTableOf(MissionKind);
host::EnumTable<ConveyerBeltDir> EnumTableOf(ConveyerBeltDir);
host::EnumTable<ConveyerBeltType> EnumTableOf(ConveyerBeltType);
host::EnumTable<MysteryItemType> EnumTableOf(MysteryItemType);
host::EnumTable<S_TreeItemType> EnumTableOf(S_TreeItemType);
host::EnumTable<MysterySettingType> EnumTableOf(MysterySettingType);
host::EnumTable<S_TreeSettingType> EnumTableOf(S_TreeSettingType);

#pragma once
// BoardEnums: the enumerations of the board, the stage record and the weight tables.
//
// Files store these by the NAME of each value, so the names (misspellings included: Creator_Sprial,
// Misson_Food1) are part of the file format and the numbers are what the game computes with. Each
// enumeration is one list, which declares both the enumerators and the name table (EnumTableOf)
// shared by the JSON form, Extensions and the editor.

#include <cstdint>

#include "host/io/EnumTable.h"

// The kind of piece on a cell.
#define BOARD_ENUM_ITEM_TYPE(X) \
  X(None, -1)                   \
  X(Normal, 0)                  \
  X(Butterfly, 1)               \
  X(Line_X, 2)                  \
  X(Line_Y, 3)                  \
  X(Line_C, 4)                  \
  X(Bomb, 5)                    \
  X(Rainbow, 6)                 \
  X(CondItem_Last, 7)           \
  X(Donut, 20)                  \
  X(Spiral, 21)                 \
  X(JellyBear, 22)              \
  X(TimeBomb, 23)               \
  X(Mystery, 30)                \
  X(Chameleon, 31)              \
  X(ZerevOzu, 35)               \
  X(Ghost, 36)                  \
  X(Key, 40)                    \
  X(BonusCross, 90)             \
  X(BonusBomb, 91)              \
  X(Misson_Food1, 100)          \
  X(Misson_Food2, 101)          \
  X(Misson_Food3, 102)          \
  X(Misson_Food4, 103)
HOST_NAMED_ENUM(ItemType, std::int32_t, BOARD_ENUM_ITEM_TYPE)
#undef BOARD_ENUM_ITEM_TYPE

// The colour of a piece; Rnd lets the game pick one of the stage's colours.
#define BOARD_ENUM_COLOR_TYPE(X) \
  X(None, 0)                     \
  X(RED, 1)                      \
  X(YELLOW, 2)                   \
  X(GREEN, 3)                    \
  X(BLUE, 4)                     \
  X(PURPLE, 5)                   \
  X(ORANGE, 6)                   \
  X(Rnd, 7)
HOST_NAMED_ENUM(ColorType, std::int32_t, BOARD_ENUM_COLOR_TYPE)
#undef BOARD_ENUM_COLOR_TYPE

// The kind of layer object; negative values and values above 100 both occur.
#define BOARD_ENUM_PANEL_TYPE(X)  \
  X(Default_Empty, 101)           \
  X(Default_Full, 100)            \
  X(Creator_Empty, 90)            \
  X(Bulb, 83)                     \
  X(Stele, 82)                    \
  X(Stele_Hide, 81)               \
  X(Wafer_floor, 80)              \
  X(Jam, 79)                      \
  X(JewelTree_D, 35)              \
  X(JewelTree_C, 34)              \
  X(JewelTree_B, 33)              \
  X(JewelTree_A, 32)              \
  X(Ring, 31)                     \
  X(MagicColor, 30)               \
  X(S_Tree, 29)                   \
  X(Cracker, 28)                  \
  X(Cake_D, 27)                   \
  X(Cake_C, 26)                   \
  X(Cake_B, 25)                   \
  X(Cake_A, 24)                   \
  X(ConveyerBelt, 23)             \
  X(IceCream_Block, 22)           \
  X(IceCream_Creator, 21)         \
  X(Bread_Block, 20)              \
  X(Fixed_Block, 19)              \
  X(Lolly_Cage, -10)              \
  X(Ice_Cage, -11)                \
  X(Bottle_Cage, -12)             \
  X(Creator_Food, -20)            \
  X(Creator_Sprial, -21)          \
  X(Creator_TimeBomb, -22)        \
  X(Creator_Food_Sprial, -23)     \
  X(Creator_Food_TimeBomb, -24)   \
  X(Creator_Sprial_TimeBomb, -25) \
  X(Creator_Key, -26)             \
  X(Creator_Key_Food, -27)        \
  X(Creator_Key_TimeBomb, -28)    \
  X(Warp_In, -30)                 \
  X(Warp_Out, -31)                \
  X(FoodArrive, -32)              \
  X(JellyBearStart, -33)
HOST_NAMED_ENUM(PanelType, std::int32_t, BOARD_ENUM_PANEL_TYPE)
#undef BOARD_ENUM_PANEL_TYPE

// A side from which a cell takes falling pieces; List marks a cell that cycles through its sides.
#define BOARD_ENUM_DROP_DIR(X) \
  X(U, 0)                      \
  X(D, 1)                      \
  X(L, 2)                      \
  X(R, 3)                      \
  X(List, 4)
HOST_NAMED_ENUM(DROP_DIR, std::int32_t, BOARD_ENUM_DROP_DIR)
#undef BOARD_ENUM_DROP_DIR

// The kind of a goal.
#define BOARD_ENUM_MISSION_TYPE(X) \
  X(OrderN, 0)                     \
  X(OrderS, 1)                     \
  X(Wafer, 2)                      \
  X(Food, 3)                       \
  X(Bear, 4)                       \
  X(IceCream, 5)                   \
  X(Jam, 6)                        \
  X(Stele, 7)
HOST_NAMED_ENUM(MissionType, std::int32_t, BOARD_ENUM_MISSION_TYPE)
#undef BOARD_ENUM_MISSION_TYPE

// What a goal counts.
#define BOARD_ENUM_MISSION_KIND(X) \
  X(None, 0)                       \
  X(Red, 1)                        \
  X(Yellow, 2)                     \
  X(Green, 3)                      \
  X(Blue, 4)                       \
  X(Purple, 5)                     \
  X(Orange, 6)                     \
  X(Donut, 7)                      \
  X(Spiral, 8)                     \
  X(Bread, 9)                      \
  X(LollyCage, 10)                 \
  X(IceCage, 11)                   \
  X(Cracker, 12)                   \
  X(Bottle, 13)                    \
  X(S_Tree, 14)                    \
  X(Bulb, 15)                      \
  X(Line, 16)                      \
  X(Line_Line, 17)                 \
  X(Cross, 18)                     \
  X(Cross_Line, 19)                \
  X(Cross_Cross, 20)               \
  X(Bomb, 21)                      \
  X(Bomb_Line, 22)                 \
  X(Bomb_Cross, 23)                \
  X(Bomb_Bomb, 24)                 \
  X(Rainbow, 25)                   \
  X(Rainbow_Line, 26)              \
  X(Rainbow_Cross, 27)             \
  X(Rainbow_Bomb, 28)              \
  X(Rainbow_Rainbow, 29)           \
  X(TimeBomb, 30)                  \
  X(Wafer, 31)                     \
  X(StrawberryCake, 32)            \
  X(ChocolatePiece, 33)            \
  X(MintCake, 34)                  \
  X(Parfait, 35)                   \
  X(Bear, 36)                      \
  X(IceCream, 37)                  \
  X(Jam, 38)                       \
  X(Stele, 39)
HOST_NAMED_ENUM(MissionKind, std::int32_t, BOARD_ENUM_MISSION_KIND)
#undef BOARD_ENUM_MISSION_KIND

// A side of a conveyor cell.
#define BOARD_ENUM_CONVEYER_BELT_DIR(X) \
  X(Left, 0)                            \
  X(Top, 1)                             \
  X(Right, 2)                           \
  X(Bottom, 3)
HOST_NAMED_ENUM(ConveyerBeltDir, std::int32_t, BOARD_ENUM_CONVEYER_BELT_DIR)
#undef BOARD_ENUM_CONVEYER_BELT_DIR

// The place of a cell in a conveyor chain.
#define BOARD_ENUM_CONVEYER_BELT_TYPE(X) \
  X(Start, 0)                            \
  X(Mid, 1)                              \
  X(End, 2)
HOST_NAMED_ENUM(ConveyerBeltType, std::int32_t, BOARD_ENUM_CONVEYER_BELT_TYPE)
#undef BOARD_ENUM_CONVEYER_BELT_TYPE

// Outcome index of the mystery weight table; Last is the count, not an outcome.
#define BOARD_ENUM_MYSTERY_ITEM_TYPE(X) \
  X(Normal, 0)                          \
  X(Line, 1)                            \
  X(Bomb, 2)                            \
  X(XLine, 3)                           \
  X(Rainbow, 4)                         \
  X(Normal_Ice, 5)                      \
  X(Line_Ice, 6)                        \
  X(Bomb_Ice, 7)                        \
  X(XLine_Ice, 8)                       \
  X(Rainbow_Ice, 9)                     \
  X(Bread1, 10)                         \
  X(Bread2, 11)                         \
  X(Bread3, 12)                         \
  X(Bread4, 13)                         \
  X(Bread5, 14)                         \
  X(IceCream, 15)                       \
  X(JellyBear, 16)                      \
  X(Spiral, 17)                         \
  X(TimeBomb, 18)                       \
  X(Normal_Lolly, 19)                   \
  X(Chameleon, 20)                      \
  X(Last, 21)
HOST_NAMED_ENUM(MysteryItemType, std::int32_t, BOARD_ENUM_MYSTERY_ITEM_TYPE)
#undef BOARD_ENUM_MYSTERY_ITEM_TYPE

// Outcome index of the tree weight table; Last is the count, not an outcome.
#define BOARD_ENUM_S_TREE_ITEM_TYPE(X) \
  X(Normal, 0)                         \
  X(Line_X, 1)                         \
  X(Line_Y, 2)                         \
  X(Line_C, 3)                         \
  X(Bomb, 4)                           \
  X(Rainbow, 5)                        \
  X(Donut, 6)                          \
  X(Spiral, 7)                         \
  X(JellyBear, 8)                      \
  X(TimeBomb, 9)                       \
  X(Mystery, 10)                       \
  X(Chameleon, 11)                     \
  X(ZerevOzu, 12)                      \
  X(Ghost, 13)                         \
  X(Key, 14)                           \
  X(Last, 15)
HOST_NAMED_ENUM(S_TreeItemType, std::int32_t, BOARD_ENUM_S_TREE_ITEM_TYPE)
#undef BOARD_ENUM_S_TREE_ITEM_TYPE

// Row of the mystery weight table.
#define BOARD_ENUM_MYSTERY_SETTING_TYPE(X) \
  X(Mystery_Basic, 0)                      \
  X(Mystery_Easy, 1)                       \
  X(Mystery_Normal, 2)                     \
  X(Mystery_Hard, 3)                       \
  X(Mystery_Candy, 4)                      \
  X(Mystery_Special, 5)                    \
  X(Mystery_Icecream, 6)                   \
  X(Mystery_IceCreamCreator, 7)            \
  X(Mystery_Bear, 8)                       \
  X(Mystery_Empty, 9)
HOST_NAMED_ENUM(MysterySettingType, std::int32_t, BOARD_ENUM_MYSTERY_SETTING_TYPE)
#undef BOARD_ENUM_MYSTERY_SETTING_TYPE

// Row of the tree weight table.
#define BOARD_ENUM_S_TREE_SETTING_TYPE(X) \
  X(Basic, 0)                             \
  X(Easy, 1)                              \
  X(Normal, 2)                            \
  X(Hard, 3)                              \
  X(Last_Test, 4)
HOST_NAMED_ENUM(S_TreeSettingType, std::int32_t, BOARD_ENUM_S_TREE_SETTING_TYPE)
#undef BOARD_ENUM_S_TREE_SETTING_TYPE

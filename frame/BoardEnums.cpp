/*
 * Supplies the name tables that pair the board's enumerators with their text. A caller passes a
 * value of an enumeration to EnumTableOf, overload resolution picks the function by the argument's
 * type, and Table wraps the matching array in a host::EnumTable under the type's name. The arrays
 * are constant and the functions keep no state, so calls need no set-up or order. An enumerator
 * added to a list in BoardEnums.h needs its row here as well, or its table has no name for it.
 */
#include "frame/BoardEnums.h"

// One table per enumeration, in declaration order; the names are the file format.
namespace {

// E and N are deduced from the array, so a new row is counted without a number to update. The
// parameter has to be a reference to an array, since a plain pointer would lose N. The span views
// the array and copies nothing, which stays valid after the return because the arrays passed here
// have static storage.
template <class E, std::size_t N>
host::EnumTable<E> Table(std::string_view name, const host::EnumEntry<E> (&entries)[N]) {
  return host::EnumTable<E>{name, std::span<const host::EnumEntry<E>>(entries, N)};
}

// Row position and value part ways here: None is at position 0 with value -1, and Donut at
// position 9 with value 20. Go from value to name by searching the rows, not by indexing them. A
// value-initialised ItemType is 0, which is Normal and not None.
constexpr host::EnumEntry<ItemType> kItemType[] = {
    {ItemType::None, "None"},
    {ItemType::Normal, "Normal"},
    {ItemType::Butterfly, "Butterfly"},
    {ItemType::Line_X, "Line_X"},
    {ItemType::Line_Y, "Line_Y"},
    {ItemType::Line_C, "Line_C"},
    {ItemType::Bomb, "Bomb"},
    {ItemType::Rainbow, "Rainbow"},
    {ItemType::CondItem_Last, "CondItem_Last"},
    {ItemType::Donut, "Donut"},
    {ItemType::Spiral, "Spiral"},
    {ItemType::JellyBear, "JellyBear"},
    {ItemType::TimeBomb, "TimeBomb"},
    {ItemType::Mystery, "Mystery"},
    {ItemType::Chameleon, "Chameleon"},
    {ItemType::ZerevOzu, "ZerevOzu"},
    {ItemType::Ghost, "Ghost"},
    {ItemType::Key, "Key"},
    {ItemType::BonusCross, "BonusCross"},
    {ItemType::BonusBomb, "BonusBomb"},
    {ItemType::Misson_Food1, "Misson_Food1"},
    {ItemType::Misson_Food2, "Misson_Food2"},
    {ItemType::Misson_Food3, "Misson_Food3"},
    {ItemType::Misson_Food4, "Misson_Food4"},
};

// Position and value agree here, from 0 for None to 7 for Rnd. The six colours are in capitals, so
// RED in this table and Red in kMissionKind are different texts for the same number 1.
constexpr host::EnumEntry<ColorType> kColorType[] = {
    {ColorType::None, "None"},
    {ColorType::RED, "RED"},
    {ColorType::YELLOW, "YELLOW"},
    {ColorType::GREEN, "GREEN"},
    {ColorType::BLUE, "BLUE"},
    {ColorType::PURPLE, "PURPLE"},
    {ColorType::ORANGE, "ORANGE"},
    {ColorType::Rnd, "Rnd"},
};

// The rows run from the highest value, 101, down to -33, so a value says nothing about its row
// position. No row has value 0, so a value-initialised PanelType has no name in this table. Sprial
// here and Spiral in kItemType are both stored spellings, and changing either would stop it
// matching existing files.
constexpr host::EnumEntry<PanelType> kPanelType[] = {
    {PanelType::Default_Empty, "Default_Empty"},
    {PanelType::Default_Full, "Default_Full"},
    {PanelType::Creator_Empty, "Creator_Empty"},
    {PanelType::Bulb, "Bulb"},
    {PanelType::Stele, "Stele"},
    {PanelType::Stele_Hide, "Stele_Hide"},
    {PanelType::Wafer_floor, "Wafer_floor"},
    {PanelType::Jam, "Jam"},
    {PanelType::JewelTree_D, "JewelTree_D"},
    {PanelType::JewelTree_C, "JewelTree_C"},
    {PanelType::JewelTree_B, "JewelTree_B"},
    {PanelType::JewelTree_A, "JewelTree_A"},
    {PanelType::Ring, "Ring"},
    {PanelType::MagicColor, "MagicColor"},
    {PanelType::S_Tree, "S_Tree"},
    {PanelType::Cracker, "Cracker"},
    {PanelType::Cake_D, "Cake_D"},
    {PanelType::Cake_C, "Cake_C"},
    {PanelType::Cake_B, "Cake_B"},
    {PanelType::Cake_A, "Cake_A"},
    {PanelType::ConveyerBelt, "ConveyerBelt"},
    {PanelType::IceCream_Block, "IceCream_Block"},
    {PanelType::IceCream_Creator, "IceCream_Creator"},
    {PanelType::Bread_Block, "Bread_Block"},
    {PanelType::Fixed_Block, "Fixed_Block"},
    {PanelType::Lolly_Cage, "Lolly_Cage"},
    {PanelType::Ice_Cage, "Ice_Cage"},
    {PanelType::Bottle_Cage, "Bottle_Cage"},
    {PanelType::Creator_Food, "Creator_Food"},
    {PanelType::Creator_Sprial, "Creator_Sprial"},
    {PanelType::Creator_TimeBomb, "Creator_TimeBomb"},
    {PanelType::Creator_Food_Sprial, "Creator_Food_Sprial"},
    {PanelType::Creator_Food_TimeBomb, "Creator_Food_TimeBomb"},
    {PanelType::Creator_Sprial_TimeBomb, "Creator_Sprial_TimeBomb"},
    {PanelType::Creator_Key, "Creator_Key"},
    {PanelType::Creator_Key_Food, "Creator_Key_Food"},
    {PanelType::Creator_Key_TimeBomb, "Creator_Key_TimeBomb"},
    {PanelType::Warp_In, "Warp_In"},
    {PanelType::Warp_Out, "Warp_Out"},
    {PanelType::FoodArrive, "FoodArrive"},
    {PanelType::JellyBearStart, "JellyBearStart"},
};

// Values run from 0 to 4 in row order. ConveyerBeltDir ends at 3, so List has no counterpart
// there.
constexpr host::EnumEntry<DROP_DIR> kDROP_DIR[] = {
    {DROP_DIR::U, "U"},
    {DROP_DIR::D, "D"},
    {DROP_DIR::L, "L"},
    {DROP_DIR::R, "R"},
    {DROP_DIR::List, "List"},
};

// Some names recur in kMissionKind with other numbers: Wafer is 2 here and 31 there, Bear is 4
// here and 36 there. A name or number means something only together with its enumeration.
constexpr host::EnumEntry<MissionType> kMissionType[] = {
    {MissionType::OrderN, "OrderN"},
    {MissionType::OrderS, "OrderS"},
    {MissionType::Wafer, "Wafer"},
    {MissionType::Food, "Food"},
    {MissionType::Bear, "Bear"},
    {MissionType::IceCream, "IceCream"},
    {MissionType::Jam, "Jam"},
    {MissionType::Stele, "Stele"},
};

// Values run without a gap from 0 to 39, equal to the row position. None to Orange share 0 to 6
// with ColorType, but 7 is Donut here and Rnd there, so converting by number holds only up to 6.
constexpr host::EnumEntry<MissionKind> kMissionKind[] = {
    {MissionKind::None, "None"},
    {MissionKind::Red, "Red"},
    {MissionKind::Yellow, "Yellow"},
    {MissionKind::Green, "Green"},
    {MissionKind::Blue, "Blue"},
    {MissionKind::Purple, "Purple"},
    {MissionKind::Orange, "Orange"},
    {MissionKind::Donut, "Donut"},
    {MissionKind::Spiral, "Spiral"},
    {MissionKind::Bread, "Bread"},
    {MissionKind::LollyCage, "LollyCage"},
    {MissionKind::IceCage, "IceCage"},
    {MissionKind::Cracker, "Cracker"},
    {MissionKind::Bottle, "Bottle"},
    {MissionKind::S_Tree, "S_Tree"},
    {MissionKind::Bulb, "Bulb"},
    {MissionKind::Line, "Line"},
    {MissionKind::Line_Line, "Line_Line"},
    {MissionKind::Cross, "Cross"},
    {MissionKind::Cross_Line, "Cross_Line"},
    {MissionKind::Cross_Cross, "Cross_Cross"},
    {MissionKind::Bomb, "Bomb"},
    {MissionKind::Bomb_Line, "Bomb_Line"},
    {MissionKind::Bomb_Cross, "Bomb_Cross"},
    {MissionKind::Bomb_Bomb, "Bomb_Bomb"},
    {MissionKind::Rainbow, "Rainbow"},
    {MissionKind::Rainbow_Line, "Rainbow_Line"},
    {MissionKind::Rainbow_Cross, "Rainbow_Cross"},
    {MissionKind::Rainbow_Bomb, "Rainbow_Bomb"},
    {MissionKind::Rainbow_Rainbow, "Rainbow_Rainbow"},
    {MissionKind::TimeBomb, "TimeBomb"},
    {MissionKind::Wafer, "Wafer"},
    {MissionKind::StrawberryCake, "StrawberryCake"},
    {MissionKind::ChocolatePiece, "ChocolatePiece"},
    {MissionKind::MintCake, "MintCake"},
    {MissionKind::Parfait, "Parfait"},
    {MissionKind::Bear, "Bear"},
    {MissionKind::IceCream, "IceCream"},
    {MissionKind::Jam, "Jam"},
    {MissionKind::Stele, "Stele"},
};

// The order goes clockwise, so the opposite side is two steps on, modulo 4: Top is 1 and gives 3,
// Bottom; Right is 2 and gives 4 mod 4 = 0, Left. Reordering the values would break that.
constexpr host::EnumEntry<ConveyerBeltDir> kConveyerBeltDir[] = {
    {ConveyerBeltDir::Left, "Left"},
    {ConveyerBeltDir::Top, "Top"},
    {ConveyerBeltDir::Right, "Right"},
    {ConveyerBeltDir::Bottom, "Bottom"},
};

// Start has value 0 and is also the default of ConveyerBeltInfo::Type.
constexpr host::EnumEntry<ConveyerBeltType> kConveyerBeltType[] = {
    {ConveyerBeltType::Start, "Start"},
    {ConveyerBeltType::Mid, "Mid"},
    {ConveyerBeltType::End, "End"},
};

// The first ten rows are two runs of five in the same order, so an _Ice outcome is its plain one
// plus 5: Bomb is 2 and Bomb_Ice is 7. A value inserted into one run alone would break that step.
// Last is 21, the number of outcomes before it, so it has to stay at the end and grow with each
// new outcome.
constexpr host::EnumEntry<MysteryItemType> kMysteryItemType[] = {
    {MysteryItemType::Normal, "Normal"},
    {MysteryItemType::Line, "Line"},
    {MysteryItemType::Bomb, "Bomb"},
    {MysteryItemType::XLine, "XLine"},
    {MysteryItemType::Rainbow, "Rainbow"},
    {MysteryItemType::Normal_Ice, "Normal_Ice"},
    {MysteryItemType::Line_Ice, "Line_Ice"},
    {MysteryItemType::Bomb_Ice, "Bomb_Ice"},
    {MysteryItemType::XLine_Ice, "XLine_Ice"},
    {MysteryItemType::Rainbow_Ice, "Rainbow_Ice"},
    {MysteryItemType::Bread1, "Bread1"},
    {MysteryItemType::Bread2, "Bread2"},
    {MysteryItemType::Bread3, "Bread3"},
    {MysteryItemType::Bread4, "Bread4"},
    {MysteryItemType::Bread5, "Bread5"},
    {MysteryItemType::IceCream, "IceCream"},
    {MysteryItemType::JellyBear, "JellyBear"},
    {MysteryItemType::Spiral, "Spiral"},
    {MysteryItemType::TimeBomb, "TimeBomb"},
    {MysteryItemType::Normal_Lolly, "Normal_Lolly"},
    {MysteryItemType::Chameleon, "Chameleon"},
    {MysteryItemType::Last, "Last"},
};

// Apart from Last, the names also occur in kItemType, but the numbers differ: Bomb is 4 here and 5
// there, Donut is 6 here and 20 there. Going from one type to the other needs the name or a
// mapping, not a cast.
constexpr host::EnumEntry<S_TreeItemType> kS_TreeItemType[] = {
    {S_TreeItemType::Normal, "Normal"},
    {S_TreeItemType::Line_X, "Line_X"},
    {S_TreeItemType::Line_Y, "Line_Y"},
    {S_TreeItemType::Line_C, "Line_C"},
    {S_TreeItemType::Bomb, "Bomb"},
    {S_TreeItemType::Rainbow, "Rainbow"},
    {S_TreeItemType::Donut, "Donut"},
    {S_TreeItemType::Spiral, "Spiral"},
    {S_TreeItemType::JellyBear, "JellyBear"},
    {S_TreeItemType::TimeBomb, "TimeBomb"},
    {S_TreeItemType::Mystery, "Mystery"},
    {S_TreeItemType::Chameleon, "Chameleon"},
    {S_TreeItemType::ZerevOzu, "ZerevOzu"},
    {S_TreeItemType::Ghost, "Ghost"},
    {S_TreeItemType::Key, "Key"},
    {S_TreeItemType::Last, "Last"},
};

// Mystery_Icecream has a small c and Mystery_IceCreamCreator a capital one; both spellings are
// stored text and have to stay as they are.
constexpr host::EnumEntry<MysterySettingType> kMysterySettingType[] = {
    {MysterySettingType::Mystery_Basic, "Mystery_Basic"},
    {MysterySettingType::Mystery_Easy, "Mystery_Easy"},
    {MysterySettingType::Mystery_Normal, "Mystery_Normal"},
    {MysterySettingType::Mystery_Hard, "Mystery_Hard"},
    {MysterySettingType::Mystery_Candy, "Mystery_Candy"},
    {MysterySettingType::Mystery_Special, "Mystery_Special"},
    {MysterySettingType::Mystery_Icecream, "Mystery_Icecream"},
    {MysterySettingType::Mystery_IceCreamCreator, "Mystery_IceCreamCreator"},
    {MysterySettingType::Mystery_Bear, "Mystery_Bear"},
    {MysterySettingType::Mystery_Empty, "Mystery_Empty"},
};

// Last_Test is 4 and a row in its own right, so there are five rows and not four.
constexpr host::EnumEntry<S_TreeSettingType> kS_TreeSettingType[] = {
    {S_TreeSettingType::Basic, "Basic"},
    {S_TreeSettingType::Easy, "Easy"},
    {S_TreeSettingType::Normal, "Normal"},
    {S_TreeSettingType::Hard, "Hard"},
    {S_TreeSettingType::Last_Test, "Last_Test"},
};

}  // namespace

// The parameter has no name because only its type counts: EnumTableOf(ItemType::Bomb) and
// EnumTableOf(ItemType{}) return the same whole table. The enumerations are in the global
// namespace like these functions, so an unqualified call in a template of another namespace can
// find the overload through its argument.
host::EnumTable<ItemType> EnumTableOf(ItemType) { return Table("ItemType", kItemType); }
host::EnumTable<ColorType> EnumTableOf(ColorType) { return Table("ColorType", kColorType); }
host::EnumTable<PanelType> EnumTableOf(PanelType) { return Table("PanelType", kPanelType); }
host::EnumTable<DROP_DIR> EnumTableOf(DROP_DIR) { return Table("DROP_DIR", kDROP_DIR); }
host::EnumTable<MissionType> EnumTableOf(MissionType) { return Table("MissionType", kMissionType); }
// The quoted type name is plain text, so renaming the enumeration in C++ would leave it unchanged.
host::EnumTable<MissionKind> EnumTableOf(MissionKind) { return Table("MissionKind", kMissionKind); }
host::EnumTable<ConveyerBeltDir> EnumTableOf(ConveyerBeltDir) { return Table("ConveyerBeltDir", kConveyerBeltDir); }
host::EnumTable<ConveyerBeltType> EnumTableOf(ConveyerBeltType) { return Table("ConveyerBeltType", kConveyerBeltType); }
host::EnumTable<MysteryItemType> EnumTableOf(MysteryItemType) { return Table("MysteryItemType", kMysteryItemType); }
host::EnumTable<S_TreeItemType> EnumTableOf(S_TreeItemType) { return Table("S_TreeItemType", kS_TreeItemType); }
host::EnumTable<MysterySettingType> EnumTableOf(MysterySettingType) { return Table("MysterySettingType", kMysterySettingType); }
// A new enumeration needs its list in BoardEnums.h, an array above and an overload here.
host::EnumTable<S_TreeSettingType> EnumTableOf(S_TreeSettingType) { return Table("S_TreeSettingType", kS_TreeSettingType); }

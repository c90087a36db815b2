/*
 * Checks the name tables of the board enums and the cyclic stepping through their values. A shared
 * template walks a table and converts each entry both ways, while the other tests pin chosen
 * spellings, numbers and neighbours. Stepping relies on the same values being distinct and ordered
 * by number, so a renamed or renumbered entry can fail here even when the code still compiles.
 */
#include "frame/BoardEnums.h"

#include <gtest/gtest.h>

#include <set>

#include "frame/Extensions.h"

namespace {

// Works on whatever the table lists, so new entries are covered without a change here. An
// enumerator left out of the table is not noticed.
template <class E>
void ExpectTableRoundTrips() {
  const auto table = host::TableOf<E>();
  const std::size_t count = table.entries.size();
  std::set<std::string_view> names;
  std::set<int> values;
  for (const auto& entry : table.entries) {
    names.insert(entry.name);
    values.insert(static_cast<int>(entry.value));
    EXPECT_EQ(host::EnumToName(entry.value), entry.name);
    EXPECT_EQ(host::EnumFromName<E>(entry.name), entry.value);
  }
  // Sets drop repeats, so a smaller size reveals a duplicate. Values need to be unique only within
  // one enum: 101 is used by both ItemType and PanelType.
  EXPECT_EQ(names.size(), count) << table.typeName << ": duplicate name";
  EXPECT_EQ(values.size(), count) << table.typeName << ": duplicate value";
}

TEST(BoardEnumsTest, EveryNameRoundTrips) {
  ExpectTableRoundTrips<ItemType>();
  ExpectTableRoundTrips<ColorType>();
  ExpectTableRoundTrips<PanelType>();
  ExpectTableRoundTrips<DROP_DIR>();
  ExpectTableRoundTrips<MissionType>();
  ExpectTableRoundTrips<MissionKind>();
  ExpectTableRoundTrips<ConveyerBeltDir>();
  ExpectTableRoundTrips<ConveyerBeltType>();
  ExpectTableRoundTrips<MysteryItemType>();
  ExpectTableRoundTrips<S_TreeItemType>();
  ExpectTableRoundTrips<MysterySettingType>();
  ExpectTableRoundTrips<S_TreeSettingType>();
}

// Lookup is by exact spelling and case, odd spellings included. Tidying up a name such as
// Creator_Sprial in the table would break these checks, and a near miss yields no value instead of
// the closest entry.
TEST(BoardEnumsTest, NamesMatchLetterForLetter) {
  EXPECT_EQ(host::EnumFromName<PanelType>("Creator_Sprial"), PanelType::Creator_Sprial);
  EXPECT_EQ(static_cast<int>(*host::EnumFromName<PanelType>("Creator_Sprial")), -21);
  EXPECT_EQ(static_cast<int>(*host::EnumFromName<ItemType>("Misson_Food2")), 101);
  EXPECT_EQ(static_cast<int>(*host::EnumFromName<PanelType>("Default_Empty")), 101);
  EXPECT_EQ(static_cast<int>(*host::EnumFromName<PanelType>("JellyBearStart")), -33);
  EXPECT_FALSE(host::EnumFromName<PanelType>("Creator_Spiral"));
  EXPECT_FALSE(host::EnumFromName<ItemType>("Mission_Food2"));
  EXPECT_FALSE(host::EnumFromName<ColorType>("Red"));
  EXPECT_FALSE(host::EnumFromName<ColorType>(""));
}

// Next after the highest value gives the lowest, and Before the lowest gives the highest. For
// PanelType that means Default_Empty (101) is followed by JellyBearStart (-33).
TEST(ExtensionsTest, NextAndBeforeWrapInNumericOrder) {
  EXPECT_EQ(Extensions::Next(ConveyerBeltDir::Bottom), ConveyerBeltDir::Left);
  EXPECT_EQ(Extensions::Next(ConveyerBeltDir::Left), ConveyerBeltDir::Top);
  EXPECT_EQ(Extensions::Before(ConveyerBeltDir::Left), ConveyerBeltDir::Bottom);
  EXPECT_EQ(Extensions::Before(ConveyerBeltDir::Right), ConveyerBeltDir::Top);
  // Declared from the highest value down: the order is still numeric.
  EXPECT_EQ(Extensions::Next(PanelType::Default_Empty), PanelType::JellyBearStart);
  EXPECT_EQ(Extensions::Next(PanelType::Fixed_Block), PanelType::Bread_Block);
  EXPECT_EQ(Extensions::Before(PanelType::Fixed_Block), PanelType::Lolly_Cage);
  // A value outside the table.
  EXPECT_EQ(Extensions::Next(static_cast<ConveyerBeltDir>(9)), ConveyerBeltDir::Left);
  // An unknown value is not an error: Next falls back to the lowest entry and Before to the
  // highest.
  EXPECT_EQ(Extensions::Before(static_cast<ConveyerBeltDir>(9)), ConveyerBeltDir::Bottom);
}

}  // namespace

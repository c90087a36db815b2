#include "host/view/ViewRegistry.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Item {};

// The list must keep exactly the order a plain vector with find-before-add and remove-all gives,
// since input dispatch walks it in order and later entries win ties.
TEST(ViewRegistryTest, KeepsThePlainListsOrderThroughAddsRemovesAndClears) {
  std::vector<Item> items(40);
  host::detail::ViewList<Item> list;
  std::vector<Item*> plain;
  std::mt19937 random(3);
  for (int step = 0; step < 4000; ++step) {
    Item* item = &items[random() % items.size()];
    const unsigned what = random() % 100;
    if (what < 55) {
      host::detail::Register(list, item);
      host::detail::Register(plain, item);
    } else if (what < 99) {
      host::detail::Unregister(list, item);
      host::detail::Unregister(plain, item);
    } else {
      list.clear();
      plain.clear();
    }
    ASSERT_EQ(static_cast<const std::vector<Item*>&>(list), plain) << "step " << step;
  }
}

TEST(ViewRegistryTest, ARemovedItemComesBackAtTheEnd) {
  Item a, b, c;
  host::detail::ViewList<Item> list;
  for (Item* i : {&a, &b, &c, &a}) list.Add(i);
  list.Remove(&a);
  list.Remove(&a);
  list.Add(&a);
  EXPECT_EQ(static_cast<const std::vector<Item*>&>(list), (std::vector<Item*>{&b, &c, &a}));
  list.clear();
  list.Add(&c);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], &c);
}

}  // namespace

// DrawnChanges: a drawer that keeps what it worked out hears of every change to what it watches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/DrawnChanges.h"
#include "host/view/SpriteRenderer.h"

using namespace host;

namespace {

std::vector<const void*> ReadAll(DrawnChanges::Reader& reader) {
  std::vector<const void*> out;
  EXPECT_TRUE(reader.Read([&](const void* what) { out.push_back(what); }));
  return out;
}

// Each way a watched sprite or transform changes lists it once, and no more until it is watched
// again; what is not watched, or does not change, is never listed.
TEST(DrawnChangesTest, AWatchedOneIsListedOnceAtItsNextChange) {
  host::testing::Driver driver;
  DrawnChanges::Reader reader;
  GameObject* top = GameObject::Create("top");
  GameObject* middle = GameObject::Create("middle", &top->transform());
  GameObject* leaf = GameObject::Create("leaf", &middle->transform());
  GameObject* aside = GameObject::Create("aside", &top->transform());
  GameObject* other = GameObject::Create("other");
  auto* sprite = leaf->AddComponent<SpriteRenderer>();
  leaf->transform().SetLocalPosition({1, 0, 0});
  const void* leafTransform = &leaf->transform();
  const void* spriteSeen = static_cast<const Component*>(sprite);
  struct Row {
    std::string what;
    std::function<void()> change;
    std::vector<const void*> listed;
  };
  const std::vector<Row> rows = {
      {"a setter", [&] { sprite->SetColor({1, 0, 0, 1}); }, {spriteSeen}},
      {"a second setter before it is read", [&] {
         sprite->SetFlipX(true);
         sprite->SetAlpha(0.5f);
       }, {spriteSeen}},
      {"its own place", [&] { leaf->transform().SetLocalPosition({2, 0, 0}); }, {leafTransform}},
      {"a grandparent's scale", [&] { top->transform().SetLocalScale({2, 2, 1}); }, {leafTransform}},
      {"a parent's turn", [&] { middle->transform().SetLocalEulerAngles({0, 0, 90}); }, {leafTransform}},
      {"a new parent", [&] { leaf->transform().SetParent(&other->transform()); }, {leafTransform}},
      {"a sibling of a parent moved", [&] { aside->transform().SetLocalPosition({3, 0, 0}); }, {}},
      {"the same place again", [&] { leaf->transform().SetLocalPosition(leaf->transform().localPosition()); }, {}},
      {"the same scale again", [&] { top->transform().SetLocalScale({2, 2, 1}); }, {}},
      {"back to the origin", [&] { leaf->transform().SetLocalPosition({0, 0, 0}); }, {leafTransform}},
      // Equal, but other bits: a mirrored zero may turn a division's sign.
      {"a place of negative zero", [&] { leaf->transform().SetLocalPosition({-0.f, 0, 0}); }, {leafTransform}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    sprite->Watch();
    leaf->transform().Watch();
    ReadAll(reader);
    row.change();
    EXPECT_EQ(ReadAll(reader), row.listed);
    // Listed once: the watch is over until the next read of it (and a repeated place is no change).
    row.change();
    EXPECT_TRUE(ReadAll(reader).empty());
  }
  // Its destruction, so a sprite made later at its address is not taken for it.
  sprite->Watch();
  Object::Destroy(sprite);
  driver.Step();
  EXPECT_EQ(ReadAll(reader), std::vector<const void*>{spriteSeen});
}

// Every reader reads every change made after the watch, whoever watched; one that stops reading
// for too long is told it lost the list, and nothing is kept while no one reads.
TEST(DrawnChangesTest, EachReaderReadsEveryChangeAndOneFarBehindLosesTheList) {
  host::testing::Driver driver;
  auto* sprite = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  const void* seen = static_cast<const Component*>(sprite);
  sprite->Watch();
  sprite->SetColor({1, 0, 0, 1});  // before any reader
  DrawnChanges::Reader a, b;
  EXPECT_TRUE(ReadAll(a).empty());
  sprite->Watch();
  sprite->SetColor({0, 1, 0, 1});
  EXPECT_EQ(ReadAll(a), std::vector<const void*>{seen});
  sprite->Watch();  // a watches again; b has not read yet
  sprite->SetColor({0, 0, 1, 1});
  EXPECT_EQ(ReadAll(b), (std::vector<const void*>{seen, seen}));
  EXPECT_EQ(ReadAll(a), std::vector<const void*>{seen});

  for (std::size_t i = 0; i <= DrawnChanges::kMostKept; ++i) {
    sprite->Watch();
    sprite->SetColor({0, 0, 0, float(i % 2)});
    if (i % 100 == 0) ReadAll(a);
  }
  EXPECT_TRUE(a.Read([](const void*) {}));
  EXPECT_FALSE(b.Read([](const void*) {})) << "b fell behind";
  EXPECT_TRUE(b.Read([](const void*) {})) << "and caught up with the lost read";
}

}  // namespace

// BoardEvent: listeners in the order added, removal by token from anywhere, also while called.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/flow/BoardEvent.h"

namespace {

TEST(BoardEvent, WhatIsLeftAfterRemovalsIsCalledInTheOrderAdded) {
  struct Case {
    const char* name;
    std::vector<int> removed;  // indexes of the listeners, in the order they are removed
  } cases[] = {
      {"none", {}},
      {"first added first, as at a teardown", {0, 1, 2, 3}},
      {"the front half, then a later one", {0, 1, 2, 4}},
      {"last added first", {5, 4, 3}},
      {"every other one", {1, 3, 5}},
      {"all", {2, 0, 5, 1, 4, 3}},
      {"one twice", {2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardEvent<int> event;
    std::vector<std::string> heard;
    std::vector<std::uint64_t> tokens;
    for (int i = 0; i < 6; ++i)
      tokens.push_back(event.Add([&heard, i](int v) { heard.push_back(std::to_string(i) + ":" + std::to_string(v)); }));
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
      bool gone = false;
      for (int r : c.removed) gone = gone || r == i;
      if (!gone) expected.push_back(std::to_string(i) + ":7");
    }
    for (int r : c.removed) event.Remove(tokens[static_cast<std::size_t>(r)]);
    event.Remove(tokens.back() + 100);  // never given: nothing happens
    EXPECT_EQ(event.empty(), expected.empty());
    event.Invoke(7);
    EXPECT_EQ(heard, expected);
    // Tokens still find their listeners after the list was compacted, and new ones come after.
    heard.clear();
    const std::uint64_t late = event.Add([&heard](int v) { heard.push_back("late:" + std::to_string(v)); });
    for (std::uint64_t t : tokens) event.Remove(t);
    event.Invoke(8);
    EXPECT_EQ(heard, std::vector<std::string>{"late:8"});
    event.Remove(late);
    EXPECT_TRUE(event.empty());
  }
}

TEST(BoardEvent, AListenerMayRemoveItselfOrAnotherWhileCalled) {
  BoardEvent<> event;
  std::vector<std::string> heard;
  std::uint64_t first = 0, second = 0;
  first = event.Add([&] {
    heard.push_back("first");
    event.Remove(first);
    event.Remove(second);
  });
  second = event.Add([&] { heard.push_back("second"); });
  event.Add([&] { heard.push_back("third"); });
  event.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third"})) << "a pass calls whom it began with";
  heard.clear();
  event.Invoke();
  EXPECT_EQ(heard, std::vector<std::string>{"third"});
  event.Clear();
  EXPECT_TRUE(event.empty());
}

}  // namespace

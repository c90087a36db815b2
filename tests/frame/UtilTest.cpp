// The game's log switches and the small utilities: object paths and the deep copy.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "frame/Util.h"
#include "frame/spare/Cloner.h"
#include "frame/spare/CsvParser.h"
#include "frame/spare/UnityHelper.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"

namespace {

// The driver records the log lines that the switch test looks for and supplies the scene for the
// path test.
class UtilTest : public ::testing::Test {
 protected:
  // The switches are static and would stay off for later tests if a test ended while one was
  // false.
  void TearDown() override {
    Util::Debug::bLog = Util::Debug::bLogWarning = Util::Debug::bLogError = Util::Debug::bLogException = true;
  }
  host::testing::Driver driver;
};

TEST_F(UtilTest, EachSwitchSilencesItsOwnLevelOnly) {
  bool* switches[] = {&Util::Debug::bLog, &Util::Debug::bLogWarning, &Util::Debug::bLogError,
                      &Util::Debug::bLogException};
  for (int off = 0; off < 4; ++off) {
    SCOPED_TRACE(off);
    // Lines from the round before would otherwise be found again and hide a silenced level.
    driver.ClearLogs();
    *switches[off] = false;
    Util::Debug::Log("info line");
    Util::Debug::LogWarning("warning line");
    Util::Debug::LogError("error line");
    Util::Debug::LogException(std::runtime_error("exception line"));
    *switches[off] = true;
    const char* lines[] = {"info line", "warning line", "error line", "exception line"};
    // Only the level switched off may be missing: with off = 1 the warning is absent and the other
    // three are there.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(driver.HasLog(lines[i]), i != off) << lines[i];
  }
}

// The separator goes between names only, so a root gives its bare name. It may be longer than one
// character.
TEST_F(UtilTest, GetPathJoinsTheNamesFromTheRoot) {
  host::GameObject* root = host::GameObject::Create("root");
  host::GameObject* child = host::GameObject::Create("child", &root->transform());
  host::GameObject* leaf = host::GameObject::Create("leaf", &child->transform());
  EXPECT_EQ(UnityHelper::getPath(leaf, "/"), "root/child/leaf");
  EXPECT_EQ(UnityHelper::getPath(leaf, " > "), "root > child > leaf");
  EXPECT_EQ(UnityHelper::getPath(root, "/"), "root");
  EXPECT_THROW(UnityHelper::getPath(nullptr, "/"), std::invalid_argument);
}

struct Inner {
  int value = 0;
  std::vector<std::string> names;
  // self is a template parameter, so one list gives const references for a source and writable
  // ones for a copy.
  static auto Fields(auto& self) { return std::tie(self.value, self.names); }
};

// One field for each kind the copy has to handle: plain value, sole owner, list of shared owners,
// array and raw pointer.
struct Record {
  std::string title;
  std::unique_ptr<Inner> owned;
  std::vector<std::shared_ptr<Inner>> shared;
  std::array<int, 3> numbers{};
  const Inner* borrowed = nullptr;
  static auto Fields(auto& self) { return std::tie(self.title, self.owned, self.shared, self.numbers, self.borrowed); }
};

// The raw pointer stays null here, which is accepted. A null inside the vector is copied as null,
// so the list keeps its length and positions.
TEST(ClonerTest, DeepCopyOwnsEverythingItCopies) {
  Record source;
  source.title = "stage";
  source.owned = std::make_unique<Inner>(Inner{7, {"a", "b"}});
  source.shared = {std::make_shared<Inner>(Inner{1, {}}), nullptr};
  source.numbers = {1, 2, 3};

  std::unique_ptr<Record> copy = Cloner::DeepCopy(&source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->title, "stage");
  ASSERT_NE(copy->owned, nullptr);
  EXPECT_NE(copy->owned.get(), source.owned.get());
  EXPECT_EQ(copy->owned->names, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(copy->shared.size(), 2u);
  EXPECT_NE(copy->shared[0], source.shared[0]);
  EXPECT_EQ(copy->shared[0]->value, 1);
  EXPECT_EQ(copy->shared[1], nullptr);
  EXPECT_EQ(copy->numbers, source.numbers);
  // Changing the source afterwards shows that the copy holds an Inner of its own, not just another
  // address.
  source.owned->value = 8;
  EXPECT_EQ(copy->owned->value, 7);
}

// 42 and 43 can come only from the constructor of the copy, because the test clears both pointers
// in the source.
struct Preset {
  std::shared_ptr<Inner> shared = std::make_shared<Inner>(Inner{42, {}});
  std::unique_ptr<Inner> owned = std::make_unique<Inner>(Inner{43, {}});
  static auto Fields(auto& self) { return std::tie(self.shared, self.owned); }
};

// A field that is null in the source is skipped: the copy keeps what its constructor made.
TEST(ClonerTest, NullFieldsKeepTheConstructorsDefault) {
  Preset source;
  source.shared = nullptr;
  source.owned = nullptr;
  const auto copy = Cloner::DeepCopy(&source);
  ASSERT_NE(copy->shared, nullptr);
  EXPECT_EQ(copy->shared->value, 42);
  ASSERT_NE(copy->owned, nullptr);
  EXPECT_EQ(copy->owned->value, 43);
}

TEST(ClonerTest, ArgumentErrors) {
  const Record* none = nullptr;
  try {
    // Both faults throw the same type, so the message is what tells them apart.
    Cloner::DeepCopy(none);
    FAIL() << "no error for a null object";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Object cannot be null");
  }
  Inner elsewhere;
  Record borrowing;
  borrowing.borrowed = &elsewhere;  // whose object is it? not for a deep copy to guess
  try {
    Cloner::DeepCopy(&borrowing);
    FAIL() << "no error for a raw pointer";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown type");
  }
}

using Rows = std::vector<std::vector<std::string>>;

// A final line break opens no further row, yet a lone "\n" is one row with one empty field, and
// empty text has no rows. "\r\n" ends a row like "\n". Inside quotes a comma is text and a doubled
// quote stands for one; a quote left open runs to the end.
TEST(CsvParserTest, SplitsRowsAndFieldsAsQuotesSay) {
  const struct {
    const char* text;
    Rows rows;
  } cases[] = {
      {"a,b,c", {{"a", "b", "c"}}},
      {"a,,c\n1,2\r\n", {{"a", "", "c"}, {"1", "2"}}},
      {"\"x,y\",z", {{"x,y", "z"}}},
      {"\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
      {"\"\"", {{""}}},
      {"\"open,to the end", {{"open,to the end"}}},
      {"\n", {{""}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvParser::Parse(c.text), c.rows) << c.text;
}

}  // namespace

/*
 * Checks how the binary store table is decoded and how the decoded table is held. TableBytes
 * builds the byte layout in memory; the plain tests hand it straight to getTable, which fills a
 * map keyed by row index and returns whether the data ended exactly where its count said. The
 * StoreTableResource tests write the same bytes below a temporary resource root and read them
 * through Data(), which keeps a loaded table between calls, so the fixture unloads it before and
 * after each test.
 */
#include "frame/spare/TableInappDatabase.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/core/Log.h"
#include "host/io/Resources.h"

#include "LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds a table the way its writer lays it out.
struct TableBytes {
  Bytes b;
  // Low byte first: Int(300) appends 2C 01 00 00. Shifting the unsigned value keeps the sign out
  // of it, so Int(-1) gives four FF bytes.
  TableBytes& Int(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The length goes first in groups of 7 bits, low group first, with the high bit set while more
  // follow: 200 becomes C8 01. The do-while still writes one 00 byte for an empty string.
  TableBytes& Str(std::string_view s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    do {
      const std::uint8_t group = n & 0x7F;
      n >>= 7;
      b.push_back(n ? group | 0x80 : group);
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Deriving the fourth column from gold keeps the two distinct, so swapped columns would fail:
  // 5000 is followed by 500.
  TableBytes& Row(int index, int gold, std::string_view token, std::string_view id) {
    return Int(index).Int(1).Int(gold).Int(gold / 10).Int(300).Int(2).Str(token).Str(id);
  }
};

TEST(StoreTableTest, ReadsRowsAndReportsWhetherTheDataEndedExactly) {
  const std::string longId(200, 'x');  // a two-group length
  const Bytes whole =
      TableBytes{}.Int(3).Row(0, 1000, "tok0", "gold_1").Row(7, 5000, "", longId).Row(2, 300, "토큰", "패키지").b;
  std::optional<TableInappDatabase::Table> table;
  ASSERT_TRUE(TableInappDatabase::getTable(whole, table));
  ASSERT_EQ(table->size(), 3u);
  const TableInappDatabase& r = table->at(7);
  EXPECT_EQ(r.index, 7);
  EXPECT_EQ(r.saleType, 1);
  EXPECT_EQ(r.gold, 5000);
  EXPECT_EQ(r.salegold, 500);
  EXPECT_EQ(r.productkind, 300);
  EXPECT_EQ(r.myItem, 2);
  EXPECT_EQ(r.adjustToken, "");
  EXPECT_EQ(r.id, longId);
  EXPECT_EQ(table->at(0).id, "gold_1");
  EXPECT_EQ(table->at(2).id, "패키지");

  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<int> rowsKept;
  };
  Bytes trailing = whole;
  trailing.push_back(0);
  // Rows read before the fault stay, and rowsKept lists them by ascending index, not in written
  // order. A repeated index ends the reading: row 4 stays, and row 5 after it is not reached.
  const Case cases[] = {
      {"trailing bytes", trailing, {0, 2, 7}},
      {"count larger than the rows", TableBytes{}.Int(3).Row(0, 1, "a", "b").Row(1, 1, "a", "b").b, {0, 1}},
      {"short last row", Bytes(whole.begin(), whole.end() - 2), {0, 7}},
      {"repeated index", TableBytes{}.Int(3).Row(4, 1, "a", "b").Row(4, 2, "c", "d").Row(5, 1, "e", "f").b, {4}},
      {"negative count", TableBytes{}.Int(-1).b, {}},
      {"no count", Bytes{1, 0}, {}},
      {"empty", Bytes{}, {}},
      {"length beyond the data",
       TableBytes{}.Int(1).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Str("a").Int(0x7FFF).b,
       {}},
      {"length of six groups",
       [] {
         // A length of zero spread over six groups: the value is harmless, but a 32-bit length
         // takes at most five groups.
         auto t = TableBytes{}.Int(1).Int(9).Int(0).Int(0).Int(0).Int(0).Int(0);
         t.b.insert(t.b.end(), {0x80, 0x80, 0x80, 0x80, 0x80, 0x00});
         return t.b;
       }(),
       {}},
      {"length above int32",
       [] {
         // Five groups that decode to 4294967295, which does not fit a signed 32-bit length.
         auto t = TableBytes{}.Int(1).Int(9).Int(0).Int(0).Int(0).Int(0).Int(0);
         t.b.insert(t.b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
         return t.b;
       }(),
       {}},
      // A zip archive where a binary table was expected: "PK\3\4" reads as a count of 67 million.
      {"zip header", Bytes{'P', 'K', 3, 4, 20, 0, 9, 0, 8, 0}, {}},
  };
  for (const Case& c : cases) {
    std::optional<TableInappDatabase::Table> t;
    EXPECT_FALSE(TableInappDatabase::getTable(c.bytes, t)) << c.name;
    // Even a failed read leaves a map behind, empty if no row was complete.
    ASSERT_TRUE(t) << c.name;
    std::vector<int> kept;
    for (const auto& [index, row] : *t) kept.push_back(index);
    EXPECT_EQ(kept, c.rowsKept) << c.name;
  }
}

TEST(StoreTableTest, GetTableAddsToAGivenMap) {
  std::optional<TableInappDatabase::Table> table = TableInappDatabase::Table{};
  (*table)[9].id = "kept";
  ASSERT_TRUE(TableInappDatabase::getTable(TableBytes{}.Int(1).Row(1, 10, "t", "i").b, table));
  EXPECT_EQ(table->size(), 2u);
  EXPECT_EQ(table->at(9).id, "kept");
}

class StoreTableResource : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("brillora-store-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Table");
    previous_ = host::Resources::Root();
    host::Resources::SetRoot(root_);
    // The held table outlives a test, so one loaded from another root must go first.
    TableInappDatabase::Unload();
  }
  void TearDown() override {
    TableInappDatabase::Unload();
    host::Resources::SetRoot(previous_);
    fs::remove_all(root_);
  }
  void Write(const Bytes& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Data() reads them.
    std::ofstream(root_ / "Table/5_store", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path root_, previous_;
  LogCapture log_;
};

TEST_F(StoreTableResource, AMissingTableIsRetriedOnEveryUse) {
  EXPECT_EQ(TableInappDatabase::Data(), nullptr);
  EXPECT_EQ(TableInappDatabase::Data(), nullptr);
  Write(TableBytes{}.Int(1).Row(3, 10, "t", "i").b);
  const auto* data = TableInappDatabase::Data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->at(3).gold, 10);
  EXPECT_TRUE(log_.lines.empty());
}

// The count promises two rows but one follows. getTable alone would keep row 3; Data() drops it
// and gives an empty map instead.
TEST_F(StoreTableResource, ADamagedTableGivesAnEmptyMapAndOneLogLine) {
  Write(TableBytes{}.Int(2).Row(3, 10, "t", "i").b);
  const auto* data = TableInappDatabase::Data();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->empty());
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_NE(log_.lines[0].find("Table/5_store"), std::string::npos);
  // Loaded once: the damaged table is not read again.
  EXPECT_EQ(TableInappDatabase::Data(), data);
  EXPECT_EQ(log_.lines.size(), 1u);
}

}  // namespace

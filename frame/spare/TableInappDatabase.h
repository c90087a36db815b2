#pragma once
// TableInappDatabase: a row of the binary store table, and the reader of that table.
//
// The table is a count (int32, little-endian) followed by that many rows of six int32 fields and two
// strings; a string is its UTF-8 byte count in 7-bit groups (lowest first, top bit = more follows)
// and then its bytes. Every count and length is checked against the bytes that remain, so a damaged
// or hostile table never reads out of bounds nor reserves memory it does not hold. Nothing else in
// the game reads this table; the text store table of TableDataManager is the one the shops use.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class TableInappDatabase {
 public:
  using Table = std::map<int, TableInappDatabase>;

  // Bounds-checked little-endian reader over the table's bytes.
  class Reader {
   public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ReadInt32(int& out);
    // A 7-bit-group length (at most five groups, within int32) and that many bytes.
    bool ReadString(std::string& out);
    std::size_t Remaining() const { return bytes_.size() - position_; }

   private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
  };

  int index = 0;
  int saleType = 0;
  int gold = 0;
  int salegold = 0;
  int productkind = 0;
  int myItem = 0;
  std::string adjustToken;
  std::string id;

  // The rows of "Table/5_store", loaded on first use; null while that resource is missing (every
  // later use tries again). A damaged table gives an empty map and a log line.
  static const Table* Data();
  // Loads `directory` + "/5_store"; nothing when the resource is missing.
  static std::optional<Table> LodTableDir(std::string_view directory);
  // Adds each row under its index (creating the map when it holds none); true when the reading ended
  // exactly at the last byte. Short data, a bad length or a repeated index stop the reading; the rows
  // added before stay and the result is false.
  static bool getTable(std::span<const std::uint8_t> bytes, std::optional<Table>& table);
  // Reads one row's fields in file order.
  static bool readData(TableInappDatabase& row, Reader& reader);

  // Drops the loaded table, so the next Data() loads again.
  static void Unload();
};

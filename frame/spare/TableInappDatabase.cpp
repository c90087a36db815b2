/*
 * Decodes the binary store table and keeps one loaded copy for the whole program. Data() fills
 * that copy through LodTableDir, which has getTable read the rows in order through a Reader. A
 * failed read stops the chain at once, and LodTableDir then drops the partial rows.
 */
#include "frame/spare/TableInappDatabase.h"

#include <limits>

#include "frame/Util.h"
#include "host/io/Resources.h"

namespace {

// Empty means not loaded yet, which differs from a loaded map without rows.
std::optional<TableInappDatabase::Table>& Loaded() {
  static std::optional<TableInappDatabase::Table> data;
  return data;
}

}  // namespace

bool TableInappDatabase::Reader::ReadInt32(int& out) {
  if (Remaining() < 4) return false;
  std::uint32_t v = 0;
  // The lowest byte comes first: 2C 01 00 00 gives 44 + 256 = 300.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 4;
  out = static_cast<int>(v);
  return true;
}

bool TableInappDatabase::Reader::ReadString(std::string& out) {
  std::uint64_t length = 0;
  for (int group = 0;; ++group) {
    if (group == 5 || Remaining() < 1) return false;
    const std::uint8_t b = bytes_[position_++];
    // AC 02 gives 44 + (2 << 7) = 300. Five groups carry up to 35 bits, hence the 64-bit sum.
    length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * group);
    if ((b & 0x80) == 0) break;
  }
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) || length > Remaining())
    return false;
  out.assign(reinterpret_cast<const char*>(bytes_.data() + position_), static_cast<std::size_t>(length));
  position_ += static_cast<std::size_t>(length);
  return true;
}

// The && chain fixes the read order and stops at the first failure, leaving later fields at their
// defaults.
bool TableInappDatabase::readData(TableInappDatabase& row, Reader& reader) {
  return reader.ReadInt32(row.index) && reader.ReadInt32(row.saleType) && reader.ReadInt32(row.gold) &&
         reader.ReadInt32(row.salegold) && reader.ReadInt32(row.productkind) && reader.ReadInt32(row.myItem) &&
         reader.ReadString(row.adjustToken) && reader.ReadString(row.id);
}

bool TableInappDatabase::getTable(std::span<const std::uint8_t> bytes, std::optional<Table>& table) {
  if (!table) table.emplace();
  Reader reader(bytes);
  int count = 0;
  if (!reader.ReadInt32(count) || count < 0) return false;
  // No room is reserved from the count: a damaged count only ends the loop at the first short row.
  for (int i = 0; i < count; ++i) {
    TableInappDatabase row;
    if (!readData(row, reader)) return false;
    // A repeated index fails the table; the row stored first is kept.
    if (!table->emplace(row.index, std::move(row)).second) return false;
  }
  return reader.Remaining() == 0;
}

std::optional<TableInappDatabase::Table> TableInappDatabase::LodTableDir(std::string_view directory) {
  const std::string path = std::string(directory) + "/5_store";
  const auto bytes = host::Resources::LoadBytes(path);
  if (!bytes) return std::nullopt;
  std::optional<Table> table;
  if (!getTable(*bytes, table)) {
    Util::Debug::LogError("TableInappDatabase: " + path + " is not a whole store table; no rows loaded");
    // An empty map rather than nothing, so Data() keeps it and does not load the damaged table
    // again until Unload().
    return Table{};
  }
  return table;
}

const TableInappDatabase::Table* TableInappDatabase::Data() {
  auto& data = Loaded();
  if (!data) data = LodTableDir("Table");
  return data ? &*data : nullptr;
}

void TableInappDatabase::Unload() { Loaded().reset(); }

// Feeds arbitrary bytes to the binary store table reader: it must never read out of bounds nor
// reserve memory from a damaged count, and never keep more rows than the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/spare/TableInappDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<TableInappDatabase::Table> table;
  TableInappDatabase::getTable({data, size}, table);
  if (!table) std::abort();
  // Each row takes at least 26 bytes after the 4-byte count.
  if (table->size() * 26 + 4 > size && !table->empty()) std::abort();
  return 0;
}

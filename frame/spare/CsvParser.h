#pragma once
// CsvParser: the rows of a comma-separated-value text, from StreamTokenizer's tokens.
//
// One row per line ('\n'; a '\r' before it is dropped; no row after a final line break). Fields are
// split at commas outside quotes; inside quotes a comma is text and two quotes are one quote. A
// quoted field ends at its line's end when its closing quote is missing.

#include <string>
#include <string_view>
#include <vector>

class CsvParser {
 public:
  static std::vector<std::vector<std::string>> Parse(std::string_view text);
};

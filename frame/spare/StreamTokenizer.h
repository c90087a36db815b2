#pragma once
// StreamTokenizer: splits one line of comma-separated values into Tokens: a Comma for each ',', a
// Quote for each '"', and a Value for each run of other characters. CsvParser builds fields of them.

#include <optional>
#include <string_view>

#include "frame/spare/Token.h"

class StreamTokenizer {
 public:
  explicit StreamTokenizer(std::string_view line) : rest_(line) {}

  // The next token of the line, or nothing at its end.
  std::optional<Token> Next();

 private:
  std::string_view rest_;
};

/*
 * Cuts the text into lines and builds a row from each line's tokens with two quote flags. The
 * flags start afresh on every line, so a quoted field cannot span a line break. An empty text
 * gives no rows, while a blank line gives a row with one empty field.
 */
#include "frame/spare/CsvParser.h"

#include "frame/spare/StreamTokenizer.h"

namespace {

std::vector<std::string> ParseLine(std::string_view line) {
  std::vector<std::string> fields(1);
  StreamTokenizer tokens(line);
  bool quoted = false;
  bool quoteJustClosed = false;  // a quote right after a closing one is a quote in the text
  while (const auto token = tokens.Next()) {
    switch (token->Type()) {
      case TokenType::Quote:
        if (quoted) {
          quoted = false;
          quoteJustClosed = true;
          // Jumps past the reset below the switch, so the flag lasts for exactly one more token.
          continue;
        }
        // In "a""b" the third quote finds the flag set, adds one quote and reopens, giving a"b.
        if (quoteJustClosed) fields.back() += '"';
        quoted = true;
        break;
      case TokenType::Comma:
        if (quoted) {
          fields.back() += ',';
        } else {
          fields.emplace_back();
        }
        break;
      case TokenType::Value: fields.back() += token->Value(); break;
    }
    quoteJustClosed = false;
  }
  return fields;
}

}  // namespace

std::vector<std::vector<std::string>> CsvParser::Parse(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    rows.push_back(ParseLine(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return rows;
}

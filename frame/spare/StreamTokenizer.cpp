/*
 * Eats the line from the front, one token per call. Tokens own their text, but the unread rest is
 * a view, so the line's characters must outlive the tokenizer.
 */
#include "frame/spare/StreamTokenizer.h"

#include <string>

std::optional<Token> StreamTokenizer::Next() {
  if (rest_.empty()) return std::nullopt;
  const char first = rest_.front();
  if (first == ',' || first == '"') {
    rest_.remove_prefix(1);
    return Token(first == ',' ? TokenType::Comma : TokenType::Quote, std::string(1, first));
  }
  // With no separator left, the run takes the whole rest.
  const std::size_t end = std::min(rest_.find_first_of(",\""), rest_.size());
  Token value(TokenType::Value, std::string(rest_.substr(0, end)));
  rest_.remove_prefix(end);
  return value;
}

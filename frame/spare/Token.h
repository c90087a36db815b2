#pragma once
// Token: one element of a comma-separated-value line as a small reader produces it.

#include <string>
#include <utility>

enum class TokenType { Comma = 0, Quote = 1, Value = 2 };

class Token {
 public:
  Token(TokenType type, std::string value) : type_(type), value_(std::move(value)) {}

  const std::string& Value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  TokenType Type() const { return type_; }
  void SetType(TokenType type) { type_ = type; }

 private:
  TokenType type_;
  std::string value_;
};

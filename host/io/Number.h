#pragma once
// Number: the one strict reader of numbers in outside text (settings, stored values, table fields,
// file names, command lines).
//
// The whole text must be the number: an optional '-' then decimal digits, no blanks, no '+', no
// leading or trailing junk. A value outside the type's range is refused, never saturated.
//
//   if (auto frames = host::ParseNumber<long>(arg)) ...   // "600" -> 600; "6e2", " 6", "" -> nothing

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace host {

// The integer or floating-point value of the whole text, or nothing.
template <class T>
requires(std::integral<T> || std::floating_point<T>) &&
    (!std::same_as<T, bool>)std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// The value of one hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

}  // namespace host

#pragma once
// Score arithmetic that stops at the largest value instead of wrapping round: a play's score is
// 64-bit, a piece's score (a template's score times a combo count) and the 32-bit fields it is
// reported through are held at the int range.

#include <cstdint>
#include <limits>

namespace Score {

inline int Times(int score, int times) {
  const std::int64_t product = std::int64_t{score} * times;
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

inline std::int64_t Add(std::int64_t total, std::int64_t score) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(total, score, &sum)) return sum;
  return score > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The score for a 32-bit field.
inline int Clamped(std::int64_t score) {
  if (score > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (score < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(score);
}

}  // namespace Score

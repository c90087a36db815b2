#pragma once
// WeightedDraw: the one weighted draw over a row of a weight table.
//
// The caller takes r uniform in [0, total) (r = 0 when the total is 0) from the game's random
// source; Pick walks the outcomes in order, adding each weight to a running sum, and gives the first
// outcome at which r < running sum. Negative weights count as 0.

#include <span>
#include <string>
#include <vector>

class WeightedDraw {
 public:
  // The index of the outcome that r falls on, or -1 when none qualifies (all weights 0, r too large).
  static int Pick(std::span<const int> weights, long long r);
  // The same, walking only the outcomes listed in `indexes`, in that order; indexes outside the row
  // are skipped.
  static int Pick(std::span<const int> weights, long long r, std::span<const int> indexes);
  // The sum of the weights (of those listed in `indexes`, for the second form).
  static long long Total(std::span<const int> weights);
  static long long Total(std::span<const int> weights, std::span<const int> indexes);

  // The check of a weight table read from a file: false with the reason when there are fewer than
  // `rows` rows, a row is shorter than `outcomes`, a weight is negative or a row's sum does not fit
  // an int.
  static bool CheckRows(const std::vector<std::vector<int>>& list, int rows, int outcomes, std::string& error);
};

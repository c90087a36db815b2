/*
 * Draws an outcome from a row of integer weights and checks whole tables of such rows. The Pick
 * and Total overloads read weights through one helper, which counts negative weights and indexes
 * outside the row as 0, so a Total is the range its matching Pick covers. Sums are long long, so
 * adding large int weights does not overflow an int.
 */
#include "frame/WeightedDraw.h"

#include <limits>

namespace {

long long Weight(std::span<const int> weights, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= weights.size()) return 0;
  return weights[static_cast<std::size_t>(index)] > 0 ? weights[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

int WeightedDraw::Pick(std::span<const int> weights, long long r) {
  if (r < 0) r = 0;
  long long sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += Weight(weights, static_cast<int>(i));
    // With weights {2, 0, 3}, r = 1 gives 0 and r = 2 gives 2: a zero weight leaves the sum
    // unchanged, so outcome 1 cannot be drawn.
    if (r < sum) return static_cast<int>(i);
  }
  return -1;
}

int WeightedDraw::Pick(std::span<const int> weights, long long r, std::span<const int> indexes) {
  if (r < 0) r = 0;
  long long sum = 0;
  // An index listed twice adds its weight twice, here and in Total.
  for (const int index : indexes) {
    const long long w = Weight(weights, index);
    if (w == 0) continue;
    sum += w;
    if (r < sum) return index;
  }
  return -1;
}

long long WeightedDraw::Total(std::span<const int> weights) {
  long long sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) sum += Weight(weights, static_cast<int>(i));
  return sum;
}

long long WeightedDraw::Total(std::span<const int> weights, std::span<const int> indexes) {
  long long sum = 0;
  for (const int index : indexes) sum += Weight(weights, index);
  return sum;
}

bool WeightedDraw::CheckRows(const std::vector<std::vector<int>>& list, int rows, int outcomes, std::string& error) {
  if (list.size() < static_cast<std::size_t>(rows)) {
    error = "List_Prob: expected at least " + std::to_string(rows) + " rows, got " + std::to_string(list.size());
    return false;
  }
  // Rows beyond `rows` and weights beyond `outcomes` are checked too.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "List_Prob[" + std::to_string(i) + "]";
    if (list[i].size() < static_cast<std::size_t>(outcomes)) {
      error =
          where + ": expected at least " + std::to_string(outcomes) + " weights, got " + std::to_string(list[i].size());
      return false;
    }
    long long sum = 0;
    for (const int w : list[i]) {
      if (w < 0) {
        error = where + ": negative weight " + std::to_string(w);
        return false;
      }
      sum += w;
    }
    if (sum > std::numeric_limits<int>::max()) {
      error = where + ": weights sum past " + std::to_string(std::numeric_limits<int>::max());
      return false;
    }
  }
  return true;
}

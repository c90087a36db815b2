#pragma once
// Random: the game's one seedable random source (xorshift128).
//
// Every random choice of the game goes through here, so a play is reproducible from its seed; tests
// seed it (the Driver seeds 0). Frame thread only.

#include <cstdint>

namespace host {

class Random {
 public:
  static void InitState(std::uint32_t seed);

  // An integer in [min, max): the maximum is excluded. Returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [min, max]: both ends included (min when max <= min).
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1], both ends included.
  static float value();

  // The raw next 32 bits.
  static std::uint32_t NextUInt();
};

}  // namespace host

/*
 * Holds one shared four-word state that NextUInt advances; the other draws go through it, so an
 * added or removed draw shifts the results after it.
 */
#include "host/core/Random.h"

namespace host {
namespace {

struct State {
  std::uint32_t x, y, z, w;
};

State Seeded(std::uint32_t seed) {
  // Spread one word over four with the Mersenne-Twister seeding step, so small seeds differ at once.
  State s{};
  s.x = seed;
  // The state can't be all zero, which would make NextUInt return 0 forever: if y is 0, z is 1.
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  return s;
}

State state = Seeded(0);

}  // namespace

void Random::InitState(std::uint32_t seed) { state = Seeded(seed); }

std::uint32_t Random::NextUInt() {
  std::uint32_t t = state.x ^ (state.x << 11);
  state.x = state.y;
  state.y = state.z;
  state.z = state.w;
  state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
  return state.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since the difference can overflow int: -2000000000 to 2000000000
  // spans 4000000000.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // Negated so a NaN bound also returns min, without a draw.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  const float v = minInclusive + (maxInclusive - minInclusive) * value();
  return v > maxInclusive ? maxInclusive : v;
}

// A float holds 23 bits exactly, so the largest draw gives exactly 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

}  // namespace host

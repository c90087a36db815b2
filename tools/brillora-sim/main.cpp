// brillora-sim: plays a packed stage headless, one JSON line per play.
//
//   brillora-sim --stage N [--seed S] [--plays P] [--resources DIR] [--booster K,X,Y]
//                [--swap X1,Y1,X2,Y2]...
//
// --stage      the stage number (its packed record "Data/Stage/N")
// --seed       the seed of the first play (default 1); play k uses seed S + k
// --plays      how many plays (default 1)
// --resources  the resource folder (default: the build's)
// --booster    at the first wait, booster K (0 hammer, 1 cross bomb, 2 thunder) is granted, picked
//              and used on cell X,Y (0 to 8 each); then the simple player goes on
// --swap       repeatable: the first moves, in order, each a press on cell X1,Y1 dragged onto
//              X2,Y2 when the board waits (after the booster); then the simple player goes on
//
// --rate      FIRST-LAST: rates the stages of the range instead (see Rating.h), each played --plays
//              times (default 200) with seeds 1..P on --jobs workers (default: every core)
//
// Each line has stage, seed, result ("clear", "fail" or "error"), failType, moves, score, stars,
// frames and milliseconds; an error line has a reason instead. Every line ends with goals_left, the
// goals still short when the play ended ([{"kind":"Red","count":3}], empty on a clear). The tool exits 1 when any play is an
// error or left a scripted swap or the booster unplayed (each told on standard error), 2 on a bad
// command line.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessPlay.h"
#include "Rating.h"

namespace {

// "A,B,C,..." of `n` whole numbers in 0..`max`.
bool ParseInts(const char* text, int n, long max, long* v) {
  const char* p = text;
  for (int i = 0; i < n; ++i) {
    char* end = nullptr;
    v[i] = std::strtol(p, &end, 10);
    if (end == p || *end != (i < n - 1 ? ',' : '\0') || v[i] < 0 || v[i] > max) return false;
    p = end + 1;
  }
  return true;
}

constexpr const char* kUsage =
    "usage: brillora-sim --stage N [--seed S] [--plays P] [--resources DIR] [--booster K,X,Y]\n"
    "                    [--swap X1,Y1,X2,Y2]...\n"
    "       brillora-sim --rate FIRST-LAST [--plays P] [--jobs N] [--resources DIR]\n"
    "Plays a packed stage headless with a simple player; prints one JSON line per play.\n"
    "--rate plays each stage of the range P times instead (seeds 1 to P, default 200) on N worker\n"
    "processes (default: every core) and prints one line per stage, then a summary line.\n";

bool ParseLong(const char* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

// "K,X,Y" with K in 0..2 and X, Y in 0..8.
bool ParseBooster(const char* text, BoosterUse& use) {
  long v[3];
  const char* p = text;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    v[i] = std::strtol(p, &end, 10);
    if (end == p || *end != (i < 2 ? ',' : '\0')) return false;
    p = end + 1;
  }
  if (v[0] < 0 || v[0] > 2 || v[1] < 0 || v[1] > 8 || v[2] < 0 || v[2] > 8) return false;
  use = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2])};
  return true;
}

int Bad(const std::string& why) {
  std::cerr << "brillora-sim: " << why << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long stage = -1, seed = 1, plays = -1;
  std::string resources = BRILLORA_RES_DIR;
  std::optional<BoosterUse> booster;
  std::vector<ScriptedSwap> swaps;
  RateArgs rate;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 >= argc) return Bad(std::string(arg) + " needs a value");
    const char* value = argv[++i];
    if (arg == "--stage") {
      if (!ParseLong(value, stage) || stage < 0) return Bad("--stage: not a stage number: " + std::string(value));
    } else if (arg == "--seed") {
      if (!ParseLong(value, seed) || seed < 0) return Bad("--seed: not a seed: " + std::string(value));
    } else if (arg == "--plays") {
      if (!ParseLong(value, plays) || plays < 1) return Bad("--plays: not a count: " + std::string(value));
    } else if (arg == "--booster") {
      BoosterUse use;
      if (!ParseBooster(value, use)) return Bad("--booster: not K,X,Y (K 0 to 2, X and Y 0 to 8): " + std::string(value));
      booster = use;
    } else if (arg == "--swap") {
      long v[4];
      if (!ParseInts(value, 4, 8, v)) return Bad("--swap: not X1,Y1,X2,Y2 (each 0 to 8): " + std::string(value));
      // A drag only ever swaps a cell with its neighbour; anything else could never be played.
      if (std::labs(v[0] - v[2]) + std::labs(v[1] - v[3]) != 1)
        return Bad("--swap: the two cells are not side by side: " + std::string(value));
      swaps.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])});
    } else if (ParseRateArg(arg, value, rate)) {
      if (!rate.error.empty()) return Bad(rate.error);
    } else if (arg == "--resources") {
      resources = value;
    } else {
      return Bad("unknown option " + std::string(arg));
    }
  }
  if (rate.first > 0) {
    if (stage >= 0 || booster || !swaps.empty() || seed != 1)
      return Bad("--rate plays seeds 1 to P by the simple player alone: no --stage, --seed, --booster or --swap");
    return RateStages(rate, plays, resources);
  }
  if (rate.jobs > 0) return Bad("--jobs goes with --rate");
  if (stage < 0) return Bad("--stage is needed");
  if (plays < 0) plays = 1;
  int status = 0;
  for (long k = 0; k < plays; ++k) {
    const PlayResult r = HeadlessPlay::Play(static_cast<int>(stage), static_cast<std::uint32_t>(seed + k), resources, {}, booster, swaps);
    std::cout << r.Json() << std::endl;
    if (r.result == "error" || r.unplayed > 0) status = 1;
  }
  return status;
}

// brillora-sim: plays a packed stage headless, one JSON line per play.
//
//   brillora-sim --stage N [--seed S] [--plays P] [--resources DIR] [--booster K,X,Y]
//                [--swap X1,Y1,X2,Y2]... [--continues N] [--ads] [--progress DIR]
//                [--events DIR]
//   brillora-sim --rate FIRST-LAST [--plays P] [--jobs N] [--resources DIR]
//
// --rate rates the stages of the range instead (see Rating.h): each played --plays times (default
// 200) with seeds 1..P on --jobs workers (default: every core), one line per stage.
//
// The options are told in kUsage below. Each line has stage, seed, result ("clear", "fail" or
// "error"), failType, moves, score, stars, frames and milliseconds; an error line has a reason
// instead. Every line ends with goals_left, the goals still short when the play ended
// ([{"kind":"Red","count":3}], empty on a clear). The tool exits 1 when any play is an error or left
// a scripted swap or the booster unplayed (each told on standard error), 2 on a bad command line (a
// stage the folder does not hold among them).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessPlay.h"
#include "Rating.h"
#include "host/clients/ClientRecord.h"
#include "host/io/Files.h"
#include "host/io/Number.h"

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
    "                    [--swap X1,Y1,X2,Y2]... [--continues N] [--ads] [--progress DIR]\n"
    "                    [--events DIR]\n"
    "       brillora-sim --rate FIRST-LAST [--plays P] [--jobs N] [--resources DIR]\n"
    "Plays a packed stage headless with a simple player; prints one JSON line per play.\n"
    "  --stage N           the stage to play (its packed record Data/Stage/N), 1 or more\n"
    "  --seed S            the seed of the first play, 0 to 4294967295 (default 1); play k uses S + k\n"
    "  --plays P           how many plays (default 1)\n"
    "  --resources DIR     the resource folder (default: the build's)\n"
    "  --booster K,X,Y     at the first wait, booster K (0 hammer, 1 cross bomb, 2 thunder) is\n"
    "                      granted and used on cell X,Y (0 to 8 each); then the simple player goes on\n"
    "  --swap X1,Y1,X2,Y2  repeatable: the first moves, in order, each a drag from cell X1,Y1 onto\n"
    "                      its neighbour X2,Y2 when the board waits; then the simple player goes on\n"
    "  --continues N       play through the game's own windows (goals, result, continue, game\n"
    "                      over), taking up to N continues a play (default 0) before giving up;\n"
    "                      play 1 starts from the map, the next ones by replay; the line adds\n"
    "                      continues, gold, bank, star_total, best_stars, best_score, cleared\n"
    "  --ads               (through the windows) the desktop ad client loads and plays each ad at\n"
    "                      once (the player takes rewarded ones only for continues); without, none loads\n"
    "  --progress DIR      (through the windows) the saved progress, kept in DIR/preferences.dat\n"
    "  --rate FIRST-LAST   rate the stages of the range instead: each played P times (default 200)\n"
    "                      with seeds 1 to P, one line per stage, then a summary line\n"
    "  --jobs N            worker processes for --rate (default: every core)\n"
    "  --events DIR        append each play's analytics and attribution events to DIR/analytics.jsonl\n"
    "                      and DIR/attribution.jsonl\n"
    "  --help              this text\n"
    "Exit status: 0 when every play ends in a clear or a fail, 1 when a play is an error or a\n"
    "booster or swap goes unplayed, 2 on a bad command line.\n";

// The options, each taking a value.
constexpr std::string_view kOptions[] = {"--stage", "--seed",      "--plays",    "--resources", "--booster", "--swap",
                                         "--rate",  "--jobs",      "--continues", "--progress", "--events"};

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
  int stage = -1;
  std::uint32_t seed = 1;
  long plays = -1;  // -1: not given
  std::string resources = BRILLORA_RES_DIR;
  std::optional<BoosterUse> booster;
  std::vector<ScriptedSwap> swaps;
  RateArgs rate;
  WindowedRun windowed;
  bool throughWindows = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--ads") {
      windowed.ads = throughWindows = true;
      continue;
    }
    if (std::find(std::begin(kOptions), std::end(kOptions), arg) == std::end(kOptions))
      return Bad("unknown option " + std::string(arg));
    if (i + 1 >= argc) return Bad(std::string(arg) + " needs a value");
    const char* value = argv[++i];
    if (arg == "--stage") {
      const auto n = host::ParseNumber<int>(value);
      if (!n || *n < 1) return Bad("--stage: not a stage number (a whole number from 1): " + std::string(value));
      stage = *n;
    } else if (arg == "--seed") {
      const auto n = host::ParseNumber<std::uint32_t>(value);
      if (!n) return Bad("--seed: not a seed (a whole number from 0 to 4294967295): " + std::string(value));
      seed = *n;
    } else if (arg == "--plays") {
      const auto n = host::ParseNumber<long>(value);
      if (!n || *n < 1) return Bad("--plays: not a count: " + std::string(value));
      plays = *n;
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
    } else if (arg == "--continues") {
      const auto n = host::ParseNumber<int>(value);
      if (!n || *n < 0 || *n > 1000) return Bad("--continues: not a count from 0 to 1000: " + std::string(value));
      windowed.continues = *n;
      throughWindows = true;
    } else if (arg == "--progress") {
      std::error_code ec;
      if (std::filesystem::exists(value, ec) && !std::filesystem::is_directory(value, ec))
        return Bad("--progress " + std::string(value) + ": not a folder");
      std::filesystem::create_directories(value, ec);
      if (ec) return Bad("--progress " + std::string(value) + ": " + ec.message());
      if (const std::string why = host::ClientRecord::Unusable(value); !why.empty())
        return Bad("--progress " + std::string(value) + ": " + why);
      // A saved progress that cannot be read is left alone rather than played from nothing.
      if (const auto read = host::files::ReadFile(std::filesystem::path(value) / "preferences.dat", 64u << 20);
          read.status == host::files::ReadStatus::Failed)
        return Bad("--progress " + std::string(value) + ": " + read.error + "; left as it is");
      windowed.progress = value;
      throughWindows = true;
    } else if (arg == "--events") {
      if (std::error_code ec; !std::filesystem::is_directory(value, ec)) return Bad("--events: not a folder: " + std::string(value));
      if (const std::string why = host::ClientRecord::Unusable(value); !why.empty())
        return Bad("--events " + std::string(value) + ": " + why);
      HeadlessPlay::eventsFolder = value;
    }
  }
  if (rate.first > 0) {
    if (!HeadlessPlay::eventsFolder.empty()) return Bad("--events goes with --stage, not --rate");
    if (stage >= 0 || booster || !swaps.empty() || seed != 1 || throughWindows)
      return Bad("--rate plays seeds 1 to P by the simple player alone: no --stage, --seed, --booster or --swap");
    return RateStages(rate, plays, resources);
  }
  if (rate.jobs > 0) return Bad("--jobs goes with --rate");
  if (stage < 0) return Bad("--stage is needed");
  if (plays < 0) plays = 1;
  // Play k's seed is S + k: the last play's may not pass the last seed.
  if (plays - 1 > static_cast<long>(std::numeric_limits<std::uint32_t>::max() - seed))
    return Bad("--plays: " + std::to_string(plays) + " plays from seed " + std::to_string(seed) +
               " pass the last seed, 4294967295");
  if (std::error_code ec; !std::filesystem::is_directory(resources, ec))
    return Bad("--resources " + resources +
               (std::filesystem::exists(resources, ec) ? ": not a folder" : ": no such folder"));
  const PlayStage loaded = HeadlessPlay::Load(stage, resources);
  if (loaded.missing)
    return Bad("--stage " + std::to_string(stage) + ": no such stage (the resource folder holds " +
               std::to_string(loaded.stages) + (loaded.stages == 1 ? " stage)" : " stages)"));
  int status = 0;
  if (throughWindows) {
    const std::vector<WindowedResult> runs =
        HeadlessPlay::PlayThroughWindows(stage, seed, plays, resources, windowed, booster, swaps);
    for (const WindowedResult& r : runs) {
      std::cout << r.Json() << std::endl;
      if (r.play.result == "error" || r.play.unplayed > 0) status = 1;
    }
    if (static_cast<long>(runs.size()) < plays) status = 1;
    return status;
  }
  for (long k = 0; k < plays; ++k) {
    const PlayResult r = HeadlessPlay::Play(loaded, seed + static_cast<std::uint32_t>(k), {}, booster, swaps);
    std::cout << r.Json() << std::endl;
    if (r.result == "error" || r.unplayed > 0) status = 1;
  }
  return status;
}

#pragma once
// Rating: plays each stage of a range many times (seeds 1..P) and sums the plays up, one line per
// stage and a summary line, for a stage maker judging difficulty and star scores.
//
// The headless play keeps its state in process-wide singletons and the one random source, so two
// plays cannot share a process at the same time. Plays run in forked worker processes instead, each
// taking the next (stage, seed) from a shared counter and playing it on a fresh host; a play depends
// only on its stage, seed and build, so the lines never depend on the number of workers. A worker
// that dies mid-play turns that play into an error, and the others go on.
//
// A stage line (JSON):
//   {"stage":N,"moves":LIMIT,"plays":P,"clears":C,"clear_rate":R,"moves_left":M,
//    "goals_left":{"Kind":F,...},"score_p25":A,"score_p50":B,"score_p90":D,"errors":E}
// moves_left is the median of moves left on a clear; goals_left names each goal kind still open
// on a fail with the number of fails it was open in, most often first; the scores are percentiles
// (nearest rank) of the clears' scores. Values with no clear to take them from are null.
// The summary line: {"stages":S,"plays":P,"clears":C,"clear_rate":R,"errors":E}.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct RateOptions {
  int first = 1;
  int last = 1;
  int plays = 200;
  int jobs = 1;
  std::filesystem::path resources;
};

// What the rating keeps of one play.
struct RatedPlay {
  // "clear", "fail" or "error".
  std::string result;
  int moves = 0;
  long long score = 0;
  // Goal kinds still open when the play ended.
  std::vector<std::string> goalsLeft;
  // The play's own line, for the error report.
  std::string line;
};

// The command line's --rate FIRST-LAST and --jobs N.
struct RateArgs {
  int first = 0;  // 0: no --rate
  int last = 0;
  int jobs = 0;  // 0: every core
  std::string error;
};

// Takes --rate or --jobs with its value (true), filling `error` when the value is wrong; false for
// any other option.
bool ParseRateArg(std::string_view arg, const char* value, RateArgs& args);
// Rates the range on standard output: `plays` per stage (200 when negative). The exit status.
int RateStages(const RateArgs& args, long plays, const std::filesystem::path& resources);

class Rating {
 public:
  // Every play of the range, stage by stage and seed by seed, played on `jobs` workers.
  static std::vector<RatedPlay> PlayAll(const RateOptions& options);
  // The rating lines of the range; errors go to `err` one play line each. Gives the tool's exit
  // status: 1 when any play is an error, 2 (nothing played) when a stage of the range does not
  // load, else 0.
  static int Run(const RateOptions& options, std::ostream& out, std::ostream& err);
  // The stage line of one stage's plays; `limit` is its move limit (negative when unknown).
  static std::string StageLine(int stage, int limit, const std::vector<RatedPlay>& plays);
  // Reads what the rating needs out of a play's JSON line.
  static RatedPlay FromLine(const std::string& line);
};

#pragma once
// HeadlessPlay: one play of a packed stage on the headless host, by a simple player.
//
// The play scene holds the pool, the layer and piece catalogues, the goal manager and the match
// controller. Each play starts from a fresh host seeded with the play's seed and an empty settings
// store, so the same stage and seed give the same play. Each time the board waits for it, the player
// launches a full ZerevOzu at a plain piece drawn with the play's seed, or else takes the hint
// search's move; the goals window closes as its button would once the first
// pieces are placed; the result window ends a clear, the continue and game-over windows a fail (as
// their close buttons would, declining the offer). A booster to use is granted and used at the first
// wait, through the heads-up display as the player's button and tap would. A play that ends
// with a kind's live count other than the pieces of that kind on the board is an error.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct PlayResult {
  int stage = 0;
  std::uint32_t seed = 0;
  // "clear", "fail" or "error".
  std::string result;
  std::string failType = "None";
  // Moves that stood.
  int moves = 0;
  int score = 0;
  int stars = 0;
  long frames = 0;
  double milliseconds = 0;
  // Why the play is an error.
  std::string reason;
  // Scripted swaps and the booster that were refused or never reached (not in the JSON line).
  int unplayed = 0;

  // The play as one JSON line.
  std::string Json() const;
};

struct PlayLimits {
  // Game time a single step may last before the play counts as stuck.
  double stepSeconds = 60;
  // Game time a whole play may last.
  double playSeconds = 3600;
};

// A booster used at the first wait: granted, picked as its button would and used on the cell.
struct BoosterUse {
  int kind = 0;  // 0 hammer, 1 cross bomb, 2 thunder
  int x = 0;
  int y = 0;
};

// A scripted first move: a press on cell (x1, y1) dragged onto (x2, y2).
struct ScriptedSwap {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class MatchManager;

// What the per-frame step sees after each frame.
struct PlayFrame {
  long frame = 0;
  int moves = 0;
  // Frames since the board came to rest (waiting for a move); 0 while anything moves.
  long rest = 0;
  MatchManager* match = nullptr;
};

// How the simple player paces itself, and a step run after every frame.
struct PlayPace {
  // Frames the board rests before each move the player makes.
  int think = 0;
  // After this many moves the player only waits (below zero: no limit); waiting then is not stuck.
  int moves = -1;
  // Run after each frame; false stops the play there (result "stopped").
  std::function<bool(const PlayFrame&)> onFrame;
};

class HeadlessPlay {
 public:
  // Plays the stage "Data/Stage/<stage>" of the resource folder once. The scripted swaps are the
  // first moves, one each time the board waits (after the booster); a refused one is reported on
  // standard error, counted in `unplayed` and skipped; then the simple player goes on. Those the
  // play ended before are reported and counted too.
  static PlayResult Play(int stage, std::uint32_t seed, const std::filesystem::path& resources,
                         const PlayLimits& limits = {}, std::optional<BoosterUse> booster = {},
                         std::vector<ScriptedSwap> swaps = {}, const PlayPace& pace = {});
};

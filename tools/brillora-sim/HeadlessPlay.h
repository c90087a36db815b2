#pragma once
// HeadlessPlay: one play of a packed stage on the headless host, by a simple player.
//
// The play scene holds the pool, the layer and piece catalogues, the goal manager and the match
// controller. Each play starts from a fresh host seeded with the play's seed and an empty settings
// store, so the same stage and seed give the same play. Each time the board waits for it, the player
// launches a full ZerevOzu at a plain piece drawn with the play's seed, or else takes the hint
// search's move; the goals window closes as its button would once the first
// pieces are placed; the result window ends a clear, the continue and game-over windows a fail (as
// their close buttons would, declining the offer). A play that ends with a kind's live count other
// than the pieces of that kind on the board is an error.

#include <cstdint>
#include <filesystem>
#include <string>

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

  // The play as one JSON line.
  std::string Json() const;
};

struct PlayLimits {
  // Game time a single step may last before the play counts as stuck.
  double stepSeconds = 60;
  // Game time a whole play may last.
  double playSeconds = 3600;
};

class HeadlessPlay {
 public:
  // Plays the stage "Data/Stage/<stage>" of the resource folder once.
  static PlayResult Play(int stage, std::uint32_t seed, const std::filesystem::path& resources,
                         const PlayLimits& limits = {});
};

#pragma once
// HeadlessPlay: one play of a packed stage on the headless host, by a simple player.
//
// The play scene holds the pool, the layer and piece catalogues, the goal manager and the match
// controller. Each play starts from a fresh host seeded with the play's seed and an empty settings
// store, so the same stage and seed give the same play. Each time the board waits for it, the player
// launches a full ZerevOzu at a plain piece drawn with the play's seed, or else drags the hint
// search's move as the pointer would (so never while a launch is under way); the goals window closes
// as its button would once the first pieces are placed; the result window ends a clear, the continue and game-over windows a fail (as
// their close buttons would, declining the offer). A booster to use is granted and used at the first
// wait, through the heads-up display as the player's button and tap would. A play that ends
// with a kind's live count other than the pieces of that kind on the board is an error.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/MysteryData.h"
#include "host/clients/Analytics.h"
#include "frame/S_TreeData.h"
#include "frame/Stage.h"
#include "frame/TutorialBook.h"

struct PlayResult {
  int stage = 0;
  std::uint32_t seed = 0;
  // "clear", "fail" or "error".
  std::string result;
  std::string failType = "None";
  // Moves that stood.
  int moves = 0;
  std::int64_t score = 0;
  int stars = 0;
  long frames = 0;
  double milliseconds = 0;
  // Why the play is an error.
  std::string reason;
  // Scripted swaps and the booster that were refused or never reached (not in the JSON line).
  int unplayed = 0;
  // The goals still short when the play ended, in slot order: kind name and count.
  struct Goal {
    std::string kind;
    int count = 0;
  };
  std::vector<Goal> goalsLeft;
  // The analytics events the play sent (not in the JSON line).
  std::vector<host::AnalyticsEvent> events;
  // Tutorial pages shown during the play (not in the JSON line).
  int tutorialPages = 0;

  // The play as one JSON line.
  std::string Json() const;
};

struct PlayLimits {
  // Game time a single step may last before the play counts as stuck.
  double stepSeconds = 60;
  // Game time a whole play may last, or ten seconds a move of the stage's limit if that is more.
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

// A stage read once, as the game reads it, for any number of plays.
struct PlayStage {
  int stage = 0;
  std::filesystem::path resources;
  // Nothing when the stage does not load (the game's one line in `reason`).
  std::optional<Stage> record;
  std::string reason;
  // The folder holds no such stage, and how many it holds.
  bool missing = false;
  int stages = 0;
  // The weight tables, read with it.
  std::optional<MysteryData> mystery;
  std::optional<S_TreeData> trees;
  // The tutorial book, read with it rather than once a play.
  TutorialBook tutorial;
};

// A run through the game's own windows: the plays of one stage in the whole game scene.
struct WindowedRun {
  // Continues bought (or watched) per play at most, before giving up.
  int continues = 0;
  // The desktop ad client loads and plays every ad at once (only continues take rewarded ones);
  // without, no ad loads.
  bool ads = false;
  // The saved progress's folder; empty: in memory only.
  std::filesystem::path progress;
};

// One play of a windowed run, with what the saved progress holds once its last window settled.
struct WindowedResult {
  PlayResult play;
  int continues = 0;
  int gold = 0, bank = 0, starTotal = 0, bestStars = 0, cleared = 0;
  std::int64_t bestScore = 0;
  // The play's JSON line with the run's keys appended.
  std::string Json() const;
};

class HeadlessPlay {
 public:
  // Where each play appends its analytics and attribution events ("analytics.jsonl",
  // "attribution.jsonl"); empty for nowhere (the default).
  static inline std::filesystem::path eventsFolder;

  // Plays the stage `plays` times through the game: the first by GameManager::GameStart (the
  // goals window closing itself), the next ones by the end window's replay, the last left by its
  // exit. On a fail up to `run.continues` continues are taken, else (or when one cannot be paid)
  // the player gives up. The plays share one saved progress.
  static std::vector<WindowedResult> PlayThroughWindows(int stage, std::uint32_t seed, long plays,
                                                        const std::filesystem::path& resources, const WindowedRun& run,
                                                        std::optional<BoosterUse> booster = {},
                                                        std::vector<ScriptedSwap> swaps = {});
  // Points the host at the resource folder, reads its settings and the stage "Data/Stage/<stage>".
  static PlayStage Load(int stage, const std::filesystem::path& resources);
  // One play of a loaded stage (see below); a stage that did not load is an error play.
  static PlayResult Play(const PlayStage& loaded, std::uint32_t seed, const PlayLimits& limits = {},
                         std::optional<BoosterUse> booster = {}, std::vector<ScriptedSwap> swaps = {},
                         const PlayPace& pace = {});

  // Loads and plays the stage "Data/Stage/<stage>" of the resource folder once. The scripted swaps are the
  // first moves, one each time the board waits (after the booster); a refused one is reported on
  // standard error, counted in `unplayed` and skipped; then the simple player goes on. Those the
  // play ended before are reported and counted too.
  static PlayResult Play(int stage, std::uint32_t seed, const std::filesystem::path& resources,
                         const PlayLimits& limits = {}, std::optional<BoosterUse> booster = {},
                         std::vector<ScriptedSwap> swaps = {}, const PlayPace& pace = {});
};

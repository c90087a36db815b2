#pragma once
// StageCheck: reads a stage file and finds what no stage maker means, past what the reader itself
// refuses (Stage::JsonCheck). The packer refuses a file with any finding; the game loads it with one
// warning, unless a finding would leave the board unable to settle or end (`hangs`), which the game
// refuses too.
//
//   StageCheck::Result r = StageCheck::Read(text);
//   if (!r.stage) puts(r.error.c_str());                 // the reader refused it
//   for (const auto& f : r.findings) puts(f.text.c_str());
//
// Findings, each naming its key or cell: a member name no record of the file knows (with the
// nearest known name); no `panels`; every cell without a floor; no goal (steles bring their own); a
// move limit outside 1..kMaxMoves (above it hangs: the bonus time spends 0.1 s per move left); a
// goal count, other than a layer goal's (those come from the layout), outside 1..kMaxGoalCount; a
// goal whose type the stage does not switch on (it is never counted); a `missionType` that no goal
// has; fewer than kMinColors appearing colours (hangs: no board of fewer colours settles); DropDirs
// of more than two boards' entries or an entry naming a side twice; focus marks repeated or more
// than the cells; more than kMaxLayers layers on a cell, or one kind twice; spawn counts above the
// cells, intervals above the move bound.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Stage.h"

class StageCheck {
 public:
  static constexpr int kMaxMoves = 999;
  static constexpr int kMaxGoalCount = 9999;
  static constexpr int kMinColors = 3;
  static constexpr int kMaxLayers = 8;

  struct Finding {
    std::string text;
    // The board could not settle or end with it: the game refuses the stage.
    bool hangs = false;
  };

  struct Result {
    // Nothing when the reader refused the text (the reason in `error`).
    std::optional<Stage> stage;
    std::string error;
    std::vector<Finding> findings;

    bool Hangs() const;
  };

  // Reads the text (a leading byte-order mark is skipped) and checks the record.
  static Result Read(std::string_view text);

  // The bounds above as lines for a command's help.
  static std::string Bounds();
};

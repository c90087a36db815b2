#pragma once
// MatchingStep: the board's engine between two moments of rest. Every frame it lets pieces fall,
// collects arrived food, finds the matches among the cells that changed, orders the special piece
// each match makes and where, bursts the matches, lets rings take pieces and counts the combo; once
// no cell is busy it hands over to the rest of the turn.
//
// Patterns are tried from level 7 down to 0, cells in index order, only cells flagged
// IsMatchingCheck (so an idle board is cheap): see kPatterns in the .cpp.

#include <array>
#include <cstdint>
#include <vector>

#include "board/flow/BaseStep.h"
#include "frame/BoardEnums.h"

class Board;

class MatchingStep : public BaseStep {
 public:
  using BaseStep::BaseStep;

  // A match was found this frame.
  static inline bool MatchBrust = false;
  std::vector<Board*> list_x;
  std::vector<Board*> list_y;

  void Step_Init() override;
  void Step_Play() override {}
  void Step_Process() override;

  // One pass of the pattern search over the cells; bursts what it found.
  void CheckMatchCondition(const std::vector<Board*>& boards);
  // The special piece a pattern level makes (None for a line of three and for level 7).
  static ItemType LevelItem(int level);
  // Whether the level holds for h horizontal and v vertical partners of `cell` (the square search fills
  // list_x at level 1).
  bool SpecailItemCondition(int level, const Board& cell, const std::vector<Board*>& h, const std::vector<Board*>& v,
                            bool butterfly) const;

 private:
  // A cell is searched while it was changed, rests and can match.
  static bool IsChecked(const Board& cell);
  void Drop();
  bool IsIdle() const;
  void SetSpecailItem(int level, Board& cell);
  void SetSpecialEffect(Board& cell, ItemType made);

  // Nothing a search reads changes during one pass (bursts start after it), so each checked cell's
  // partner lists are found once and reused by every level.
  std::vector<Board*> m_Checked;
  // The cells found raised at the start of a search.
  std::vector<Board*> m_Flagged;
  // The list whose flags were all clear at the last search, and the raise count then: while no flag
  // was raised since, the next search would find nothing.
  void RememberCleared(const std::vector<Board*>& boards);
  const std::vector<Board*>* m_ClearedList = nullptr;
  std::size_t m_ClearedSize = 0;
  std::uint64_t m_ClearedAt = 0;
  // The cells whose dry run last found the walk quiet, and the count of input changes then.
  const std::vector<Board*>* m_QuietList = nullptr;
  std::uint64_t m_QuietAt = 0;
  std::array<std::vector<Board*>, 81> m_Horizontal, m_Vertical, m_Square;
  // The square search has no second list.
  const std::vector<Board*> m_NoPartners{};
  std::array<std::uint8_t, 81> m_Found{};
};

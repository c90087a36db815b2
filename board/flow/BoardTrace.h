#pragma once
// BoardTrace: a listener for what the burst pipeline is asked to do, cell by cell.
//
// Tests set it to follow a blast frame by frame; the game leaves it empty (one test of a null
// function per call).

#include <functional>

class Board;

struct BoardTrace {
  enum class Kind { Brust, CombineBrust, JamPanelCreate, GenItem, Complete };
  // `arg`: Brust 1 for a range burst; CombineBrust the partner type; GenItem the type; else 0.
  static inline std::function<void(Kind kind, const Board* board, int arg)> OnEvent;
  static void Note(Kind kind, const Board* board, int arg) {
    if (OnEvent) OnEvent(kind, board, arg);
  }
};

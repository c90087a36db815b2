#pragma once
// MatchDefine: the board's fixed sizes and the enumerations of the match flow (turn steps, match
// states, what a press means, why a stage was lost).

#include <cstdint>

enum class StepType : std::int32_t {
  Wait = 0,
  Shuffling = 1,
  Matching = 2,
  TimeBomb = 3,
  IceCream = 4,
  ConveyerBelt = 5,
  Chameleon = 6,
  MagicColor = 7,
  BearJump = 8,
  BearSpawn = 9,
  Mission = 10,
  Clear = 11,
  Fail = 12,
};
inline constexpr int kStepTypeCount = 13;

enum class MatchState : std::int32_t {
  PrepareGame = 0,
  Playing = 1,
  Shuffling = 2,
  BonusTime = 3,
  GameClear = 4,
  GameFail = 5
};

enum class TouchState : std::int32_t { Switching = 0, CashItemUse = 1, ZerevOzuDrop = 2, NotTouch = 3 };

enum class FailType : std::int32_t { None = 0, Limit_Move = 1, TimeBombOver = 2, ShufflingOver = 3 };

struct MatchDefine {
  static constexpr int MaxX = 9;
  static constexpr int MaxY = 9;
  static constexpr int MaxColor = 6;
  static constexpr float BoardWidth = 0.72f;
  static constexpr float BoardHeight = 0.72f;
  static constexpr int RewardBoxStageMin = 23;
  static constexpr int GameContinueFreeStageMax = 20;
  static constexpr int AppearColorMin = 4;
};

// Names for traces and the simulator.
const char* StepTypeName(StepType type);
const char* FailTypeName(FailType type);

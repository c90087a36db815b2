/*
 * Gives step and fail codes a readable name, with "?" for a value outside the enumeration.
 */
#include "board/flow/MatchDefine.h"

const char* StepTypeName(StepType type) {
  // Indexed by the enum's value, so the order must follow StepType: 4 gives "IceCream".
  static constexpr const char* kNames[kStepTypeCount] = {
      "Wait",       "Shuffling", "Matching",  "TimeBomb", "IceCream", "ConveyerBelt", "Chameleon",
      "MagicColor", "BearJump",  "BearSpawn", "Mission",  "Clear",    "Fail"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < kStepTypeCount ? kNames[i] : "?";
}

const char* FailTypeName(FailType type) {
  switch (type) {
    case FailType::None: return "None";
    case FailType::Limit_Move: return "Limit_Move";
    case FailType::TimeBombOver: return "TimeBombOver";
    case FailType::ShufflingOver: return "ShufflingOver";
  }
  return "?";
}

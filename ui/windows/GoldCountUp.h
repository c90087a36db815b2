#pragma once
// GoldCountUp: the gold label's count-up after gold is added (the shop and the map heads-up share
// it). Start() enlarges the label and plays "coin"; each Tick (one a frame) adds one step to the
// shown amount; once the added amount is spent, one frame later the label shows the exact total in
// its own size and colour again.

#include <string>

#include "host/core/Math.h"
#include "host/core/Object.h"

namespace host {
class UILabel;
}

class GoldCountUp {
 public:
  // The step for an added amount: below 100 → 20, below 500 → 50, up to 5000 → 200, up to 49 999
  // → 1000, below 500 000 → 10 000, otherwise 50 000.
  static int Step(int added);
  // Thousands separated by commas ("N0").
  static std::string N0(long long value);

  // Counts `label` up to `total`, `added` of it new.
  void Start(host::UILabel* label, int total, int added);
  // One frame; false when nothing is counting.
  bool Tick();
  bool running() const { return running_; }

  int nowMoney = 0, addmoney = 0, movegab = 0;

 private:
  host::Ref<host::UILabel> label_;
  host::Color orgColor_{};
  int orgSize_ = 30;
  int total_ = 0;
  bool running_ = false;
};

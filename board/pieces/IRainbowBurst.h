#pragma once
// IRainbowBurst: a piece the rainbow sweep marks before bursting it, so it shows the sweep's effect.
class IRainbowBurst {
 public:
  virtual ~IRainbowBurst() = default;
  virtual bool isRainbowBurst() const = 0;
  virtual void SetRainbowBurst(bool value) = 0;
  virtual void RainbowBurstEffect() = 0;
};

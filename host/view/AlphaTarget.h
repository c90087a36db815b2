#pragma once
// AlphaTarget: a component whose opacity the animator's alpha tracks (and alpha tweens) can set.
// Sprite renderers implement it; the UI toolkit's widgets may too.

namespace host {

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace host

#pragma once
// SpriteAnimation: a frame animation that steps the sprite of the SpriteRenderer on its own object
// through a list of sprite names at a fixed rate (state only; the window build draws the renderer).
//
// Play starts at the first frame; with `loop` the list repeats, otherwise the last frame stays and
// the animation stops. It runs only while enabled and active, on scaled time.

#include <string>
#include <vector>

#include "host/core/Component.h"

namespace host {

class SpriteRenderer;

class SpriteAnimation : public Component {
 public:
  std::vector<std::string> frames;
  float framesPerSecond = 12;
  bool loop = true;

  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  int frame() const { return frame_; }

  void Update() override;

 private:
  void Show();
  bool playing_ = false;
  int frame_ = 0;
  float time_ = 0;
};

}  // namespace host

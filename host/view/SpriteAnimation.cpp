/*
 * Adds up scaled time and steps through sprite names, showing the current one on the object's
 * renderer.
 */
#include "host/view/SpriteAnimation.h"

#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/view/SpriteRenderer.h"

namespace host {

void SpriteAnimation::Play() {
  playing_ = !frames.empty();
  frame_ = 0;
  time_ = 0;
  Show();
}

void SpriteAnimation::Update() {
  if (!playing_ || frames.empty() || framesPerSecond <= 0) return;
  time_ += Time::deltaTime();
  const float step = 1.f / framesPerSecond;
  // Leftover time carries over: at 10 frames per second, an update of 0.25 seconds advances two
  // frames and keeps about 0.05.
  while (time_ >= step && playing_) {
    time_ -= step;
    if (frame_ + 1 < static_cast<int>(frames.size())) {
      ++frame_;
    } else if (loop) {
      frame_ = 0;
    } else {
      playing_ = false;
    }
  }
  Show();
}

void SpriteAnimation::Show() {
  if (frames.empty()) return;
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->SetSprite(frames[frame_]);
}

}  // namespace host

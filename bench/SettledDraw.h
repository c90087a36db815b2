#pragma once
// What the drawn benchmarks share before they time a frame: the cost of a frame drawn from nothing
// (the first after a change of size), then frames drawn as the game draws them, so the renderer's
// kept state is what it would be in play.

#include <chrono>

#include "host/sdl/Renderer.h"
#include "host/testing/Driver.h"

namespace brillora_bench {

// Seconds of one frame drawn from nothing, averaged over `draws`.
inline double FromNothingSeconds(host::sdl::Renderer& renderer, int draws = 5) {
  double seconds = 0;
  for (int f = 0; f < draws; ++f) {
    renderer.OutputResized();
    const auto t0 = std::chrono::steady_clock::now();
    renderer.DrawScene();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  return seconds / draws;
}

// `frames` frames stepped and drawn.
inline void DrawFrames(host::testing::Driver& driver, host::sdl::Renderer& renderer, int frames) {
  for (int f = 0; f < frames; ++f) {
    driver.Step();
    renderer.DrawScene();
  }
}

}  // namespace brillora_bench

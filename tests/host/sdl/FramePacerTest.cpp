/*
 * Runs the pacer on a simulated clock without sleeping: the waits it asks for and the work of the
 * frames are added to a plain number.
 */
#include "host/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::sdl {
namespace {

// Simulates a run: each frame takes its given work time; returns when each frame started.
std::vector<double> Starts(const std::vector<double>& work) {
  FramePacer pacer(0.01);
  std::vector<double> starts;
  double now = 0;
  for (double w : work) {
    now += pacer.WaitBefore(now);
    pacer.FrameStarted(now);
    starts.push_back(now);
    now += w;
  }
  return starts;
}

TEST(FramePacer, FramesStartOneStepApartAndASlowFrameOnlyDelays) {
  struct Case {
    const char* name;
    std::vector<double> work;
    std::vector<double> starts;
  };
  // The step is 0.01. Work of 0.035 begun at 0.01 ends at 0.045, and the schedule restarts there,
  // giving 0.055. Work of 0.012 is late by only 0.002, so the third frame still starts at 0.02,
  // not 0.022.
  const Case cases[] = {
      {"quick frames keep the step", {0.002, 0.002, 0.002}, {0, 0.01, 0.02}},
      {"a slow frame delays the next, which starts at once", {0.002, 0.035, 0.002, 0.002}, {0, 0.01, 0.045, 0.055}},
      {"a frame just over its step keeps the schedule", {0.012, 0.002, 0.002}, {0, 0.012, 0.02}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> got = Starts(c.work);
    ASSERT_EQ(got.size(), c.starts.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.starts[i], 1e-9) << "frame " << i;
  }
}

}  // namespace
}  // namespace host::sdl

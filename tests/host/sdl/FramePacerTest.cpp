#include "host/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace host::sdl {
namespace {

// Simulates a run: each frame takes its given work time; returns when each frame started. The
// wait is either asked for (WaitBefore) or slept up to the due time, as the window does.
std::vector<double> Starts(const std::vector<double>& work, bool toDue) {
  FramePacer pacer(0.01);
  std::vector<double> starts;
  double now = 0;
  for (double w : work) {
    now = toDue ? std::max(now, pacer.due()) : now + pacer.WaitBefore(now);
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
  const Case cases[] = {
      {"quick frames keep the step", {0.002, 0.002, 0.002}, {0, 0.01, 0.02}},
      {"a slow frame delays the next, which starts at once", {0.002, 0.035, 0.002, 0.002}, {0, 0.01, 0.045, 0.055}},
      {"a frame just over its step keeps the schedule", {0.012, 0.002, 0.002}, {0, 0.012, 0.02}},
  };
  for (const Case& c : cases)
    for (bool toDue : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (toDue ? ", slept to the due time" : ", waited for"));
      const std::vector<double> got = Starts(c.work, toDue);
      ASSERT_EQ(got.size(), c.starts.size());
      for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.starts[i], 1e-9) << "frame " << i;
    }
}

}  // namespace
}  // namespace host::sdl

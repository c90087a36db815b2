// One frame of board logic on the busiest board: a burst of all 81 cells, then every column
// refilling and falling at once, with the match search over all 81 cells every frame (as the
// Matching step does when every cell is flagged). Reported per frame and as a share of the 16.7 ms
// frame of the game's 60 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/fixtures/BoardPicture.h"

namespace {

std::string FullBoard() {
  const char* rows[] = {"R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P",
                        "B P O R Y G B P O", "P O R Y G B P O R", "O R Y G B P O R Y",
                        "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"};
  std::string s;
  for (const char* r : rows) s += std::string(r) + " ";
  return s;
}

void SearchAll(BoardPicture& board, std::vector<Board*>& scratch, int& found) {
  for (Board* b : board.match->m_ListBoard) {
    found += static_cast<int>(b->FindMatchesHorizontal(scratch).size());
    found += static_cast<int>(b->FindMatchesVertical(scratch).size());
    found += static_cast<int>(b->FindMatchesSquare(scratch).size());
    b->IsMatchingCheck = false;
  }
}

void BM_BusiestBoardFrame(benchmark::State& state) {
  BoardPicture board(FullBoard());
  board.match->SetStep(StepType::Matching);
  std::vector<Board*> scratch;
  scratch.reserve(16);
  int found = 0;
  long long frames = 0;
  std::chrono::nanoseconds busy{0};
  // Time of the k-th frame of a cycle, summed over the cycles: the busiest frame on average is
  // robust to a stray slow frame on a loaded machine.
  std::vector<double> byFrame(600, 0.0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (Board* b : board.match->m_ListBoard) b->Brust(false, 0, true, false);
    int idle = 0;
    int n = 0;
    while (idle < 2 && n < 600) {
      const auto frameStart = std::chrono::steady_clock::now();
      board.driver.Step();
      SearchAll(board, scratch, found);
      byFrame[n] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - frameStart).count();
      idle = board.Resting() ? idle + 1 : 0;
      ++n;
    }
    busy += std::chrono::steady_clock::now() - start;
    frames += n;
  }
  benchmark::DoNotOptimize(found);
  const double perFrameUs = std::chrono::duration<double, std::micro>(busy).count() / static_cast<double>(frames);
  state.counters["frames_per_cycle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = perFrameUs;
  state.counters["share_of_frame_%"] = perFrameUs / 16667.0 * 100.0;
  const double busiest = *std::max_element(byFrame.begin(), byFrame.end()) / static_cast<double>(state.iterations());
  state.counters["busiest_frame_us"] = busiest;
  state.counters["busiest_share_%"] = busiest / 16667.0 * 100.0;
  state.SetLabel("81-cell burst, all columns refilling, search over 81 cells each frame");
}
BENCHMARK(BM_BusiestBoardFrame)->Unit(benchmark::kMillisecond);

// The search alone over a resting full board.
void BM_MatchSearch81(benchmark::State& state) {
  BoardPicture board(FullBoard());
  std::vector<Board*> scratch;
  scratch.reserve(16);
  int found = 0;
  for (auto _ : state) SearchAll(board, scratch, found);
  benchmark::DoNotOptimize(found);
  state.SetLabel("horizontal, vertical and square search from every cell");
}
BENCHMARK(BM_MatchSearch81)->Unit(benchmark::kMicrosecond);

}  // namespace

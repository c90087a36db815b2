// A cloud load of a whole progress: a copy with a best-star record for every stage of the map, from
// the bytes read to the settings store written (checked, decoded, merged with the device's stage
// records, flushed to the store's file) and assigned to the frame's progress. Reported as a share
// of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/GameData.h"
#include "frame/StageSaveData.h"
#include "host/io/JsonForm.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

void BM_CloudLoadFullProgress(benchmark::State& state) {
  host::testing::Driver driver;
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  const auto folder = std::filesystem::temp_directory_path() / "brillora_bench_cloud";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  host::PreferenceStore::Install(std::make_unique<host::FilePreferenceStore>(folder / "preferences.dat"));

  const int stages = GameData::StageCount();
  GameData device;
  device.MyItemCnt = {2, 2, 2};
  device.CurrentStage = stages;
  // The device has played every stage too.
  for (int stage = 1; stage <= stages; ++stage) device.SSD_Save(stage, {1000 * stage, 2, 1, 5, 3, 2});
  GameData cloud = device;
  std::string digits;
  for (int stage = 1; stage <= stages; ++stage) {
    cloud.BestStars[stage] = 3;
    digits += '3';
  }
  cloud.BestStartData = digits;
  cloud.MyGold = 123456;
  const std::string bytes = *host::JsonForm::Write(cloud);

  GameData progress;
  double totalMs = 0, parseMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<GameData> copy = host::JsonForm::Parse<GameData>(bytes);
    parseMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!copy || !copy->SaveData_PlayerPrefs(true)) {
      state.SkipWithError("the copy was refused");
      break;
    }
    progress = std::move(*copy);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(progress.MyGold);
  }
  const double ms = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
  state.counters["stages"] = stages;
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["ms"] = ms;
  // The rest is the merge with the stage records and the store's write.
  state.counters["decode_ms"] = state.iterations() ? parseMs / static_cast<double>(state.iterations()) : 0;
  state.counters["share_of_frame_%"] = 100.0 * ms / kFrameMs;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CloudLoadFullProgress)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

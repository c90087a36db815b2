// brillora-services and brillora-sim --events run as a new user would: each command on a fresh data
// folder, the failure switches, and bad command lines.
#ifdef BRILLORA_SERVICES

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCommand.h"

namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    path = std::filesystem::temp_directory_path() /
           ("brillora_services_tool_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(path);
  }
  // One run: its JSON line (null when it printed none) and exit status.
  std::pair<nlohmann::json, int> Run(const std::string& args) const {
    const CommandResult r = RunCommand("'" BRILLORA_SERVICES "' --data '" + path.string() + "' " + args + " 2>/dev/null");
    return {nlohmann::json::parse(r.out, nullptr, false), r.exit};
  }
};

TEST(BrilloraServicesTest, CloudSaveThenLoadAndTheirFailures) {
  Folder f;
  auto [first, status] = f.Run("cloud load");  // nothing in the cloud yet
  EXPECT_EQ(status, 0);
  EXPECT_EQ(first["notice"], "Could not load. Error code: 1022");
  auto [saved, s2] = f.Run("--utc 2026-12-31T23:00:00Z cloud save");
  EXPECT_EQ(saved["notice"], "Your progress has been saved.");
  EXPECT_EQ(saved["progress"]["LoginChk"], true);
  auto [loaded, s3] = f.Run("cloud load");
  EXPECT_EQ(loaded["notice"], "Your progress has been loaded.");
  EXPECT_EQ(loaded["progress"], saved["progress"]);
  EXPECT_EQ(f.Run("--switch commit-fails cloud save").first["notice"], "Could not save. Error code: 1012");
  EXPECT_EQ(f.Run("--switch open-fails cloud load").first["notice"], "Could not load. Error code: 1021");
  EXPECT_EQ(f.Run("--switch read-empty cloud load").first["notice"], "Could not load. Error code: 1022");
  std::ifstream meta(f.path / "cloud" / "rf_sd" / "local.json");
  const auto copy = nlohmann::json::parse(meta, nullptr, false);
  // 2026-12-31T23:00:00Z in ticks of 100 ns since 0001-01-01, and the few frames the save took.
  const std::int64_t ticks = copy["playedTime"].get<std::int64_t>() - 639343548000000000;
  EXPECT_GE(ticks, 0);
  EXPECT_LT(ticks, 10000000);
}

TEST(BrilloraServicesTest, BuyGrantsGoodsAndGold) {
  Folder f;
  struct Case {
    const char* args;
    int goldAdded;
    int boosterAdded;
    bool adFree;
  };
  const Case cases[] = {
      {"--utc 2026-12-31T15:00:00Z buy gold_3", 6000, 0, false},
      {"--utc 2026-12-31T11:00:00Z buy gold_3 --shop", 7200, 0, false},
      {"--utc 2026-12-31T15:00:00Z buy 301", 1500, 3, false},
      {"buy free_ads", 0, 0, true},
      {"--switch buy-cancelled buy gold_6", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto [out, status] = f.Run(c.args);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out["after"]["gold"].get<int>() - out["before"]["gold"].get<int>(), c.goldAdded);
    EXPECT_EQ(out["after"]["boosters"][0].get<int>() - out["before"]["boosters"][0].get<int>(), c.boosterAdded);
    EXPECT_EQ(out["after"]["adFree"], c.adFree);
  }
}

TEST(BrilloraServicesTest, AdsCallBackInOrderAndEndAtTimeScaleOne) {
  Folder f;
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"ad interstitial", {"callback", "close"}},
      {"ad rewarded", {"reward", "close"}},
      {"--switch ad-late-reward ad rewarded", {"close", "reward"}},
      {"--switch ad-no-reward ad rewarded", {"close"}},
      {"--switch ad-load-fails ad rewarded", {"close"}},
  };
  for (const auto& [args, callbacks] : cases) {
    SCOPED_TRACE(args);
    const auto [out, status] = f.Run(args);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out["callbacks"].get<std::vector<std::string>>(), callbacks);
    EXPECT_EQ(out["timeScale"], 1.0);
    EXPECT_EQ(out["IsShowAd"], false);
  }
}

TEST(BrilloraServicesTest, ABadCommandLineSaysSoAndExitsTwo) {
  Folder f;
  for (const char* args : {"", "cloud", "cloud push", "buy", "buy gold_99", "ad banner", "--switch nope ad rewarded",
                           "--utc yesterday cloud save", "ad rewarded --shop", "--frobnicate cloud save"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(f.Run(args).second, 2);
  }
  std::filesystem::create_directories(f.path.parent_path());
  const auto file = f.path.string() + ".file";
  std::ofstream(file) << "x";
  EXPECT_EQ(RunCommand("'" BRILLORA_SERVICES "' --data '" + file + "' cloud save 2>/dev/null").exit, 2);

  // Folders the tool cannot use: its first line says why, and it touches nothing there.
  const auto held = f.path.string() + ".held";
  std::filesystem::remove_all(held);
  std::filesystem::create_directories(held + "/preferences.dat");
  const std::pair<std::string, std::string> folders[] = {
      {"''", "brillora-services: --data needs a folder"},
      {"/proc", "brillora-services: --data /proc: cannot be written: "},
      {"'" + held + "'", "brillora-services: --data " + held + ": preferences.dat cannot be read; left as it is"},
  };
  for (const auto& [data, line] : folders) {
    SCOPED_TRACE(data);
    const CommandResult r = RunCommand("'" BRILLORA_SERVICES "' --data " + data + " buy gold_1 2>&1 >/dev/null");
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out.substr(0, line.size()), line);
  }
  std::size_t left = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(held)) left += entry.exists() ? 1 : 0;
  EXPECT_EQ(left, 1u) << "only the folder where the store belongs";
  std::filesystem::remove_all(held);
}

#ifdef BRILLORA_SIM
TEST(BrilloraServicesTest, TheSimulatorWritesItsEventsToTheFolderGiven) {
  Folder f;
  std::filesystem::create_directories(f.path);
  const CommandResult r = RunCommand("'" BRILLORA_SIM "' --stage 1 --events '" + f.path.string() + "' 2>/dev/null");
  ASSERT_EQ(r.exit, 0);
  // The sim's own line is unchanged: one JSON object.
  EXPECT_FALSE(nlohmann::json::parse(r.out, nullptr, false).is_discarded());
  std::ifstream in(f.path / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line)["event"], "Stage");
  EXPECT_NE(RunCommand("'" BRILLORA_SIM "' --stage 1 --events /nonexistent/dir 2>/dev/null").exit, 0);
  // A folder the events cannot be written to is a bad command line, said before any play.
  const CommandResult locked = RunCommand("'" BRILLORA_SIM "' --stage 1 --ads --events /proc 2>&1");
  EXPECT_EQ(locked.exit, 2);
  EXPECT_EQ(locked.out.rfind("brillora-sim: --events /proc: cannot be written: ", 0), 0u) << locked.out;
}
#endif

}  // namespace

#endif

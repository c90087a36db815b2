// brillora-sim --rate: each stage's line sums up the single plays of seeds 1..P, whatever the
// number of workers; and every stage of the map plays to a clear or a fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "frame/DataManager.h"
#include "frame/Stage.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

CommandResult Sim(const std::string& args) { return RunCommand("'" BRILLORA_SIM "' " + args + " 2>/dev/null"); }

long long Number(const std::string& line, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(line, m, std::regex("\"" + key + "\":(-?[0-9]+)"))) return -1;
  return std::stoll(m[1]);
}

std::string Text(const std::string& line, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(line, m, std::regex("\"" + key + "\":\"([^\"]*)\""))) return {};
  return m[1];
}

// Nearest rank.
long long Rank(std::vector<long long> v, int p) {
  std::sort(v.begin(), v.end());
  const auto n = static_cast<long long>(v.size());
  const long long r = std::clamp<long long>((p * n + 99) / 100, 1, n);
  return v[static_cast<std::size_t>(r - 1)];
}

// The stage line the rating should print for these single plays.
std::string Expected(int stage, int limit, const std::vector<std::string>& plays) {
  std::vector<long long> scores, left;
  std::map<std::string, int> open;
  int errors = 0;
  for (const std::string& p : plays) {
    const std::string result = Text(p, "result");
    if (result == "clear") {
      scores.push_back(Number(p, "score"));
      left.push_back(limit - Number(p, "moves"));
    } else if (result == "fail") {
      // The goal kinds a fail left open: the names inside its goals_left value.
      const std::size_t at = p.find("\"goals_left\":");
      if (at != std::string::npos) {
        const std::string rest = p.substr(at + 13);
        std::set<std::string> kinds;
        const std::regex name("\"([A-Za-z_]+)\"");
        for (std::sregex_iterator it(rest.begin(), rest.end(), name), end; it != end; ++it)
          if ((*it)[1] != "kind" && (*it)[1] != "count") kinds.insert((*it)[1]);
        for (const auto& k : kinds) ++open[k];
      }
    } else {
      ++errors;
    }
  }
  std::vector<std::pair<std::string, int>> often(open.begin(), open.end());
  std::stable_sort(often.begin(), often.end(), [](auto& a, auto& b) { return a.second > b.second; });
  std::string goals = "{";
  for (const auto& [k, n] : often) goals += (goals.size() > 1 ? "," : "") + ("\"" + k + "\":" + std::to_string(n));
  goals += "}";
  char rate[16];
  std::snprintf(rate, sizeof rate, "%.3f", static_cast<double>(scores.size()) / static_cast<double>(plays.size()));
  const auto pct = [&](int p) { return scores.empty() ? std::string("null") : std::to_string(Rank(scores, p)); };
  return "{\"stage\":" + std::to_string(stage) + ",\"moves\":" + std::to_string(limit) +
         ",\"plays\":" + std::to_string(plays.size()) + ",\"clears\":" + std::to_string(scores.size()) +
         ",\"clear_rate\":" + rate + ",\"moves_left\":" + (left.empty() ? "null" : std::to_string(Rank(left, 50))) +
         ",\"goals_left\":" + goals + ",\"score_p25\":" + pct(25) + ",\"score_p50\":" + pct(50) +
         ",\"score_p90\":" + pct(90) + ",\"errors\":" + std::to_string(errors) + "}";
}

int MoveLimit(int stage) {
  const std::string path = BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/" + std::to_string(stage) + ".txt";
  const auto record = DataManager::LoadFromFile<Stage>(path);
  return record ? record->limit_Move : -1;
}

TEST(BrilloraRateTest, EachStageLineSumsUpTheSinglePlaysOfItsSeedsOnAnyNumberOfWorkers) {
  // Stages that clear sometimes and always, so every column is taken from real plays.
  constexpr int kFirst = 13, kLast = 15, kPlays = 8;
  const std::string range = " --rate " + std::to_string(kFirst) + "-" + std::to_string(kLast) + " --plays " +
                            std::to_string(kPlays);
  const CommandResult one = Sim(range + " --jobs 1");
  const CommandResult four = Sim(range + " --jobs 4");
  ASSERT_EQ(one.exit, 0);
  EXPECT_EQ(four.exit, 0);
  EXPECT_EQ(one.out, four.out);
  const std::vector<std::string> lines = Lines(one.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLast - kFirst + 2));
  EXPECT_NE(lines[0].find("\"goals_left\":{\"IceCream\":"), std::string::npos) << lines[0];
  long long clears = 0;
  for (int stage = kFirst; stage <= kLast; ++stage) {
    const CommandResult single = Sim("--stage " + std::to_string(stage) + " --seed 1 --plays " + std::to_string(kPlays));
    ASSERT_EQ(single.exit, 0) << stage;
    const std::vector<std::string> plays = Lines(single.out);
    EXPECT_EQ(lines[static_cast<std::size_t>(stage - kFirst)], Expected(stage, MoveLimit(stage), plays));
    clears += std::count_if(plays.begin(), plays.end(), [](auto& p) { return Text(p, "result") == "clear"; });
  }
  char rate[16];
  std::snprintf(rate, sizeof rate, "%.3f", static_cast<double>(clears) / ((kLast - kFirst + 1) * kPlays));
  EXPECT_EQ(lines.back(), "{\"stages\":3,\"plays\":24,\"clears\":" + std::to_string(clears) + ",\"clear_rate\":" + rate +
                              ",\"errors\":0}");
}

TEST(BrilloraRateTest, EveryStageOfTheMapPlaysToAClearOrAFail) {
  const CommandResult r = Sim("--rate 1-300 --plays 1 --jobs 8");
  EXPECT_EQ(r.exit, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 301u);
  for (int stage = 1; stage <= 300; ++stage) {
    const std::string& line = lines[static_cast<std::size_t>(stage - 1)];
    EXPECT_EQ(Number(line, "stage"), stage) << line;
    EXPECT_EQ(Number(line, "errors"), 0) << line;
    EXPECT_GT(Number(line, "moves"), 0) << line;
  }
  EXPECT_EQ(Number(lines.back(), "errors"), 0);
}

TEST(BrilloraRateTest, ABadRangeOrWorkerCountIsRefusedWithOneLine) {
  // A range past the map is refused before anything is played.
  const struct {
    const char* args;
    const char* line;
  } cases[] = {
      {"--rate 5-3", "brillora-sim: --rate: not a range of stages FIRST-LAST (1 <= FIRST <= LAST): 5-3"},
      {"--rate 0-3", "brillora-sim: --rate: not a range of stages FIRST-LAST (1 <= FIRST <= LAST): 0-3"},
      {"--rate 1-x", "brillora-sim: --rate: not a range of stages FIRST-LAST (1 <= FIRST <= LAST): 1-x"},
      {"--rate 1-2 --jobs 0", "brillora-sim: --jobs: not a count of workers (1 to 4096): 0"},
      {"--rate 1-2 --stage 1", "brillora-sim: --rate plays seeds 1 to P by the simple player alone: no --stage, "
                               "--seed, --booster or --swap"},
      {"--stage 1 --jobs 2", "brillora-sim: --jobs goes with --rate"},
      {"--rate 300-301 --plays 2",
       "brillora-sim: --rate: stage 301 does not load: Data/Stage/301: no such resource"},
      {"--rate 1-1000000 --plays 1000000",
       "brillora-sim: --rate 1-1000000 at 1000000 plays is 1000000000000 plays, more than the 10000000 one "
       "rating takes"},
  };
  for (const auto& c : cases) {
    const CommandResult r = RunCommand("'" BRILLORA_SIM "' " + std::string(c.args) + " 2>&1 >/dev/null");
    EXPECT_EQ(r.exit, 2) << c.args;
    EXPECT_EQ(Lines(r.out).at(0), c.line) << c.args;
  }
}

}  // namespace

// brillora-sim: every test stage played to a clear or a fail, reproducibly, and its errors.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SimRun {
  std::vector<std::string> lines;
  int exit = -1;
};

SimRun Sim(const std::string& args) {
  const std::string cmd = "'" BRILLORA_SIM "' " + args + " 2>/dev/null";
  SimRun r;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::string out;
  char buf[4096];
  while (const std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = ::pclose(pipe);
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

std::string WithoutTime(const std::string& line) {
  return std::regex_replace(line, std::regex(",\"milliseconds\":[0-9.]+"), "");
}

TEST(BrilloraSimTest, EveryTestStageEndsInAClearOrAFail) {
  const std::regex shape(
      "\\{\"stage\":[1-4],\"seed\":[0-9]+,\"result\":\"(clear|fail)\",\"failType\":\"(None|Limit_Move|TimeBombOver|"
      "ShufflingOver)\",\"moves\":[0-9]+,\"score\":[0-9]+,\"stars\":[0-3],\"frames\":[0-9]+,\"milliseconds\":[0-9.]+"
      "\\}");
  for (int stage = 1; stage <= 4; ++stage) {
    const SimRun r = Sim("--stage " + std::to_string(stage) + " --seed 1 --plays 20");
    EXPECT_EQ(r.exit, 0) << stage;
    ASSERT_EQ(r.lines.size(), 20u) << stage;
    for (const std::string& line : r.lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
  }
}

// The obstacle and goal pieces' stages: a play that ends with a live count differing from the
// pieces on the board is reported as an error naming the kind.
TEST(BrilloraSimTest, ObstacleStagesEndWithTheirLiveCountsOnTheBoard) {
  const std::regex ended("\\{\"stage\":[0-9]+,\"seed\":[0-9]+,\"result\":\"(clear|fail)\".*");
  for (int stage = 14; stage <= 22; ++stage) {
    const SimRun r = Sim("--stage " + std::to_string(stage) + " --seed 1 --plays 20");
    EXPECT_EQ(r.exit, 0) << stage;
    ASSERT_EQ(r.lines.size(), 20u) << stage;
    for (const std::string& line : r.lines) EXPECT_TRUE(std::regex_match(line, ended)) << line;
  }
}

// The layer kinds' stages: every play ends, the board at rest and the kinds' counts true.
TEST(BrilloraSimTest, EveryLayerTestStageEndsInAClearOrAFail) {
  const std::regex shape("\\{\"stage\":[0-9]+,\"seed\":[0-9]+,\"result\":\"(clear|fail)\",.*\\}");
  for (int stage = 7; stage <= 13; ++stage) {
    const SimRun r = Sim("--stage " + std::to_string(stage) + " --seed 1 --plays 20");
    EXPECT_EQ(r.exit, 0) << stage;
    ASSERT_EQ(r.lines.size(), 20u) << stage;
    for (const std::string& line : r.lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
  }
}

TEST(BrilloraSimTest, TheSameSeedPlaysTheSame) {
  const SimRun a = Sim("--stage 1 --seed 7 --plays 2");
  const SimRun b = Sim("--stage 1 --seed 8");
  const SimRun c = Sim("--stage 1 --seed 7");
  ASSERT_EQ(a.lines.size(), 2u);
  ASSERT_EQ(b.lines.size(), 1u);
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_EQ(WithoutTime(a.lines[1]), WithoutTime(b.lines[0]));
  EXPECT_EQ(WithoutTime(a.lines[0]), WithoutTime(c.lines[0]));
  EXPECT_NE(WithoutTime(a.lines[0]), WithoutTime(a.lines[1]));
}

TEST(BrilloraSimTest, ErrorsAndCommandLine) {
  const SimRun missing = Sim("--stage 999");
  EXPECT_EQ(missing.exit, 1);
  ASSERT_EQ(missing.lines.size(), 1u);
  EXPECT_NE(missing.lines[0].find("\"result\":\"error\",\"reason\":\"Data/Stage/999"), std::string::npos)
      << missing.lines[0];
  EXPECT_EQ(Sim("--stage 1 --resources /nonexistent").exit, 1);
  EXPECT_EQ(Sim("").exit, 2);
  EXPECT_EQ(Sim("--stage x").exit, 2);
  EXPECT_EQ(Sim("--stage 1 --plays 0").exit, 2);
  const SimRun help = Sim("--help");
  EXPECT_EQ(help.exit, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_NE(help.lines[0].find("usage: brillora-sim"), std::string::npos);
}

}  // namespace

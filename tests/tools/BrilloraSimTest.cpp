// brillora-sim: every test stage played to a clear or a fail, reproducibly, and its errors.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/ZipManager.h"
#include "host/io/Files.h"
#include "host/io/JsonForm.h"
#include "host/io/Settings.h"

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

// What the tool wrote on standard error.
std::string SimErr(const std::string& args) {
  const std::string cmd = "'" BRILLORA_SIM "' " + args + " 2>&1 >/dev/null";
  std::string err;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return err;
  char buf[4096];
  while (const std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) err.append(buf, n);
  ::pclose(pipe);
  return err;
}

std::string WithoutTime(const std::string& line) {
  return std::regex_replace(line, std::regex(",\"milliseconds\":[0-9.]+"), "");
}

// Twenty seeds of each test stage: every play ends in a clear or a fail. On the obstacle and goal
// pieces' stages (14 to 22) a live count differing from the pieces on the board would be an error
// naming the kind; on the layer kinds' stages (7 to 13) the board must be at rest with the kinds'
// counts true. One test per stage, so the stages play side by side.
class BrilloraSimStageTest : public ::testing::TestWithParam<int> {};

TEST_P(BrilloraSimStageTest, TwentySeedsEndInAClearOrAFail) {
  const int stage = GetParam();
  const std::regex strict(
      "\\{\"stage\":[1-4],\"seed\":[0-9]+,\"result\":\"(clear|fail)\",\"failType\":\"(None|Limit_Move|TimeBombOver|"
      "ShufflingOver)\",\"moves\":[0-9]+,\"score\":[0-9]+,\"stars\":[0-3],\"frames\":[0-9]+,\"milliseconds\":[0-9.]+"
      ",\"goals_left\":\\[(\\{\"kind\":\"[A-Za-z_]+\",\"count\":[1-9][0-9]*\\},?)*\\]\\}");
  const std::regex ended("\\{\"stage\":[0-9]+,\"seed\":[0-9]+,\"result\":\"(clear|fail)\",.*\\}");
  const SimRun r = Sim("--stage " + std::to_string(stage) + " --seed 1 --plays 20");
  EXPECT_EQ(r.exit, 0);
  ASSERT_EQ(r.lines.size(), 20u);
  for (const std::string& line : r.lines) EXPECT_TRUE(std::regex_match(line, stage <= 4 ? strict : ended)) << line;
}

INSTANTIATE_TEST_SUITE_P(TestStages, BrilloraSimStageTest,
                         ::testing::Values(1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22));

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

TEST(BrilloraSimTest, TheStageOfEverySpecialKindEndsWithNoStepLeftWaiting) {
  const std::regex ended("\\{\"stage\":6,\"seed\":[0-9]+,\"result\":\"(clear|fail)\".*");
  const SimRun r = Sim("--stage 6 --seed 1 --plays 20");
  EXPECT_EQ(r.exit, 0);
  ASSERT_EQ(r.lines.size(), 20u);
  for (const std::string& line : r.lines) EXPECT_TRUE(std::regex_match(line, ended)) << line;
}

TEST(BrilloraSimTest, ABoosterIsUsedAtTheFirstWait) {
  const SimRun plain = Sim("--stage 6 --seed 3");
  ASSERT_EQ(plain.lines.size(), 1u);
  for (const char* use : {"0,4,4", "1,0,4", "2,4,4"}) {
    const SimRun r = Sim(std::string("--stage 6 --seed 3 --booster ") + use);
    EXPECT_EQ(r.exit, 0) << use;
    ASSERT_EQ(r.lines.size(), 1u) << use;
    EXPECT_NE(r.lines[0].find("\"result\":\""), std::string::npos);
    EXPECT_NE(WithoutTime(r.lines[0]), WithoutTime(plain.lines[0])) << use;
    EXPECT_EQ(WithoutTime(Sim(std::string("--stage 6 --seed 3 --booster ") + use).lines.at(0)), WithoutTime(r.lines[0]));
  }
  // The thunder on a rainbow is refused with one line; the play goes on as without it, and the
  // tool says it did not do all it was asked. The pick itself moves stage 6's booster page on, so the
  // page may end a frame apart from the plain play's.
  EXPECT_EQ(SimErr("--stage 6 --seed 3 --booster 2,0,3"), "brillora-sim: booster 2 refused the cell 0,3\n");
  const SimRun refused = Sim("--stage 6 --seed 3 --booster 2,0,3");
  EXPECT_EQ(refused.exit, 1);
  const std::regex frames(",\"frames\":[0-9]+");
  EXPECT_EQ(std::regex_replace(WithoutTime(refused.lines.at(0)), frames, ""),
            std::regex_replace(WithoutTime(plain.lines[0]), frames, ""));
  for (const char* bad : {"3,1,1", "1,9,1", "1,1", "1,1,1,1", "a,b,c"})
    EXPECT_EQ(Sim(std::string("--stage 6 --booster ") + bad).exit, 2) << bad;
}

// A fail says which goals were short; a clear has none left.
TEST(BrilloraSimTest, EachLineEndsWithTheGoalsLeft) {
  // Stage 2's simple player often runs out of moves with wafer left on the board.
  const SimRun r = Sim("--stage 2 --seed 1 --plays 12");
  ASSERT_EQ(r.lines.size(), 12u);
  int fails = 0;
  for (const std::string& line : r.lines) {
    if (line.find("\"result\":\"fail\"") == std::string::npos) continue;
    ++fails;
    EXPECT_NE(line.find(",\"goals_left\":[{\"kind\":\"Wafer\",\"count\":"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("}]}")) << line;
  }
  EXPECT_GT(fails, 0);
  const SimRun clear = Sim("--stage 5 --seed 1 --swap 4,4,5,4");
  ASSERT_EQ(clear.lines.size(), 1u);
  EXPECT_TRUE(clear.lines[0].ends_with(",\"goals_left\":[]}")) << clear.lines[0];
}

// A resource folder of the build's settings and weight tables with shipped stage 1 changed by
// `change`, packed as stage 1.
class StageFolder {
 public:
  explicit StageFolder(const std::function<void(nlohmann::json&)>& change) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("brillora-sim-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                        std::to_string(count_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Data/Stage");
    fs::copy(BRILLORA_RES_DIR "/settings.json", dir_ / "settings.json");
    fs::copy(BRILLORA_RES_DIR "/Data/Stage/Item", dir_ / "Data/Stage/Item", fs::copy_options::recursive);
    std::ifstream in(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/1.txt", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json stage = nlohmann::json::parse(host::files::StripBom(text));
    change(stage);
    std::ofstream(dir_ / "1.txt") << stage.dump();
    // Zipped as any zip tool would, past the packer's checks: the game's own load is what is tried.
    std::string error;
    ok = host::Settings::Load(BRILLORA_RES_DIR "/settings.json");
    const auto password = ZipManager::PasswordFromHex(host::Settings::Get("stage_zip_password"), error);
    ok = ok && password &&
         ZipManager::Zip((dir_ / "1.txt").string(), (dir_ / "Data/Stage/1").string(), *password, error);
  }
  ~StageFolder() { std::filesystem::remove_all(dir_); }
  std::string Path() const { return dir_.string(); }
  bool ok = false;

 private:
  std::filesystem::path dir_;
  static inline int count_ = 0;
};

// The largest move limit the packer takes plays to its end, with its bonus time or to its last move.
TEST(BrilloraSimTest, TheLargestMoveLimitPlaysToItsEnd) {
  const StageFolder clears([](nlohmann::json& s) { s["limit_Move"] = 999; });
  const StageFolder fails([](nlohmann::json& s) {
    s["limit_Move"] = 999;
    for (auto& goal : s["missionInfo"]) goal["count"] = 9999;
  });
  ASSERT_TRUE(clears.ok && fails.ok);
  const SimRun clear = Sim("--resources " + clears.Path() + " --stage 1 --seed 1");
  EXPECT_EQ(clear.exit, 0);
  ASSERT_EQ(clear.lines.size(), 1u);
  EXPECT_NE(clear.lines[0].find("\"result\":\"clear\""), std::string::npos) << clear.lines[0];
  const SimRun fail = Sim("--resources " + fails.Path() + " --stage 1 --seed 1");
  EXPECT_EQ(fail.exit, 0);
  ASSERT_EQ(fail.lines.size(), 1u);
  EXPECT_NE(fail.lines[0].find("\"result\":\"fail\",\"failType\":\"Limit_Move\",\"moves\":999,"), std::string::npos)
      << fail.lines[0];
}

// A stage of two colours would never settle: the game refuses it with one line before any play.
TEST(BrilloraSimTest, AStageThatCouldNeverSettleIsRefusedWithOneLine) {
  const StageFolder two([](nlohmann::json& s) { s["appearColor"] = {true, true, false, false, false, false}; });
  ASSERT_TRUE(two.ok);
  const SimRun r = Sim("--resources " + two.Path() + " --stage 1");
  EXPECT_EQ(r.exit, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_NE(r.lines[0].find("\"result\":\"error\",\"reason\":\"Data/Stage/1: appearColor: 2 colours (at least 3; the "
                            "board could never settle); not played\""),
            std::string::npos)
      << r.lines[0];
}

// A hammer that leads the simple player to its last move while a ZerevOzu launch is under way: the
// player drags as the game takes drags, so no move is made mid-launch and the play ends cleanly.
TEST(BrilloraSimTest, HammerPlaysOfTheZerevOzuStageEnd) {
  for (const char* cell : {"0,0,5", "0,0,6", "0,0,7", "0,0,8"}) {
    const SimRun r = Sim(std::string("--stage 22 --seed 4 --booster ") + cell);
    EXPECT_EQ(r.exit, 0) << cell;
    ASSERT_EQ(r.lines.size(), 1u) << cell;
    EXPECT_TRUE(std::regex_search(r.lines[0], std::regex("\"result\":\"(clear|fail)\""))) << r.lines[0];
  }
}

// Bad command lines: exit 2 and one line naming what is wrong; numbers are read into the type they
// are used as, never cut.
TEST(BrilloraSimTest, ErrorsAndCommandLine) {
  const struct {
    const char* args;
    const char* line;
  } cases[] = {
      {"", "brillora-sim: --stage is needed"},
      {"--stage x", "brillora-sim: --stage: not a stage number (a whole number from 1): x"},
      {"--stage 4294967297", "brillora-sim: --stage: not a stage number (a whole number from 1): 4294967297"},
      {"--stage 0", "brillora-sim: --stage: not a stage number (a whole number from 1): 0"},
      {"--stage 1 --seed 4294967296",
       "brillora-sim: --seed: not a seed (a whole number from 0 to 4294967295): 4294967296"},
      {"--stage 1 --seed -1", "brillora-sim: --seed: not a seed (a whole number from 0 to 4294967295): -1"},
      {"--stage 1 --seed 4294967295 --plays 2",
       "brillora-sim: --plays: 2 plays from seed 4294967295 pass the last seed, 4294967295"},
      {"--stage 1 --plays 0", "brillora-sim: --plays: not a count: 0"},
      {"--stage 1 --bogus", "brillora-sim: unknown option --bogus"},
      {"--stage 1 --seed", "brillora-sim: --seed needs a value"},
      {"--stage 1 --resources /nonexistent", "brillora-sim: --resources /nonexistent: no such folder"},
      {"--stage 1 --resources /proc/version", "brillora-sim: --resources /proc/version: not a folder"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sim(c.args).exit, 2) << c.args;
    const std::string err = SimErr(c.args);
    EXPECT_EQ(err.substr(0, err.find('\n')), c.line) << c.args;
  }
  int stages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BRILLORA_RES_DIR "/Data/Stage"))
    stages += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(Sim("--stage 999").exit, 2);
  const std::string missing = SimErr("--stage 999");
  EXPECT_EQ(missing.substr(0, missing.find('\n')),
            "brillora-sim: --stage 999: no such stage (the resource folder holds " + std::to_string(stages) + " stages)");
  const SimRun last = Sim("--stage 1 --seed 4294967295");
  EXPECT_EQ(last.exit, 0);
  ASSERT_EQ(last.lines.size(), 1u);
  EXPECT_NE(last.lines[0].find("\"seed\":4294967295,"), std::string::npos) << last.lines[0];
  const SimRun help = Sim("--help");
  EXPECT_EQ(help.exit, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_NE(help.lines[0].find("usage: brillora-sim"), std::string::npos);
  for (const char* option : {"--stage N ", "--seed S ", "--plays P ", "--resources DIR ", "--booster K,X,Y ",
                             "--swap X1,Y1,X2,Y2 ", "Exit status"}) {
    const bool told = std::any_of(help.lines.begin(), help.lines.end(),
                                  [&](const std::string& l) { return l.rfind(std::string("  ") + option, 0) == 0 ||
                                                                     l.rfind(option, 0) == 0; });
    EXPECT_TRUE(told) << option;
  }
}

// A damaged settings file is the reason the play gives, not what fails after it.
TEST(BrilloraSimTest, ADamagedSettingsFileIsTheReason) {
  const StageFolder folder([](nlohmann::json&) {});
  ASSERT_TRUE(folder.ok);
  std::ofstream(folder.Path() + "/settings.json") << "{\"stage_zip_password\": ";
  const SimRun r = Sim("--resources " + folder.Path() + " --stage 1");
  EXPECT_EQ(r.exit, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_NE(r.lines[0].find("\"reason\":\"settings: " + folder.Path() + "/settings.json is not a JSON object\""),
            std::string::npos)
      << r.lines[0];
}

TEST(BrilloraSimTest, ScriptedSwapPlaysTheBombPairToItsClear) {
  // Stage 5's one goal is a bomb pair; its two bombs sit side by side in the middle row.
  const SimRun r = Sim("--stage 5 --seed 1 --plays 5 --swap 4,4,5,4");
  EXPECT_EQ(r.exit, 0);
  ASSERT_EQ(r.lines.size(), 5u);
  for (const std::string& line : r.lines) {
    EXPECT_NE(line.find("\"result\":\"clear\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"moves\":1,"), std::string::npos) << line;
  }
  // Dragged the other way round, the same pair.
  const SimRun back = Sim("--stage 5 --swap 5,4,4,4");
  ASSERT_EQ(back.lines.size(), 1u);
  EXPECT_NE(back.lines[0].find("\"result\":\"clear\",\"failType\":\"None\",\"moves\":1,"), std::string::npos)
      << back.lines[0];
}

TEST(BrilloraSimTest, ScriptedSwapsAreCheckedAndARefusedOneIsSkipped) {
  // Cells that are not neighbours (or one cell twice) can never be a drag: a bad command line.
  for (const char* bad : {"4,4,5", "4,4,5,9", "a,4,5,4", "4,4,5,4,1", "-1,4,5,4", "4,4,6,4", "4,4,4,4", "4,4,5,5"})
    EXPECT_EQ(Sim(std::string("--stage 5 --swap ") + bad).exit, 2) << bad;
  const std::string err = SimErr("--stage 5 --swap 4,4,6,4");
  EXPECT_EQ(err.substr(0, err.find('\n')), "brillora-sim: --swap: the two cells are not side by side: 4,4,6,4");
  // The stage clears with the first swap: the second is never played, which is told, and the play stands.
  EXPECT_EQ(SimErr("--stage 5 --seed 1 --swap 4,4,5,4 --swap 0,0,1,0"),
            "brillora-sim: swap 0,0,1,0 not played: the play ended first\n");
  const SimRun extra = Sim("--stage 5 --seed 1 --swap 4,4,5,4 --swap 0,0,1,0");
  EXPECT_EQ(extra.exit, 1);
  ASSERT_EQ(extra.lines.size(), 1u);
  EXPECT_NE(extra.lines[0].find("\"result\":\"clear\""), std::string::npos) << extra.lines[0];
}

}  // namespace

namespace {

// Through the game's windows: a fail takes the one continue allowed (free on stage 2) and the
// play goes on to its clear; without continues the fail goes through the game-over window. Each
// line ends with the run's keys in order, the saved progress once the last window settled.
TEST(BrilloraSimTest, PlaysThroughTheWindowsWithContinues) {
  const std::regex keys(
      "\\{\"stage\":2,\"seed\":1,\"result\":\"(clear|fail)\",\"failType\":\"[A-Za-z_]+\",\"moves\":([0-9]+),"
      "\"score\":[0-9]+,\"stars\":([0-3]),\"frames\":[0-9]+,\"milliseconds\":[0-9.]+,\"goals_left\":\\[.*\\],"
      "\"continues\":([0-9]+),\"gold\":[0-9]+,\"bank\":[0-9]+,\"star_total\":([0-9]+),\"best_stars\":([0-3]),"
      "\"best_score\":[0-9]+,\"cleared\":[0-9]+\\}");
  std::smatch m;
  const SimRun given = Sim("--stage 2 --seed 1 --continues 1");
  ASSERT_EQ(given.exit, 0);
  ASSERT_EQ(given.lines.size(), 1u);
  ASSERT_TRUE(std::regex_match(given.lines[0], m, keys)) << given.lines[0];
  EXPECT_EQ(m[1], "clear");
  EXPECT_EQ(m[4], "1") << "one continue";
  EXPECT_GT(std::stoi(m[2]), 30) << "the moves of both parts stood";
  EXPECT_EQ(m[5], m[3]) << "the stars settled are the saved total";

  const SimRun none = Sim("--stage 2 --seed 1");
  ASSERT_EQ(none.lines.size(), 1u);
  EXPECT_NE(none.lines[0].find("\"result\":\"fail\""), std::string::npos) << "the same play fails without one";
  const SimRun declined = Sim("--stage 2 --seed 1 --continues 0 --plays 2");
  EXPECT_EQ(declined.exit, 0);
  ASSERT_EQ(declined.lines.size(), 2u) << "the second play by the game-over window's replay";
  ASSERT_TRUE(std::regex_match(declined.lines[0], m, keys)) << declined.lines[0];
  EXPECT_EQ(m[1], "fail");
  EXPECT_EQ(m[4], "0");
}

// Past the free stages a first continue is a rewarded ad: with --ads the desktop ad client plays it
// out at once and the play goes on to its clear, the same on every run; without, the player has no
// gold for it and the play fails. --events with --progress writes the ad's events beside the play's.
TEST(BrilloraSimTest, AdsPayTheFirstContinueOfAPaidStage) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("brillora-sim-ads-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "events");
  const std::string play = "--stage 33 --seed 2 --continues 1";
  const SimRun ads = Sim(play + " --ads --events '" + (dir / "events").string() + "' --progress '" + (dir / "progress").string() + "'");
  ASSERT_EQ(ads.exit, 0);
  ASSERT_EQ(ads.lines.size(), 1u);
  EXPECT_NE(ads.lines[0].find("\"result\":\"clear\""), std::string::npos) << ads.lines[0];
  EXPECT_NE(ads.lines[0].find("\"continues\":1"), std::string::npos) << ads.lines[0];
  EXPECT_TRUE(std::filesystem::exists(dir / "progress" / "preferences.dat"));
  const SimRun again = Sim(play + " --ads");
  ASSERT_EQ(again.lines.size(), 1u);
  EXPECT_EQ(WithoutTime(again.lines[0]), WithoutTime(ads.lines[0]));
  const SimRun none = Sim(play);
  ASSERT_EQ(none.lines.size(), 1u);
  EXPECT_NE(none.lines[0].find("\"result\":\"fail\""), std::string::npos) << none.lines[0];
  EXPECT_NE(none.lines[0].find("\"continues\":0"), std::string::npos) << none.lines[0];

  auto lines = [&](const char* file) {
    std::vector<std::string> out;
    std::ifstream in(dir / "events" / file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const std::vector<std::string> analytics = lines("analytics.jsonl");
  EXPECT_NE(std::find(analytics.begin(), analytics.end(), R"({"event":"AD_host.AdClient","params":{"Continue":"Stage_00033"}})"),
            analytics.end());
  const std::vector<std::string> attribution = lines("attribution.jsonl");
  ASSERT_FALSE(attribution.empty());
  EXPECT_EQ(attribution[0], R"({"event":"adRevenue","params":{"source":"admob_sdk","revenue":0.0,"currency":"USD"}})");
  std::filesystem::remove_all(dir);
}

TEST(BrilloraSimTest, ARunsProgressIsKeptOnDisk) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("brillora-sim-progress-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const SimRun first = Sim("--stage 1 --progress '" + dir.string() + "'");
  ASSERT_EQ(first.exit, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "preferences.dat"));
  EXPECT_NE(first.lines[0].find("\"cleared\":1"), std::string::npos) << first.lines[0];
  // Stage 2 is then the newest: its clear unlocks stage 3 only if the first run's progress was read.
  const SimRun again = Sim("--stage 2 --seed 1 --continues 1 --progress '" + dir.string() + "'");
  ASSERT_EQ(again.lines.size(), 1u);
  EXPECT_NE(again.lines[0].find("\"cleared\":2"), std::string::npos) << again.lines[0];
  // A file where the folder belongs: one line, status 2.
  EXPECT_EQ(Sim("--stage 1 --progress '" + (dir / "preferences.dat").string() + "'").exit, 2);
  // A store that cannot be read is left as it is, not played from nothing.
  std::filesystem::create_directories(dir / "held" / "preferences.dat");
  EXPECT_EQ(Sim("--stage 1 --progress '" + (dir / "held").string() + "'").exit, 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "held" / "preferences.dat"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "held"), {}), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace

// The stages with tutorial pages play through them (the shown swap or Next) to a clear or a fail.
TEST(BrilloraSimTutorial, StagesWithPagesEndInAClearOrAFail) {
  for (int stage : {1, 6, 9, 12, 22}) {
    const SimRun r = Sim("--stage " + std::to_string(stage) + " --plays 3");
    ASSERT_EQ(r.exit, 0) << "stage " << stage;
    ASSERT_EQ(r.lines.size(), 3u) << "stage " << stage;
    for (const std::string& line : r.lines) {
      EXPECT_TRUE(line.find("\"result\":\"clear\"") != std::string::npos ||
                  line.find("\"result\":\"fail\"") != std::string::npos)
          << line;
    }
  }
}

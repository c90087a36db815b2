// Runs the game's executable with command lines a player might type.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include "RunCommand.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// Runs the game through the shell once per table row and compares its exit code and a fragment of
// its output. The arguments join the command unquoted, so the shell splits them into words, and
// 2>&1 folds standard error into the captured text, so a message is found on either stream.
CommandResult Brillora(const std::string& args) { return RunCommand("'" BRILLORA_GAME "' " + args + " 2>&1"); }

TEST(BrilloraCommandLineTest, HelpAndRefusedOptions) {
  const struct {
    const char* args;
    int exit;
    const char* says;
  } cases[] = {
      {"--help", 0, "usage: brillora"},
      {"--res /nonexistent/brillora-res --frames 1", 2, "--res /nonexistent/brillora-res: no such folder"},
      {"--res /proc/version --frames 1", 2, "--res /proc/version: not a folder"},
      {"--res /proc/self --frames 1", 2, "--res /proc/self: not a resource folder (it holds no settings.json)"},
      {"--frames 99999999999999999999", 2, "--frames 99999999999999999999: not a whole number"},
      {"--frames -1", 2, "--frames -1: not a whole number"},
      {"--frames 12x", 2, "--frames 12x: not a whole number"},
      {"--bogus 1", 2, "usage: brillora"},
      {"--stage 999 --headless --frames 1", 2, "--stage 999: no such stage in "},
      {"--stage 999 --headless --frames 1", 2, " stages, up to "},
      {"--help", 0, "F11"},
      {"--help", 0, "drag it onto a neighbour"},
      {"--help", 0, "Escape"},
      {"--help", 0, "--headless    no window"},
      {"--bogus 1", 2, "(brillora --help says more)"},
      {"--stage -1 --headless --frames 1", 2, "--stage -1: not a stage number"},
      {"--stage abc --headless --frames 1", 2, "--stage abc: not a stage number"},
      {"--stage 0 --headless --frames 1", 2, "--stage 0: not a stage number"},
      {"--stage 2 --headless --frames 30", 0, "Brillora started"},
      {"--help", 0, "--editor      the stage editor"},
      {"--editor --set 26 --headless --frames 1", 2, "--set 26: not a stage set"},
      {"--editor --set -1 --headless --frames 1", 2, "--set -1: not a stage set"},
      {"--editor --set B --headless --frames 1", 2, "--set B: not a stage set"},
      {"--editor --stage 12abc --headless --frames 1", 2, "--stage 12abc: not a stage number"},
      {"--editor --stage 0 --headless --frames 1", 2, "--stage 0: not a stage number"},
      {"--set 1 --headless --frames 1", 2, "--set 1: only the editor"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Brillora(c.args);
    EXPECT_EQ(r.exit, c.exit) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

// The editor refuses a bad set or stage before anything is written, and a stage that is nowhere
// opens blank and writes nothing either.
TEST(BrilloraCommandLineTest, TheEditorWritesNothingUntilSave) {
  const std::string dir = ::testing::TempDir() + "brillora-editor-cli";
  RunCommand("rm -rf '" + dir + "' && mkdir -p '" + dir + "/work' '" + dir + "/data'");
  const auto run = [&](const std::string& args) {
    return RunCommand("cd '" + dir + "/work' && XDG_DATA_HOME='" + dir + "/data' '" BRILLORA_GAME "' " + args + " 2>&1");
  };
  EXPECT_EQ(run("--editor --set 99 --stage 3").exit, 2);
  EXPECT_EQ(run("--editor --stage x").exit, 2);
  const CommandResult blank = run("--editor --stage 999 --headless --frames 30");
  EXPECT_EQ(blank.exit, 0) << blank.out;
  EXPECT_NE(blank.out.find("stage 999 did not load: editing a blank stage"), std::string::npos) << blank.out;
  EXPECT_EQ(RunCommand("ls -A '" + dir + "/work'").out, "") << "nothing written in the working folder";
  RunCommand("rm -rf '" + dir + "'");
}

}  // namespace

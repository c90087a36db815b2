// brillora-shot: the frames asked for are recorded with the outline, the effects and the arrows, and
// drawn when asked; bad command lines get one clear line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tools/RunCommand.h"

namespace {

std::filesystem::path Fresh(const char* name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("brillora-shot-" + std::string(name));
  std::filesystem::remove_all(dir);
  return dir;
}

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(BrilloraShot, RecordsTheListedFramesAndStopsAfterTheLast) {
  const std::filesystem::path dir = Fresh("frames");
  const CommandResult r =
      RunCommand("'" BRILLORA_SHOT "' --stage 11 --seed 2 --think 20 --moves 1 --frames 0-3,12,400 --bmp --out '" +
                 dir.string() + "' 2>&1");
  ASSERT_EQ(r.exit, 0) << r.out;
  const nlohmann::json result = nlohmann::json::parse(r.out);
  EXPECT_EQ(result["result"], "stopped");
  EXPECT_EQ(result["frames"], 401);
  EXPECT_EQ(result["moves"], 1) << "past its move limit the player only waits";

  const std::vector<nlohmann::json> lines = Lines(dir / "frames.jsonl");
  ASSERT_EQ(lines.size(), 6u);
  std::vector<long> frames;
  for (const auto& l : lines) frames.push_back(l["frame"]);
  EXPECT_EQ(frames, (std::vector<long>{0, 1, 2, 3, 12, 400}));
  // At frame 12 the drop heads' arrows show (stage 11 has holes, each column starts at its top).
  EXPECT_FALSE(lines[4]["arrows"].empty());
  for (const auto& a : lines[4]["arrows"]) EXPECT_GT(a["opacity"].get<double>(), 0);
  // Waiting for good: at rest for a long while, nothing playing.
  EXPECT_EQ(lines[5]["step"], "Wait");
  EXPECT_GT(lines[5]["rest"].get<long>(), 100);
  EXPECT_TRUE(lines[5]["effects"].empty());
  for (long f : frames) EXPECT_GT(std::filesystem::file_size(dir / (std::to_string(f) + ".bmp")), 540u * 960u * 3u);

  std::ifstream in(dir / "outline.json");
  const nlohmann::json outline = nlohmann::json::parse(in);
  ASSERT_FALSE(outline["loops"].empty());
  std::size_t points = 0;
  for (const auto& loop : outline["loops"]) points += loop["points"].size();
  EXPECT_EQ(outline["vertices"].size(), 2 * points);
  EXPECT_EQ(outline["indices"].size() % 3, 0u);
  // Cell (0, 0) stands at the origin: the outline passes half a cell left of it.
  double minX = 1e9;
  for (const auto& v : outline["loops"][0]["points"]) minX = std::min(minX, v[0].get<double>());
  EXPECT_NEAR(minX, -0.36, 1e-3);
}

TEST(BrilloraShot, BadCommandLinesGetOneClearLine) {
  struct Case {
    std::string args;
    int exit;
    std::string line;
  };
  const std::string file = (std::filesystem::temp_directory_path() / "brillora-shot-a-file").string();
  std::ofstream(file) << "x";
  const Case cases[] = {
      {"--out /tmp/x", 2, "brillora-shot: --stage is needed"},
      {"--stage 1", 2, "brillora-shot: --out is needed"},
      {"--stage 1 --out /tmp/x --frames 5-2", 2,
       "brillora-shot: --frames: not a list of frames and ranges like 0-300,900 (each below 216000): 5-2"},
      {"--stage 1 --out /tmp/x --frames 0-99999999", 2,
       "brillora-shot: --frames: not a list of frames and ranges like 0-300,900 (each below 216000): 0-99999999"},
      {"--stage 1 --out /tmp/x --think -3", 2, "brillora-shot: --think: not a number of frames: -3"},
      {"--stage 1 --out '" + file + "'", 1, "brillora-shot: cannot make the folder " + file},
      {"--stage 9999 --out /tmp/brillora-shot-none", 1, "brillora-shot: stage 9999 does not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandResult r = RunCommand("'" BRILLORA_SHOT "' " + c.args + " 2>&1 >/dev/null");
    EXPECT_EQ(r.exit, c.exit);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.line);
  }
}

}  // namespace

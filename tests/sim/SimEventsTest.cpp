// A headless play writes each analytics event it sends as one JSON line, exactly as sent.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HeadlessPlay.h"

namespace {

TEST(SimEventsTest, APlaysJsonLinesAreTheEventsItSent) {
  const auto folder = std::filesystem::temp_directory_path() / "brillora_sim_events";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  HeadlessPlay::eventsFolder = folder;
  const PlayResult r = HeadlessPlay::Play(1, 1, BRILLORA_RES_DIR);
  HeadlessPlay::eventsFolder.clear();
  ASSERT_NE(r.result, "error") << r.reason;

  std::ifstream in(folder / "analytics.jsonl");
  std::vector<host::AnalyticsEvent> written;
  for (std::string line; std::getline(in, line);) {
    const auto json = nlohmann::json::parse(line);
    host::AnalyticsEvent e{json["event"].get<std::string>(), {}};
    for (const auto& [name, value] : json["params"].items()) e.parameters.emplace_back(name, value.get<std::string>());
    written.push_back(std::move(e));
  }
  ASSERT_EQ(written.size(), r.events.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(written[i].name, r.events[i].name);
    EXPECT_EQ(written[i].parameters, r.events[i].parameters);
  }
  // The stage's end is among them.
  const auto play = std::find_if(r.events.begin(), r.events.end(), [](const host::AnalyticsEvent& e) {
    return !e.parameters.empty() && e.parameters[0].first == "Stage_00001_Play";
  });
  EXPECT_NE(play, r.events.end());
}

}  // namespace

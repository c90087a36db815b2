/*
 * Checks looking up resources under a root folder and loading settings from a JSON file in it. The
 * resource root and the settings are static state, so the fixture points the root at a temporary
 * folder, then restores it and clears the settings after each test. Failed loads must leave no old
 * settings behind, and a path of the wrong kind must give exactly one error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "host/core/Log.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

namespace {

namespace fs = std::filesystem;

class ResourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Log::SetEcho(false);
    root_ = fs::temp_directory_path() / ("brillora-res-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Data/Stage");
    Write("Data/Stage/1", "packed");
    Write("Table/Text.bytes", "table");
    // Remembered so that TearDown can put back the root that was set before this test.
    previous_ = host::Resources::Root();
    host::Resources::SetRoot(root_);
  }
  void TearDown() override {
    host::Resources::SetRoot(previous_);
    fs::remove_all(root_);
    host::Settings::Clear();
    host::Log::SetEcho(true);
  }
  void Write(const std::string& rel, const std::string& text) {
    // Creates the parent folders first, because opening a stream does not create them.
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  fs::path root_, previous_;
};

TEST_F(ResourceFolder, FindsExactPathThenStemWithAnyExtension) {
  EXPECT_EQ(host::Resources::LoadText("Data/Stage/1").value_or(""), "packed");
  // No file is named exactly "Table/Text", so the lookup falls back to the stem and finds
  // Text.bytes. "Data/Stage/1" above is an exact match.
  EXPECT_EQ(host::Resources::LoadText("Table/Text").value_or(""), "table");
  EXPECT_FALSE(host::Resources::LoadBytes("Data/Stage/2").has_value());
  EXPECT_FALSE(host::Resources::LoadBytes("Missing/Folder/x").has_value());
}

TEST_F(ResourceFolder, SettingsReadStringsNumbersAndBooleansAsText) {
  Write("settings.json", R"({"password":"5A00","count":3,"flag":true,"nested":{"x":1}})");
  ASSERT_TRUE(host::Settings::LoadFromResources());
  EXPECT_EQ(host::Settings::Get("password"), "5A00");
  EXPECT_EQ(host::Settings::Get("count"), "3");
  EXPECT_EQ(host::Settings::Get("flag"), "true");
  // An object has no single text form here, so the key is skipped while its neighbours still load.
  EXPECT_FALSE(host::Settings::Has("nested"));
  EXPECT_EQ(host::Settings::Get("absent", "fallback"), "fallback");
}

TEST_F(ResourceFolder, UnreadableSettingsHoldNothing) {
  // A value from before must not survive a failed load, or the program would run on a mix of old
  // and absent settings.
  host::Settings::Set("stale", "1");
  Write("settings.json", "{ not json");
  EXPECT_FALSE(host::Settings::LoadFromResources());
  EXPECT_FALSE(host::Settings::Has("stale"));
  EXPECT_FALSE(host::Settings::Load(root_ / "none.json"));
}

TEST_F(ResourceFolder, AFolderOrAPipeWhereAFileShouldBeIsOneClearLine) {
  std::vector<std::string> errors;
  // Only errors are collected, so messages of other types do not affect the count below.
  const auto token = host::Log::Subscribe([&](const host::LogMessage& m) {
    if (m.type == host::LogType::Error) errors.push_back(m.message);
  });
  fs::create_directories(root_ / "settings.json");
  fs::create_directories(root_ / "Data/Stage/3");
  // Nothing writes to these pipes. A plain blocking open for reading would wait forever, so a
  // loader that did not check the file type would hang the test.
  ASSERT_EQ(::mkfifo((root_ / "Table/Pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((root_ / "settings.pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::function<bool()> load;
    const char* where;
  };
  const Case cases[] = {
      {"settings folder", [] { return host::Settings::LoadFromResources(); }, "settings.json"},
      {"settings pipe", [this] { return host::Settings::Load(root_ / "settings.pipe"); }, "settings.pipe"},
      {"resource", [] { return host::Resources::LoadBytes("Data/Stage/3").has_value(); }, "Data/Stage/3"},
      {"pipe", [] { return host::Resources::LoadBytes("Table/Pipe").has_value(); }, "Table/Pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    EXPECT_FALSE(c.load());
    // Exactly one line: a failure reported by both the file reader and its caller would count as
    // two.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
  }
  host::Log::Unsubscribe(token);
  // The failed load must not have removed or replaced the folder.
  EXPECT_TRUE(fs::is_directory(root_ / "settings.json"));
}

TEST_F(ResourceFolder, SettingsSkipAByteOrderMark) {
  // JSON text may not begin with this mark, so it has to be dropped before parsing.
  Write("settings.json", "\xEF\xBB\xBF{\"key\":\"value\"}");
  ASSERT_TRUE(host::Settings::LoadFromResources());
  EXPECT_EQ(host::Settings::Get("key"), "value");
}

}  // namespace

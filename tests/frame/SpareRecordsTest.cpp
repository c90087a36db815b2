/*
 * Checks two records that are read in opposite ways: a theme parses its saved text once and keeps
 * the result, while Data reads its resource anew on each Instance call. Both tests change
 * process-wide state, the first the settings and preference store, the second the resource root.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/spare/Data.h"
#include "frame/spare/ItemData.h"
#include "frame/spare/Theme.h"
#include "host/core/Log.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

namespace {

namespace fs = std::filesystem;

TEST(SpareRecordsTest, ThemeRecordIsReadOnceAndSavedAsJson) {
  ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
  host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
  host::Log::SetEcho(false);

  Theme theme;
  theme.sd_Key = "Theme_1";
  EXPECT_TRUE(theme.listMissionType.empty());
  ThemeData& first = theme.m_SD();
  EXPECT_EQ(&theme.m_SD(), &first) << "kept after the first read";
  // The default comes back, so m_SD made a record in memory without writing it.
  EXPECT_EQ(SecurityPlayerPrefs::GetString("Theme_1", "-1"), "-1") << "reading stores nothing";
  theme.SaveData();
  EXPECT_EQ(SecurityPlayerPrefs::GetString("Theme_1", "-1"), "{}");

  SecurityPlayerPrefs::SetString("Theme_2", "not json");
  Theme damaged;
  damaged.sd_Key = "Theme_2";
  damaged.m_SD();  // a record that does not read gives a new one
  // Replaces the unreadable text with the new record's empty object.
  damaged.SaveData();
  EXPECT_EQ(SecurityPlayerPrefs::GetString("Theme_2", "-1"), "{}");

  EXPECT_FALSE(Items{}.listinfo);
}

TEST(SpareRecordsTest, DataIsLoadedOnEveryReadWhileTheResourceExists) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("brillora-data-" + std::to_string(::getpid()));
  fs::create_directories(root / "Data");
  const fs::path previous = host::Resources::Root();
  host::Resources::SetRoot(root);
  EXPECT_EQ(Data::Instance(), nullptr);
  std::ofstream(root / "Data/Data") << "x";
  const auto loaded = Data::Instance();
  EXPECT_NE(loaded, nullptr);
  EXPECT_NE(Data::Instance(), loaded) << "read again, not cached";
  // With the file gone the answer is null again, although an earlier read succeeded.
  fs::remove(root / "Data/Data");
  EXPECT_EQ(Data::Instance(), nullptr);
  host::Resources::SetRoot(previous);
  fs::remove_all(root);
}

}  // namespace

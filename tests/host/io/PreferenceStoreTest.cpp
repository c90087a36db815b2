#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/core/Log.h"
#include "host/io/PreferenceStore.h"
#include "host/testing/Driver.h"

namespace fs = std::filesystem;
using host::FilePreferenceStore;

namespace {

using Map = std::map<std::string, std::string>;

class FilePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brillora-prefs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    file_ = dir_ / "sub" / "prefs.dat";
    host::Log::SetEcho(false);
    token_ = host::Log::Subscribe([this](const host::LogMessage& m) { logs_.push_back(m.message); });
  }
  void TearDown() override {
    host::Log::Unsubscribe(token_);
    FilePreferenceStore::SetWriteHookForTesting(nullptr);
    fs::remove_all(dir_);
  }

  static Map Contents(const FilePreferenceStore& store, const Map& expectedKeys) {
    Map out;
    for (const auto& [k, v] : expectedKeys)
      if (auto got = store.GetString(k)) out[k] = *got;
    return out;
  }
  void WriteStore(const Map& values) {
    FilePreferenceStore store(file_);
    store.DeleteAll();
    for (const auto& [k, v] : values) store.SetString(k, v);
    store.Save();
  }
  std::string FileBytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_, file_;
  std::vector<std::string> logs_;
  std::uint64_t token_ = 0;
};

TEST_F(FilePreferenceStoreTest, RoundTripsAnyBytesInKeysAndValues) {
  const Map values = {
      {"", "empty key"},
      {"empty value", ""},
      {std::string("nul\0inside", 10), std::string("\0\0\xff\xfe", 4)},
      {"line\nbreak\r\n", "\"quoted\" {json: [1]} \\"},
      {"\xc3\xa9t\xc3\xa9 \xed\x95\x9c", std::string(100000, '\x80')},
  };
  WriteStore(values);
  {
    FilePreferenceStore store(file_);
    EXPECT_EQ(Contents(store, values), values);
    EXPECT_FALSE(store.dirty());
    store.DeleteKey("empty value");
    store.SetString("", "replaced");
    store.Save();
  }
  FilePreferenceStore store(file_);
  EXPECT_FALSE(store.HasKey("empty value"));
  EXPECT_EQ(store.GetString(""), "replaced");
  EXPECT_TRUE(logs_.empty());
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(FilePreferenceStoreTest, MissingFileIsEmptyWithoutComplaint) {
  FilePreferenceStore store(file_);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(FilePreferenceStoreTest, DamagedFileReadsEmptyAndStaysUntilTheNextSave) {
  WriteStore({{"coins", "120"}, {"stage", "7"}});
  const std::string good = FileBytes();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x01;
  std::string longerLength = good;
  longerLength[12] = '\x7f';  // first key length points past the end
  const std::vector<Case> cases = {
      {"empty", ""},
      {"truncated in an entry", good.substr(0, good.size() / 2)},
      {"hash cut off", good.substr(0, good.size() - 3)},
      {"one bit flipped", flipped},
      {"length past the end", longerLength},
      {"trailing bytes", good + "x"},
      {"plain text", "coins=120\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.bytes; }
    logs_.clear();
    {
      FilePreferenceStore store(file_);
      EXPECT_FALSE(store.HasKey("coins"));
      EXPECT_FALSE(store.HasKey("stage"));
    }
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_EQ(FileBytes(), c.bytes) << "a damaged file is not rewritten without a change";
  }
  {
    FilePreferenceStore store(file_);
    store.SetString("coins", "5");
  }  // a change is flushed when the store goes away
  FilePreferenceStore store(file_);
  EXPECT_EQ(store.GetString("coins"), "5");
}

TEST_F(FilePreferenceStoreTest, PauseAndQuitFlushOnlyWhatChanged) {
  host::testing::Driver driver;
  FilePreferenceStore store(file_);
  store.SetString("coins", "10");
  driver.Step();
  EXPECT_FALSE(fs::exists(file_)) << "nothing is written before a notice";
  driver.Pause(true);
  driver.Step();
  EXPECT_EQ(FilePreferenceStore(file_).GetString("coins"), "10");
  EXPECT_FALSE(store.dirty());

  driver.Pause(false);
  driver.Step();
  store.SetString("coins", "11");
  driver.Quit();
  driver.Step();
  EXPECT_EQ(FilePreferenceStore(file_).GetString("coins"), "11");
  const auto written = fs::last_write_time(file_);
  fs::last_write_time(file_, written - std::chrono::hours(1));
  driver.Pause(true);
  driver.Step();
  EXPECT_EQ(fs::last_write_time(file_), written - std::chrono::hours(1)) << "an unchanged store is not rewritten";
}

// The child writes new content and dies at a point of the write; the file must then hold exactly
// the old or the new content.
enum class KillPoint { None, HalfWritten, BeforeRename };
KillPoint killPoint = KillPoint::None;

void KillHook(const fs::path&, bool complete) {
  if ((killPoint == KillPoint::HalfWritten && !complete) || (killPoint == KillPoint::BeforeRename && complete))
    ::raise(SIGKILL);
}

TEST_F(FilePreferenceStoreTest, KilledWriteLeavesOldOrNewContentNeverTorn) {
  const Map oldValues = {{"coins", "100"}, {"stage", "3"}, {"name", std::string(5000, 'o')}};
  const Map newValues = {{"coins", "250"}, {"stage", "4"}, {"name", std::string(9000, 'n')}, {"extra", "1"}};
  const struct {
    KillPoint point;
    bool expectNew;
  } cases[] = {{KillPoint::None, true}, {KillPoint::HalfWritten, false}, {KillPoint::BeforeRename, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.point));
    WriteStore(oldValues);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      killPoint = c.point;
      FilePreferenceStore::SetWriteHookForTesting(KillHook);
      FilePreferenceStore store(file_);
      for (const auto& [k, v] : newValues) store.SetString(k, v);
      store.Save();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.expectNew) {
      ASSERT_TRUE(WIFEXITED(status));
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    logs_.clear();
    FilePreferenceStore store(file_);
    Map all = oldValues;
    all.insert(newValues.begin(), newValues.end());
    EXPECT_EQ(Contents(store, all), c.expectNew ? newValues : oldValues);
    EXPECT_TRUE(logs_.empty());
    // A temporary file left by the dead writer does not stand in the way of the next save.
    store.SetString("after", "crash");
    store.Save();
    EXPECT_EQ(FilePreferenceStore(file_).GetString("after"), "crash");
  }
}

TEST(FilePreferenceStoreFolder, FollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path("/data/xdg/brillora"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path("/home/player/.local/share/brillora"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path("/home/player/.local/share/brillora"));
  EXPECT_EQ(FilePreferenceStore::DefaultFile().parent_path(), FilePreferenceStore::DefaultFolder());

  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // The "sub" folder is not created here, so the first save has to create it.
    file_ = dir_ / "sub" / "prefs.dat";
    host::Log::SetEcho(false);
    // The callback holds a pointer to this fixture, so TearDown must unsubscribe it before the
    // fixture is destroyed.
    token_ = host::Log::Subscribe([this](const host::LogMessage& m) { logs_.push_back(m.message); });
  }
  void TearDown() override {
    host::Log::Unsubscribe(token_);
    // The hook is static and would otherwise carry over into later tests.
    FilePreferenceStore::SetWriteHookForTesting(nullptr);
    fs::remove_all(dir_);
  }

  // Looks up only the keys of expectedKeys and leaves out absent ones. Comparing the result with a
  // map reveals a lost key, but an extra key only if it was among those asked for.
  static Map Contents(const FilePreferenceStore& store, const Map& expectedKeys) {
    Map out;
    for (const auto& [k, v] : expectedKeys)
      if (auto got = store.GetString(k)) out[k] = *got;
    return out;
  }
  // Opens the store, drops what it loaded and saves just these values. Calling it twice leaves the
  // first set in the backup and the second in the main file.
  void WriteStore(const Map& values) {
    FilePreferenceStore store(file_);
    store.DeleteAll();
    for (const auto& [k, v] : values) store.SetString(k, v);
    store.Save();
  }
  // A file that cannot be opened reads as an empty string, so a comparison with non-empty bytes
  // also proves that the file exists.
  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string FileBytes() const { return Bytes(file_); }
  // Writes straight to disk, past the store, so no backup is made and no checksum is added.
  static void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The names in the store's folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Appends to the full file name: ".bak" gives prefs.dat.bak, not prefs.bak.
  fs::path Beside(const std::string& suffix) const { return file_.string() + suffix; }

  fs::path dir_, file_;
  std::vector<std::string> logs_;
  std::uint64_t token_ = 0;
};

TEST_F(FilePreferenceStoreTest, RoundTripsAnyBytesInKeysAndValues) {
  // The explicit lengths keep the NUL bytes inside the strings. The rest aims at formats that use
  // separators, quotes or line ends, or that need valid UTF-8.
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
  // The backup comes from the second save, which replaced an existing file.
  EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.dat", "prefs.dat.bak"})) << "no temporary file stays";
}

TEST_F(FilePreferenceStoreTest, MissingFileIsEmptyWithoutComplaint) {
  // Not even the folder exists at this point, which still counts as a first start and not as a
  // failure.
  FilePreferenceStore store(file_);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(FilePreferenceStoreTest, ADamagedFileIsKeptAsideAndTheLastGoodSaveComesBack) {
  const Map older = {{"coins", "120"}, {"stage", "7"}};
  const Map last = {{"coins", "150"}, {"stage", "8"}};
  WriteStore(older);
  WriteStore(last);  // `older` is now the backup
  const std::string good = FileBytes();
  // The two sets differ only in digits, so their files have equal size; this confirms that a
  // complete backup is there before the damage begins.
  ASSERT_EQ(Bytes(Beside(".bak")).size(), good.size());
  std::string flipped = good;
  // Changes a single bit in the middle; the file keeps its length, so size alone cannot give it
  // away.
  flipped[flipped.size() / 2] ^= 0x01;
  std::string hugeCount = good;
  // Overwrites the entry count with the largest 32-bit value. A loader that trusted it could try
  // to reserve memory for billions of entries.
  hugeCount.replace(8, 4, "\xff\xff\xff\xff");
  std::string hugeLength = good;
  // The value is enormous in either byte order, so a bounds check that adds it to a position must
  // not overflow.
  hugeLength.replace(12, 4, "\xf0\xff\xff\xff");  // the first key's length
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"one flipped byte", flipped},
      {"truncated in an entry", good.substr(0, good.size() / 2)},
      {"checksum cut off", good.substr(0, good.size() - 3)},
      {"empty", ""},
      {"text", "coins=150\nstage=8\n"},
      {"a huge count", hugeCount},
      {"a huge length", hugeLength},
      {"trailing bytes", good + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(file_, c.bytes);
    logs_.clear();
    {
      FilePreferenceStore store(file_);
      // The values come from the backup, so coins is 120 and not the 150 of the damaged save.
      EXPECT_EQ(Contents(store, older), older);
      // Recovery alone does not count as a change, so closing this store writes nothing and
      // prefs.dat is still absent below.
      EXPECT_FALSE(store.dirty());
    }
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("damaged"), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find("prefs.dat.bak"), std::string::npos) << logs_[0] << ": names the copy read";
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(Bytes(Beside(".damaged-1")), c.bytes) << "the damaged file stays on disk, untouched";

    // The next save writes a fresh file and leaves the damaged one and the backup alone.
    {
      FilePreferenceStore store(file_);
      store.SetString("coins", "160");
      store.Save();
    }
    EXPECT_EQ(Bytes(Beside(".damaged-1")), c.bytes);
    EXPECT_EQ(FilePreferenceStore(file_).GetString("coins"), "160");
    // Clears the name so that the next case's damaged file is again number 1; the two saves after
    // it restore the main file and the backup to their starting contents.
    fs::remove(Beside(".damaged-1"));
    WriteStore(older);
    WriteStore(last);
  }
}

TEST_F(FilePreferenceStoreTest, WithoutAGoodBackupADamagedFileStartsEmptyAndStaysAside) {
  WriteStore({{"coins", "1"}});
  Put(file_, "garbage");
  Put(Beside(".bak"), "garbage too");
  {
    FilePreferenceStore store(file_);
    EXPECT_FALSE(store.HasKey("coins"));
    // Both bad files were moved aside, so a new save can destroy nothing and is allowed.
    EXPECT_TRUE(store.writable());
  }
  // Two files were damaged, yet the log gets one line for the whole recovery.
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("starting empty"), std::string::npos) << logs_[0];
  EXPECT_EQ(Bytes(Beside(".damaged-1")), "garbage");
  EXPECT_EQ(Bytes(Beside(".bak.damaged-1")), "garbage too");

  // A crash between the backup and the new file leaves only the backup: it is read.
  WriteStore({{"coins", "2"}});
  // The second save moves coins=2 into the backup, so after the main file is removed, 2 is the
  // value to expect and not 3.
  WriteStore({{"coins", "3"}});
  fs::remove(file_);
  logs_.clear();
  FilePreferenceStore store(file_);
  EXPECT_EQ(store.GetString("coins"), "2");
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("read the backup"), std::string::npos) << logs_[0];
}

TEST_F(FilePreferenceStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
    bool withBackup;
  };
  const Case cases[] = {
      {"a folder in its place", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "folder", false},
      {"a pipe in its place", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "regular", false},
      {"a folder, with a backup", [](const fs::path& p) { fs::create_directories(p); }, "folder", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(file_.parent_path());
    if (c.withBackup) {
      WriteStore({{"coins", "5"}});
      WriteStore({{"coins", "6"}});
      fs::remove(file_);
    }
    c.make(file_);
    const auto type = fs::symlink_status(file_).type();
    logs_.clear();
    {
      FilePreferenceStore store(file_);
      EXPECT_FALSE(store.writable());
      EXPECT_EQ(store.GetString("coins").value_or(""), c.withBackup ? "5" : "");
      ASSERT_EQ(logs_.size(), 1u);
      EXPECT_NE(logs_[0].find(file_.string()), std::string::npos) << logs_[0];
      EXPECT_NE(logs_[0].find(c.reason), std::string::npos) << logs_[0];
      store.SetString("coins", "99");
      EXPECT_FALSE(store.WriteFile());
    }  // the destructor's flush is refused too
    EXPECT_EQ(fs::symlink_status(file_).type(), type) << "left as it was";
    if (type == fs::file_type::directory) {
      EXPECT_EQ(fs::exists(file_ / "inside"), !c.withBackup);
    }
    // The store says at opening that it will not save, then the first refused save says so once:
    // the destructor's flush of the same values stays quiet.
    EXPECT_EQ(logs_.size(), 2u);
    EXPECT_EQ(std::count_if(logs_.begin(), logs_.end(),
                            [](const std::string& l) { return l.find("not saved") != std::string::npos; }),
              1);
  }

  // A folder where the store's folder should be a file's parent: not "missing" either.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  Put(dir_ / "sub", "a file where the folder should be");
  logs_.clear();
  FilePreferenceStore store(file_);
  EXPECT_FALSE(store.writable());
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_EQ(Bytes(dir_ / "sub"), "a file where the folder should be");
}

TEST_F(FilePreferenceStoreTest, PauseAndQuitFlushOnlyWhatChanged) {
  host::testing::Driver driver;
  FilePreferenceStore store(file_);
  store.SetString("coins", "10");
  driver.Step();
  EXPECT_FALSE(fs::exists(file_)) << "nothing is written before a notice";
  driver.Pause(true);
  driver.Step();
  // A second store reads the disk while the first is still open, so the value cannot come from the
  // first one's memory.
  EXPECT_EQ(FilePreferenceStore(file_).GetString("coins"), "10");
  EXPECT_FALSE(store.dirty());

  driver.Pause(false);
  driver.Step();
  store.SetString("coins", "11");
  driver.Quit();
  driver.Step();
  EXPECT_EQ(FilePreferenceStore(file_).GetString("coins"), "11");
  const auto written = fs::last_write_time(file_);
  // Setting the time back an hour makes a rewrite visible even if it happened within the same
  // clock tick as the earlier save.
  fs::last_write_time(file_, written - std::chrono::hours(1));
  driver.Pause(true);
  driver.Step();
  EXPECT_EQ(fs::last_write_time(file_), written - std::chrono::hours(1)) << "an unchanged store is not rewritten";
}

// A child writes new content and dies at a point of the write; the store must then read exactly
// the old or the new content.
void KillHook(const fs::path&) { ::raise(SIGKILL); }

TEST_F(FilePreferenceStoreTest, KilledWriteLeavesOldOrNewContentNeverTorn) {
  const Map oldValues = {{"coins", "100"}, {"stage", "3"}, {"name", std::string(5000, 'o')}};
  const Map newValues = {{"coins", "250"}, {"stage", "4"}, {"name", std::string(9000, 'n')}, {"extra", "1"}};
  // The first case lets the child finish, which shows that the save works. The second kills it at
  // the write hook, where the old content must still be what a reader gets.
  const struct {
    bool killAfterBackup;
    bool expectNew;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.killAfterBackup);
    WriteStore(oldValues);
    // The child gets its own copy of memory, so the hook it installs is never set in the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must end by signal or by _exit. Returning from here would run the rest of the test
    // and TearDown a second time, on the same folder.
    if (child == 0) {
      if (c.killAfterBackup) FilePreferenceStore::SetWriteHookForTesting(KillHook);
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

    FilePreferenceStore store(file_);
    // insert keeps existing entries, which does no harm because only the keys matter here. Asking
    // for the union shows whether "extra" slipped in among the old values.
    Map all = oldValues;
    all.insert(newValues.begin(), newValues.end());
    EXPECT_EQ(Contents(store, all), c.expectNew ? newValues : oldValues);
    // Whatever the killed writer left behind must not stop the next save.
    store.SetString("after", "crash");
    store.Save();
    EXPECT_EQ(FilePreferenceStore(file_).GetString("after"), "crash");
  }
}

// Generation g of the store: every value names g, so a mix of two saves shows.
Map Generation(int g) {
  // For g = 27 the coins are "2700" and the name is 1000 + 6 * 700 = 5200 letters 'b'. The length
  // changes from one generation to the next, so file sizes and entry positions move as well.
  const std::string n = std::to_string(g);
  return {{"generation", n}, {"coins", n + "00"}, {"name", std::string(1000 + g % 7 * 700, 'a' + g % 26)}};
}

// Returns the generation if all its values belong together, 0 if the store has none, and -1 if
// values of different saves are mixed.
int GenerationOf(const FilePreferenceStore& store) {
  const auto g = store.GetString("generation");
  if (!g) return 0;
  const int n = std::stoi(*g);
  Map seen;
  for (const auto& [k, v] : Generation(n))
    if (auto got = store.GetString(k)) seen[k] = *got;
  return seen == Generation(n) ? n : -1;
}

TEST_F(FilePreferenceStoreTest, KilledAtAnyMomentOfManySavesAWholeSaveReadsBack) {
  // Each round a child saves generation after generation until it is killed at a random moment;
  // the store must then read one whole generation, no older than the last one read, and the
  // backup must hold a whole one too.
  std::srand(7);
  fs::create_directories(file_.parent_path());
  int last = 0;
  constexpr int kRounds = 150;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FilePreferenceStore store(file_);
      for (int g = std::max(1, GenerationOf(store) + 1);; ++g) {
        store.DeleteAll();
        for (const auto& [k, v] : Generation(g)) store.SetString(k, v);
        store.Save();
      }
    }
    ::usleep(static_cast<useconds_t>(500 + std::rand() % 6000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    logs_.clear();
    {
      FilePreferenceStore store(file_);
      const int g = GenerationOf(store);
      ASSERT_GE(g, 0) << "round " << round << ": a mix of two saves";
      EXPECT_GE(g, last) << "round " << round << ": never an older save than one already read";
      last = std::max(last, g);
      EXPECT_TRUE(store.writable());
    }
    EXPECT_TRUE(logs_.empty()) << "round " << round << ": " << (logs_.empty() ? "" : logs_[0]);
    if (fs::exists(Beside(".bak"))) {
      fs::copy_file(Beside(".bak"), dir_ / "backup-copy", fs::copy_options::overwrite_existing);
      FilePreferenceStore backup(dir_ / "backup-copy");
      EXPECT_GT(GenerationOf(backup), 0) << "round " << round << ": the backup is a whole save";
    }
    // The store's opening removed what the killed writer left of its temporary file.
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
          << "round " << round << ": " << entry.path();
  }
  EXPECT_GT(last, kRounds / 10) << "the children got far enough to be killed in every part of a save";
}

// Opening removes the temporaries of writers that no longer run, and nothing else.
TEST_F(FilePreferenceStoreTest, OpeningRemovesOnlyTheTemporariesOfDeadWriters) {
  WriteStore({{"coins", "7"}});
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child), alive = std::to_string(::getppid()), own = std::to_string(::getpid());
  const std::string name = file_.filename().string();
  const struct {
    std::string file;
    bool stays;
  } cases[] = {
      {name + ".tmp-" + dead + "-0", false},
      {name + ".tmp-" + dead + "-41", false},
      {name + ".tmp-" + alive + "-0", true},        // its writer may still rename it
      {name + ".tmp-" + own + "-3", true},          // this process's own
      {name + ".tmp-" + dead + "-x", true},         // not a name the writer makes
      {name + ".tmp-" + dead, true},
      {"other.dat.tmp-" + dead + "-0", true},       // another file's
      {name + ".bak", true},
      {name + ".damaged-1", true},
  };
  for (const auto& c : cases) Put(file_.parent_path() / c.file, "left over");
  fs::create_directories(file_.parent_path() / (name + ".tmp-" + dead + "-9"));  // a folder is never removed
  FilePreferenceStore store(file_);
  EXPECT_EQ(store.GetString("coins"), "7");
  for (const auto& c : cases) EXPECT_EQ(fs::exists(file_.parent_path() / c.file), c.stays) << c.file;
  EXPECT_TRUE(fs::is_directory(file_.parent_path() / (name + ".tmp-" + dead + "-9")));
  EXPECT_TRUE(logs_.empty());
}

// A save that fails for a reason that lasts says so once, however often the game saves.
TEST_F(FilePreferenceStoreTest, ALastingFailureSaysNotSavedOnce) {
  host::testing::Driver driver;
  fs::create_directories(dir_);
  {
    FilePreferenceStore store(file_);
    Put(dir_ / "sub", "a file where the folder should be");
    store.SetString("coins", "1");
    EXPECT_FALSE(store.WriteFile());
    EXPECT_FALSE(store.WriteFile());
    driver.Pause(true);
    driver.Step();
    EXPECT_TRUE(store.dirty()) << "what could not be saved is not taken as saved";
  }  // and the destructor's flush
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find((dir_ / "sub").string()), std::string::npos) << logs_[0];
}

TEST(FilePreferenceStoreFolder, FollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copies the values, since setenv may invalidate the memory getenv returned. The old pointers
  // are later compared with null only, which tells an unset variable from an empty one.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path("/data/xdg/brillora"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative XDG_DATA_HOME is treated as if it were unset, so the folder does not depend on the
  // working directory.
  EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path("/home/player/.local/share/brillora"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path("/home/player/.local/share/brillora"));
  EXPECT_EQ(FilePreferenceStore::DefaultFile().parent_path(), FilePreferenceStore::DefaultFolder());

  // The environment belongs to the whole process, so later tests would see the made-up folders if
  // it were not put back.
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace

/*
 * Exercises reading with a size limit, atomic replacement and byte order mark removal on real
 * files. Each fixture test works in its own temporary folder, which is built before it and removed
 * after it. Reading is judged by its status, because callers must be able to tell an absent file
 * from one that exists but could not be read.
 */
#include "host/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using host::files::ReadFile;
using host::files::ReadStatus;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running in parallel out of each other's
    // folders; remove_all clears what a killed run with the same id may have left.
    root_ = fs::temp_directory_path() / ("brillora-files-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the path is returned.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
    return root_ / name;
  }
  fs::path root_;
};

TEST_F(FilesTest, ReadTellsMissingApartFromEveryOtherFailure) {
  fs::create_directories(root_ / "folder");
  // The limit passed below is 100, so these two files are one byte over it and exactly at it.
  Write("big", std::string(101, 'x'));
  Write("fits", std::string(100, 'x'));
  struct Case {
    fs::path path;
    ReadStatus status;
    std::size_t size;
  } cases[] = {
      {root_ / "none", ReadStatus::Missing, 0},  {root_ / "none" / "deeper", ReadStatus::Missing, 0},
      {root_ / "folder", ReadStatus::Failed, 0}, {"/dev/zero", ReadStatus::Failed, 0},
      {root_ / "big", ReadStatus::TooLarge, 0},  {root_ / "fits", ReadStatus::Ok, 100},
  };
  for (const Case& c : cases) {
    const auto read = ReadFile(c.path, 100);
    EXPECT_EQ(read.status, c.status) << c.path;
    EXPECT_EQ(read.bytes.size(), c.size) << c.path;
    if (c.status != ReadStatus::Ok) {
      // rfind with position 0 can match only at the start, so this asks whether the error begins
      // with the path.
      EXPECT_EQ(read.error.rfind(c.path.string() + ": ", 0), 0u) << read.error;
    }
  }
}

TEST_F(FilesTest, UnreadableFileIsAFailureNotMissing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const auto file = Write("locked", "secret");
  ::chmod(file.c_str(), 0);
  EXPECT_EQ(ReadFile(file, 100).status, ReadStatus::Failed);
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndCreatesFolders) {
  std::string error;
  const auto file = root_ / "a" / "b" / "data.bin";
  ASSERT_TRUE(host::files::WriteFileAtomic(file, "first", error)) << error;
  // The explicit length of 7 carries the text past its inner NUL; a plain literal would end after
  // "se".
  ASSERT_TRUE(host::files::WriteFileAtomic(file, std::string("se\0cond", 7), error)) << error;
  EXPECT_EQ(ReadFile(file, 100).bytes, std::string("se\0cond", 7));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AtomicWriteOverAFolderFailsAndKeepsIt) {
  fs::create_directories(root_ / "taken" / "inner");
  std::string error;
  // The target holds a subfolder, so a write that cleared the way first would lose it.
  EXPECT_FALSE(host::files::WriteFileAtomic(root_ / "taken", "x", error));
  EXPECT_EQ(error.rfind((root_ / "taken").string() + ": ", 0), 0u) << error;
  EXPECT_TRUE(fs::is_directory(root_ / "taken" / "inner"));
}

TEST(StripBom, RemovesOnlyALeadingMark) {
  EXPECT_EQ(host::files::StripBom("\xEF\xBB\xBF{}"), "{}");
  EXPECT_EQ(host::files::StripBom("{}\xEF\xBB\xBF"), "{}\xEF\xBB\xBF");
  // Two of the mark's three bytes are ordinary content and must stay.
  EXPECT_EQ(host::files::StripBom("\xEF\xBB"), "\xEF\xBB");
  EXPECT_EQ(host::files::StripBom(""), "");
}

}  // namespace

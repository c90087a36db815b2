/*
 * Checks that Desktop::OpenURL passes an accepted address to the opener program as a single
 * argument and refuses other addresses. SetUp writes a shell script that acts as the opener and
 * records what it was given in a file; Received waits for that file and returns its text for the
 * tests to compare. The opener is static state that outlives a test, so TearDown sets it again
 * before the folder is deleted.
 */
#include "host/sdl/Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/testing/Driver.h"

namespace host::sdl {
namespace {

namespace fs = std::filesystem;

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("brillora-desktop-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    opener_ = folder_ / "opener";
    // Records how many arguments it got and the first one, one per line.
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << (folder_ / "got").string()
                           << ".tmp\"\nmv \"" << (folder_ / "got").string() << ".tmp\" \"" << (folder_ / "got").string()
                           << "\"\n";
    fs::permissions(opener_, fs::perms::owner_all);
    Desktop::SetOpenerForTesting(opener_.string());
  }
  void TearDown() override {
    Desktop::SetOpenerForTesting("");
    fs::remove_all(folder_);
  }
  std::string Received() {
    const fs::path got = folder_ / "got";
    // The script writes got.tmp and then renames it, so got is complete as soon as it exists.
    // After 500 sleeps of 10 ms, about 5 seconds, the wait gives up and the text comes back empty.
    for (int i = 0; i < 500 && !fs::exists(got); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream s;
    s << std::ifstream(got).rdbuf();
    return s.str();
  }

  testing::Driver driver_;
  fs::path folder_, opener_;
};

TEST_F(DesktopTest, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
  // A shell that interpreted this address would split it at the space and run the parts after the
  // semicolon, in $( ) and in backquotes.
  const std::string url = "https://example.com/a b?x=1;touch /tmp/brillora-pwned&y=$(id)`id`";
  ASSERT_TRUE(Desktop::OpenURL(url));
  EXPECT_EQ(Received(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("/tmp/brillora-pwned"));
}

TEST_F(DesktopTest, OnlyWebAndMailAddressesAreOpened) {
  for (const char* url : {"", "javascript:alert(1)", "file:///etc/passwd", "--help", "https://", "https://a\nb"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Desktop::OpenURL(url));
  }
  EXPECT_TRUE(driver_.HasLog("OpenURL: refused"));
  EXPECT_FALSE(fs::exists(folder_ / "got"));
}

}  // namespace
}  // namespace host::sdl

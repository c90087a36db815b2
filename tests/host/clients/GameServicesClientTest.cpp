// The game-services stand-in: results a frame later, sign-in remembered in the folder, reports
// keeping bests, and the cloud folder's copies resolved, read and written with every switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../frame/TempFolder.h"
#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/clients/GameServicesClient.h"
#include "host/testing/Driver.h"

namespace {

using host::GameServicesClient;
using Status = GameServicesClient::Status;

struct Opened {
  bool answered = false;
  Status status = Status::Failure;
  GameServicesClient::SavedGame game;
};

Opened OpenNow(host::testing::Driver& driver, const std::string& name) {
  Opened out;
  GameServicesClient::Open(name, [&out](Status s, const GameServicesClient::SavedGame& g) {
    out = {true, s, g};
  });
  EXPECT_FALSE(out.answered) << "results come a frame later";
  driver.Step(1);
  EXPECT_TRUE(out.answered);
  return out;
}

std::pair<Status, std::string> ReadNow(host::testing::Driver& driver, const GameServicesClient::SavedGame& game) {
  std::pair<Status, std::string> out{Status::Failure, "unanswered"};
  GameServicesClient::Read(game, [&out](Status s, const std::string& bytes) { out = {s, bytes}; });
  driver.Step(1);
  return out;
}

Status CommitNow(host::testing::Driver& driver, const GameServicesClient::SavedGame& game, std::int64_t played,
                 const std::string& bytes) {
  Status out = Status::Failure;
  GameServicesClient::Commit(game, played, "Saved game at now", bytes,
                             [&out](Status s, const GameServicesClient::SavedGame&) { out = s; });
  driver.Step(1);
  return out;
}

TEST(GameServicesClientTest, SignInIsRememberedUntilSignOutAndItsSwitchesHold) {
  TempFolder folder;
  host::testing::Driver driver;
  host::ClientRecord::SetDataFolder(folder.path());
  int answers = 0;
  bool signedIn = false;
  auto done = [&](bool ok, const std::string&) { ++answers, signedIn = ok; };

  host::ClientSwitches::Set("sign-in-silent");
  GameServicesClient::Authenticate(done);
  driver.Step(10);
  EXPECT_EQ(answers, 0) << "a silent sign-in never answers";

  host::ClientSwitches::Reset();
  host::ClientSwitches::Set("sign-in-fails");
  GameServicesClient::Authenticate(done);
  driver.Step(1);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(signedIn);
  EXPECT_FALSE(GameServicesClient::IsAuthenticated());

  host::ClientSwitches::Reset();
  GameServicesClient::Authenticate(done);
  driver.Step(1);
  EXPECT_TRUE(signedIn);
  GameServicesClient::Reset();  // a new start of the game
  host::ClientRecord::SetDataFolder(folder.path());
  EXPECT_TRUE(GameServicesClient::IsAuthenticated());
  GameServicesClient::SignOut();
  GameServicesClient::Reset();
  host::ClientRecord::SetDataFolder(folder.path());
  EXPECT_FALSE(GameServicesClient::IsAuthenticated());

  // A sign-in record that is no object, or cannot be read, counts as signed out, with a line.
  for (const char* file : {"games/user.json", "games/user.json/inside"}) {
    SCOPED_TRACE(file);
    std::filesystem::remove_all(folder.path() / "games");
    folder.Write(file, "null");
    GameServicesClient::Reset();
    host::ClientRecord::SetDataFolder(folder.path());
    EXPECT_FALSE(GameServicesClient::IsAuthenticated());
    EXPECT_TRUE(driver.HasLog("GameServicesClient: "));
  }
}

TEST(GameServicesClientTest, ReportsKeepTheBestAndShowInTheOverlay) {
  host::testing::Driver driver;
  GameServicesClient::Authenticate(nullptr);
  bool ok = false;
  GameServicesClient::ReportScore("board", 500, [&](bool r) { ok = r; });
  GameServicesClient::ReportScore("board", 200, nullptr);
  GameServicesClient::IncrementAchievement("stars", 3, nullptr);
  GameServicesClient::IncrementAchievement("stars", 2, nullptr);
  GameServicesClient::ReportProgress("first", 100.0, nullptr);
  driver.Step(1);
  EXPECT_TRUE(ok);
  GameServicesClient::ShowLeaderboards();
  ASSERT_TRUE(GameServicesClient::CurrentOverlay());
  EXPECT_EQ(GameServicesClient::CurrentOverlay()->rows, (std::vector<std::pair<std::string, std::string>>{{"board", "500"}}));
  GameServicesClient::ShowAchievements();
  EXPECT_EQ(GameServicesClient::CurrentOverlay()->rows,
            (std::vector<std::pair<std::string, std::string>>{{"first", "100%"}, {"stars", "5 steps"}}));
  GameServicesClient::CloseOverlay();
  EXPECT_FALSE(GameServicesClient::CurrentOverlay());

  GameServicesClient::SignOut();
  GameServicesClient::ReportScore("board", 900, [&](bool r) { ok = r; });
  driver.Step(1);
  EXPECT_FALSE(ok) << "a signed-out report is a failure";
}

TEST(GameServicesClientTest, OpenKeepsTheLongestPlayedCopyAndCommitReadRoundTrips) {
  TempFolder folder;
  host::testing::Driver driver;
  host::ClientRecord::SetDataFolder(folder.path());
  folder.Write("cloud/rf_sd/phone.bytes", "old");
  folder.Write("cloud/rf_sd/phone.json", R"({"playedTime":100,"description":"a"})");
  folder.Write("cloud/rf_sd/tablet.bytes", "new");
  folder.Write("cloud/rf_sd/tablet.json", R"({"playedTime":900,"description":"b"})");

  const Opened opened = OpenNow(driver, "rf_sd");
  ASSERT_EQ(opened.status, Status::Success);
  EXPECT_EQ(opened.game.id, "tablet");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "cloud/rf_sd/phone.bytes"));
  EXPECT_EQ(ReadNow(driver, opened.game), (std::pair<Status, std::string>{Status::Success, "new"}));

  ASSERT_EQ(CommitNow(driver, opened.game, 1000, "{\"gold\":5}"), Status::Success);
  const Opened again = OpenNow(driver, "rf_sd");
  EXPECT_EQ(again.game.playedTime, 1000);
  EXPECT_EQ(ReadNow(driver, again.game).second, "{\"gold\":5}");

  // A fresh cloud opens an empty game that a commit then fills.
  const Opened fresh = OpenNow(driver, "other");
  ASSERT_EQ(fresh.status, Status::Success);
  EXPECT_EQ(ReadNow(driver, fresh.game), (std::pair<Status, std::string>{Status::Success, ""}));
  EXPECT_EQ(OpenNow(driver, "../escape").status, Status::Failure);
}

TEST(GameServicesClientTest, SavedGameSwitchesAndUnwritableFoldersFail) {
  struct Case {
    const char* switchOn;
    Status open, read, commit;
    const char* bytes;
  } cases[] = {
      {"open-fails", Status::Failure, Status::Failure, Status::Failure, ""},
      {"read-fails", Status::Success, Status::Failure, Status::Success, ""},
      {"read-empty", Status::Success, Status::Success, Status::Success, ""},
      {"commit-fails", Status::Success, Status::Success, Status::Failure, "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switchOn);
    TempFolder folder;
    host::testing::Driver driver;
    host::ClientRecord::SetDataFolder(folder.path());
    folder.Write("cloud/rf_sd/a.bytes", "kept");
    folder.Write("cloud/rf_sd/a.json", R"({"playedTime":1})");
    host::ClientSwitches::Set(c.switchOn);
    const Opened opened = OpenNow(driver, "rf_sd");
    EXPECT_EQ(opened.status, c.open);
    const auto read = ReadNow(driver, opened.game);
    EXPECT_EQ(read.first, c.read);
    if (read.first == Status::Success) {
      EXPECT_EQ(read.second, c.bytes);
    }
    EXPECT_EQ(CommitNow(driver, opened.game, 5, "changed"), c.commit);
  }

  host::testing::Driver driver;
  EXPECT_EQ(OpenNow(driver, "rf_sd").status, Status::Failure) << "no data folder, no cloud";
  TempFolder folder;
  host::ClientRecord::SetDataFolder(folder.path());
  const Opened opened = OpenNow(driver, "rf_sd");
  folder.Write("cloud/rf_sd/local.bytes/inside", "a folder where the copy belongs");
  EXPECT_EQ(CommitNow(driver, opened.game, 5, "x"), Status::Failure);
  EXPECT_TRUE(driver.HasLog("GameServicesClient: "));
}

}  // namespace

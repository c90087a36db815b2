// The store stand-in: a test purchase recorded and reported in the next frame, its switches, and a
// purchase whose record cannot be written reported as failed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../frame/TempFolder.h"
#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/clients/StoreClient.h"
#include "host/testing/Driver.h"

namespace {

using host::StoreClient;

TEST(StoreClientTest, PurchasesReportTheirOutcomeInTheNextFrame) {
  struct Case {
    const char* switchOn;
    StoreClient::Outcome outcome;
  } cases[] = {
      {nullptr, StoreClient::Outcome::Purchased},
      {"buy-cancelled", StoreClient::Outcome::Cancelled},
      {"buy-failed", StoreClient::Outcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switchOn ? c.switchOn : "none");
    TempFolder folder;
    host::testing::Driver driver;
    host::ClientRecord::SetDataFolder(folder.path());
    if (c.switchOn) host::ClientSwitches::Set(c.switchOn);
    std::vector<std::pair<int, StoreClient::Outcome>> heard;
    StoreClient::SetListener([&](int kind, StoreClient::Outcome o) { heard.emplace_back(kind, o); });
    StoreClient::Buy(7, "Gold_7");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(StoreClient::Pending(), 1);
    driver.Step(1);
    EXPECT_EQ(heard, (std::vector<std::pair<int, StoreClient::Outcome>>{{7, c.outcome}}));
    std::ifstream in(folder.path() / "store.jsonl");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, std::string(R"({"event":"buy","params":{"kind":7,"name":"Gold_7","test":true,"outcome":")") +
                        StoreClient::OutcomeName(c.outcome) + "\"}}");
  }
}

TEST(StoreClientTest, AnUnwritableRecordFailsThePurchase) {
  TempFolder folder;
  host::testing::Driver driver;
  host::ClientRecord::SetDataFolder(folder.Write("file", "x"));
  StoreClient::Outcome outcome = StoreClient::Outcome::Purchased;
  StoreClient::SetListener([&](int, StoreClient::Outcome o) { outcome = o; });
  StoreClient::Buy(1, "Gold_1");
  driver.Step(1);
  EXPECT_EQ(outcome, StoreClient::Outcome::Failed);
  EXPECT_TRUE(driver.HasLog("StoreClient: "));
}

}  // namespace

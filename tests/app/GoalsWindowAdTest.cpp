// The goals window in play: with a rewarded ad ready it offers three more moves; watched, play
// starts with them already added; without one the offer is hidden and play starts after 3 s.
#include "tests/app/GameFixture.h"

#include "frame/SecurityPlayerPrefs.h"
#include "host/clients/AdClient.h"
#include "host/clients/ClientSwitches.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "ui/windows/MissionWindow.h"

namespace {

class GoalsWindowAdTest : public brillora_test::GameFixture {};

TEST_F(GoalsWindowAdTest, AWatchedAdStartsPlayWithThreeMoreMoves) {
  for (bool ad : {false, true}) {
    SCOPED_TRACE(ad);
    TearDown();
    SetUp();
    // Without an ad the network has none to give, however long the start takes.
    if (!ad) host::ClientSwitches::Set("ad-load-fails");
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
    SecurityPlayerPrefs::SetInt("CurrentStage", 2);
    Launch();
    ASSERT_EQ(State(), GAMESTATE::WorldMap);
    ASSERT_NE(AdManager::Instance(), nullptr);
    brillora_test::InstantAds(*AdManager::Instance(), *driver_, ad);
    Click(StageItemManager::Instance()->FindStageToStageIndex(3)->gameObject());
    ASSERT_TRUE(Until([] { return WindowOpen(WindowIds::mission_window); }, 300));
    MatchManager& match = *MatchManager::Instance();
    const int limit = match.m_CSD.limit_Move;
    auto* w = WindowManager::Instance()->GetWindow<MissionWindow>(WindowIds::mission_window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_adObject->activeInHierarchy(), ad);
    int frames = 0;
    if (ad) {
      Click(WindowButton(WindowIds::mission_window, "Watch"));
      host::AdClient::Settle();
    }
    int movesAtPlay = -1;
    for (; frames < 600 && movesAtPlay < 0; ++frames) {
      driver_->Step();
      if (match.m_MatchState == MatchState::Playing) movesAtPlay = match.m_CSD.limit_Move;
    }
    EXPECT_EQ(movesAtPlay, limit + (ad ? MissionWindow::kAdMoves : 0));
    if (!ad) {
      EXPECT_NEAR(frames / 60.0, 3.0, 0.6) << "the window closes itself at 3 s";
    }
  }
}

}  // namespace

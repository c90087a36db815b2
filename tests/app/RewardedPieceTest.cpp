// The display's rewarded-piece button in play: shown while an ad is ready; pressed, the offer, the
// watched ad and the OK turn one plain piece into the offered one. Without an ad it says so.
#include "tests/app/GameFixture.h"

#include "board/pieces/Item.h"
#include "frame/SecurityPlayerPrefs.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "ui/UI_ThreeMatch.h"

namespace {

class RewardedPieceTest : public brillora_test::GameFixture {};

int Specials() {
  int n = 0;
  for (Board* b : MatchManager::Instance()->m_ListBoard)
    if (b && b->m_item && b->m_item->m_ItemType != ItemType::Normal) ++n;
  return n;
}

TEST_F(RewardedPieceTest, AWatchedAdTurnsAPieceIntoTheOfferedOne) {
  SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  Launch(3);
  ASSERT_TRUE(WaitForMove());
  UI_ThreeMatch& hud = *UI_ThreeMatch::Instance();
  EXPECT_FALSE(hud.m_adBtn->activeSelf()) << "no ad ready at the stage start";
  brillora_test::RewardedReady(*AdManager::Instance(), *driver_, true);
  hud.SetAdBtn();
  ASSERT_TRUE(hud.m_adBtn->activeInHierarchy());
  const int before = Specials();
  Click(hud.m_adBtn.get());
  ASSERT_TRUE(WindowOpen(WindowIds::two_button_window));
  Click(WindowButton(WindowIds::two_button_window, "OK"));
  ASSERT_TRUE(brillora_test::AwaitAd(*driver_, [] { return WindowOpen(WindowIds::one_button_window); }, 120));
  EXPECT_FALSE(hud.m_adBtn->activeSelf()) << "one piece per ad";
  const int offered = hud.m_adRewardItem;
  Click(WindowButton(WindowIds::one_button_window, "OK"));
  EXPECT_TRUE(Until([&] { return Specials() == before + 1; }, 120)) << "offered " << offered;
  ASSERT_TRUE(Until(
      [] { return !WindowOpen(WindowIds::two_button_window) && !WindowOpen(WindowIds::one_button_window); }, 120));
  ASSERT_TRUE(WaitForMove());

  // No ad: a notice, nothing else.
  brillora_test::RewardedReady(*AdManager::Instance(), *driver_, false);
  hud.AdClick();
  EXPECT_TRUE(WindowOpen(WindowIds::notice_window));
  EXPECT_FALSE(WindowOpen(WindowIds::two_button_window));
}

}  // namespace

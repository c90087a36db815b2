// The heads-up display as the scene lays it out: stars and gauge by score, the score pulse, the
// moves looks, the booster buttons' pick and raise, and the ZerevOzu hint.

#include <gtest/gtest.h>

#include <string>

#include "board/flow/MatchHooks.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "tests/fixtures/BoardPicture.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/hud/ThreeMatchBuilder.h"
#include "ui/screens/ArchedText.h"
#include "ui/screens/Text_Ani.h"
#include "ui/windows/WindowTemplates.h"

namespace {

using CashItem = UI_ThreeMatch::CashItem;

constexpr const char* kEmpty =
    "R  G  B  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ "
    "_  _  _  _  _  _  _  _  _ ";

struct HudScene {
  HudScene() : board(kEmpty) {
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    host::GameObject* root = ThreeMatchBuilder::Build(host::GameObject::Create("UI Root"));
    hud = root->GetComponent<UI_ThreeMatch>();
    board.match->m_StepType = StepType::Wait;
    board.driver.Step();
  }
  bool Shown(const host::Ref<host::GameObject>& go) const { return go && go->activeSelf(); }
  int Stars() const { return Shown(hud->m_star1) + Shown(hud->m_star2) + Shown(hud->m_star3); }
  BoardPicture board;
  UI_ThreeMatch* hud = nullptr;
};

TEST(HudTest, StarsAndGaugeFollowTheScoreRatio) {
  const struct {
    std::int64_t star1, star2, star3, total;
    int stars;
    float fill;
  } rows[] = {
      {1000, 2000, 4000, 999, 0, 999 / 4000.f},
      {1000, 2000, 4000, 1000, 1, 0.25f},  // exactly the first star's ratio
      {1000, 2000, 4000, 2000, 2, 0.5f},
      {1000, 2000, 4000, 4000, 3, 1.f},
      {1000, 2000, 4000, 9000, 3, 1.f},  // over 100 %
      {1000, 2000, 0, 0, 0, 0.f},        // no third-star score: nothing for nothing
      {1000, 2000, 0, 10, 3, 1.f},       // and everything for any score, without dividing by it
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.star3) + " / " + std::to_string(row.total));
    HudScene s;
    s.board.stage().scoreStar1 = row.star1;
    s.board.stage().scoreStar2 = row.star2;
    s.board.stage().scoreStar3 = row.star3;
    s.hud->ScoreUIInit();
    EXPECT_EQ(s.Stars(), 0);
    s.hud->ScoreUpdate(row.total);
    EXPECT_EQ(s.Stars(), row.stars);
    EXPECT_FLOAT_EQ(s.hud->m_scoreGauge->fillAmount(), row.fill);
    s.board.driver.Advance(0.5f);
    EXPECT_EQ(s.hud->m_scoreLabel->text(), std::to_string(row.total));
  }
}

TEST(HudTest, TheStarsStandAlongTheGaugeAtTheirRatios) {
  HudScene s;
  s.board.stage().scoreStar1 = 1000;
  s.board.stage().scoreStar2 = 3000;
  s.board.stage().scoreStar3 = 4000;
  s.hud->ScoreUIInit();
  const float x1 = s.hud->m_star1->transform().parent()->localPosition().x;
  const float x2 = s.hud->m_star2->transform().parent()->localPosition().x;
  const float x3 = s.hud->m_star3->transform().parent()->localPosition().x;
  const float a = -0.5f * static_cast<float>(s.hud->m_scoreGauge->width());
  EXPECT_FLOAT_EQ(x1, a + (x3 - 2 - a) * 0.25f + 2);
  EXPECT_FLOAT_EQ(x2, a + (x3 - 2 - a) * 0.75f + 2);
}

TEST(HudTest, ThreeGainsInOneFrameEndOnTheLast) {
  HudScene s;
  s.board.stage().scoreStar3 = 10000;
  s.hud->ScoreUIInit();
  s.hud->ScoreUpdate(60);
  EXPECT_EQ(s.hud->m_scoreLabel->text(), "0") << "the pulse shows the total when it ends";
  s.hud->ScoreUpdate(120);
  EXPECT_EQ(s.hud->m_scoreLabel->text(), "120");
  s.hud->ScoreUpdate(180);
  EXPECT_EQ(s.hud->m_scoreLabel->text(), "180");
  s.board.driver.Advance(0.2f);
  EXPECT_EQ(s.hud->m_scoreLabel->text(), "180");
  EXPECT_FALSE(s.hud->m_bScoreUpdate);
}

TEST(HudTest, FewMovesLeftTurnTheCounterRedOutsideBonusTime) {
  const struct {
    int moves;
    MatchState state;
    float peak;
    bool red;
  } rows[] = {{6, MatchState::Playing, 1.2f, false},
              {5, MatchState::Playing, 1.5f, true},
              {1, MatchState::Playing, 1.5f, true},
              {3, MatchState::BonusTime, 1.5f, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.moves);
    HudScene s;
    s.board.match->m_MatchState = row.state;
    s.hud->MoveLimitSetting(row.moves);
    host::UILabel& label = *s.hud->m_moveLabel;
    float peak = 1;
    for (int f = 0; f < 40; ++f) {
      s.board.driver.Step();
      peak = std::max(peak, label.transform().localScale().x);
    }
    EXPECT_NEAR(peak, row.peak, 0.03f);
    EXPECT_EQ(label.text(), std::to_string(row.moves));
    EXPECT_EQ(label.color() == s.hud->_red, row.red);
    EXPECT_EQ(s.hud->m_movesFast, row.red);
    s.board.driver.Advance(0.3f);
    EXPECT_EQ(std::fabs(label.transform().localEulerAngles().z) > 0.01f, row.red) << "the shake";
    // Back to many moves: the normal look, upright.
    s.hud->MoveLimitSetting(20);
    s.board.driver.Advance(1);
    EXPECT_EQ(label.color(), s.hud->m_movesColor);
    EXPECT_EQ(label.transform().localEulerAngles().z, 0.f);
  }
}

// Every widget of a booster button lies above the dimmer exactly while its booster is picked.
bool Raised(host::GameObject* button) {
  bool all = true;
  for (host::UIWidget* w : button->GetComponentsInChildren<host::UIWidget>(true)) all = all && w->depth() > 1000;
  return all;
}

TEST(HudTest, BoosterButtonsPickRaiseAndDrop) {
  HudScene s;
  for (int k = 0; k < 3; ++k) UI_ThreeMatch::SetBoosterCount(k, 2);
  host::GameObject* a = s.hud->m_cashItemButtons[0].get();
  host::GameObject* b = s.hud->m_cashItemButtons[1].get();
  const int depthBefore = a->GetComponent<host::UISprite>()->depth();

  s.hud->ButtonClick(a);
  EXPECT_EQ(s.hud->SelectCashItem, CashItem::Hammer);
  EXPECT_TRUE(Raised(a));
  EXPECT_TRUE(s.hud->m_Block->activeSelf());
  EXPECT_EQ(s.board.match->m_TouchState, TouchState::CashItemUse);

  s.hud->ButtonClick(b);  // B while A is picked: A down, B up
  EXPECT_EQ(s.hud->SelectCashItem, CashItem::Bomb);
  EXPECT_EQ(a->GetComponent<host::UISprite>()->depth(), depthBefore);
  EXPECT_FALSE(Raised(a));
  EXPECT_TRUE(Raised(b));

  s.hud->ButtonClick(b);  // again: dropped
  EXPECT_EQ(s.hud->SelectCashItem, CashItem::None);
  EXPECT_FALSE(Raised(b));
  EXPECT_FALSE(s.hud->m_Block->activeSelf());
  EXPECT_EQ(s.board.match->m_TouchState, TouchState::Switching);

  s.board.match->m_StepType = StepType::Matching;  // the board is busy: no pick
  s.hud->ButtonClick(a);
  EXPECT_EQ(s.hud->SelectCashItem, CashItem::None);
  EXPECT_FALSE(Raised(a));
}

TEST(HudTest, ACountChangeShowsOnItsButton) {
  HudScene s;
  for (int k = 0; k < 3; ++k) s.hud->m_cashItemCovers[static_cast<std::size_t>(k)]->SetActive(false);
  UI_ThreeMatch::SetBoosterCount(0, 3);
  UI_ThreeMatch::SetBoosterCount(1, 0);
  EXPECT_EQ(s.hud->m_cashItemLabels[0]->text(), "3");
  EXPECT_TRUE(s.hud->m_cashItemLabels[0]->gameObject()->activeSelf());
  EXPECT_FALSE(s.hud->m_cashItemPlus[0]->activeSelf());
  EXPECT_FALSE(s.hud->m_cashItemLabels[1]->gameObject()->activeSelf());
  EXPECT_TRUE(s.hud->m_cashItemPlus[1]->activeSelf());
}

TEST(HudTest, TheZerevOzuHintComesAndGoesWithTheDimmer) {
  HudScene s;
  s.hud->ZerevOzu_Select(true);
  EXPECT_TRUE(s.hud->m_Block->activeSelf());
  EXPECT_TRUE(s.hud->m_zerevOzuText->activeSelf());
  s.hud->ZerevOzu_Select(false);
  EXPECT_FALSE(s.hud->m_Block->activeSelf());
  EXPECT_FALSE(s.hud->m_zerevOzuText->activeSelf());
}

}  // namespace

namespace {

TEST(HudTest, TheMovesAddedPopRunsItsActionOnceItEnds) {
  HudScene s;
  int done = 0;
  s.hud->MoveCountAni(3, [&done] { ++done; });
  EXPECT_TRUE(s.hud->m_moveCountAni->activeSelf());
  EXPECT_EQ(s.hud->m_moveCountLable->text(), "+3");
  s.board.driver.Advance(0.7f);
  EXPECT_EQ(done, 0) << "0.3 s up, 0.2 s held, 0.3 s down";
  s.board.driver.Advance(0.2f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.hud->m_moveCountAni->activeSelf());

  // A stage start mid-pop drops it with its action.
  s.hud->MoveCountAni(5, [&done] { ++done; });
  s.board.driver.Advance(0.4f);
  s.hud->UI_Init();
  s.board.driver.Advance(2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.hud->m_moveCountAni->activeSelf());
}

}  // namespace

namespace {

TEST(HudTest, BannersComeAndGoAndTheSkipPromptSkips) {
  HudScene s;
  WindowTemplates::Register();
  // The shuffle banner: a pooled copy under the display showing its bent text number 6.
  const auto shuffle = [&s]() -> Text_Ani* {
    for (Text_Ani* t : s.hud->gameObject()->GetComponentsInChildren<Text_Ani>())
      if (t->gameObject()->activeInHierarchy()) return t;
    return nullptr;
  };
  MatchHooks::ShufflingText();
  ASSERT_NE(shuffle(), nullptr);
  EXPECT_TRUE(shuffle()->text_ArchedText[Text_Ani::kShuffle]->gameObject()->activeSelf());
  s.board.driver.Advance(1.3f);
  EXPECT_EQ(shuffle(), nullptr);
  MatchHooks::BonusTimeBanner();
  EXPECT_TRUE(s.hud->PF_BonusTime->activeSelf());
  EXPECT_TRUE(s.hud->PF_TapToSkip->activeSelf());
  s.board.driver.Advance(1.2f);
  EXPECT_FALSE(s.hud->PF_BonusTime->activeSelf());
  EXPECT_TRUE(s.hud->PF_TapToSkip->activeSelf()) << "the prompt stays until the flow hides it";
  // The prompt's button, as a tap on it runs it (this scene has no UI camera to aim through).
  host::GameObject* area = s.hud->PF_TapToSkip->transform().Find("Area")->gameObject();
  for (const auto& click : area->GetComponent<host::UIButton>()->onClick) click(area);
  EXPECT_TRUE(s.board.match->IsTapToSkip);
  MatchHooks::ShowSkipToStap(false);
  EXPECT_FALSE(s.hud->PF_TapToSkip->activeSelf());
}

}  // namespace

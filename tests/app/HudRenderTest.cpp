// The heads-up display drawn offscreen over a stage, in English and Japanese, at its widest:
// a score of 9,999,999, 999 moves, four goals of 999 and boosters of 99. Every text stays inside
// its box and no two texts overlap; the goals show their icons. The frames are written beside the
// resource folder (hud_en.jpg, hud_ja.jpg).
#include "tests/app/GameFixture.h"

#include <string>

#include "board/flow/MatchHooks.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/Transform.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/view/Camera.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/hud/GoalItem.h"
#include "ui/screens/ArchedText.h"
#include "ui/screens/Text_Ani.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/windows/GameContinueWindow.h"
#include "ui/windows/ItemBuyWindow.h"

namespace {

using brillora_test::GameFixture;

struct Box {
  float x0, y0, x1, y1;
};

// A label's box on screen.
Box ScreenBox(const host::UILabel* l) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const host::Vector3& c : l->worldCorners()) {
    const host::Vector3 p = host::Camera::ui()->WorldToScreenPoint(c);
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class HudRenderTest : public GameFixture {};

TEST_F(HudRenderTest, TheWidestDisplayKeepsEveryTextInItsBox) {
  const struct {
    const char* code;
    TableDataManager::Language language;
  } languages[] = {{"en", TableDataManager::Language::EN}, {"ja", TableDataManager::Language::JA}};
  for (const auto& lang : languages) {
    SCOPED_TRACE(lang.code);
    TearDown();
    SetUp();
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", static_cast<int>(lang.language));
    for (int k = 0; k < 3; ++k) SecurityPlayerPrefs::SetBool("ItemCovers" + std::to_string(k), k == 2);
    std::unique_ptr<host::sdl::Renderer> renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    host::sdl::WidgetDrawer widgets(*renderer);
    Launch(12);
    ASSERT_TRUE(WaitForMove());
    UI_ThreeMatch& hud = *UI_ThreeMatch::Instance();
    UI_ThreeMatch::SetBoosterCount(0, 99);
    UI_ThreeMatch::SetBoosterCount(1, 0);
    hud.MissionInit({{MissionType::OrderN, MissionKind::Red, 999},
                     {MissionType::OrderN, MissionKind::LollyCage, 999},
                     {MissionType::OrderN, MissionKind::Bomb_Cross, 0},
                     {MissionType::OrderN, MissionKind::S_Tree, 999}});
    hud.MoveLimitSetting(999);
    hud.ScoreUpdate(9'999'999);
    // The rewarded-piece button too, as when an ad is ready.
    if (AdManager* ads = AdManager::Instance()) brillora_test::RewardedReady(*ads, *driver_, true);
    hud.SetAdBtn();
    EXPECT_TRUE(hud.m_adBtn->activeInHierarchy());
    driver_->Advance(1);

    renderer->DrawScene();
    renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../hud_" + lang.code + ".jpg");

    EXPECT_EQ(hud.m_moveLabel->text(), "999");
    EXPECT_EQ(hud.m_scoreLabel->text(), "9999999");
    EXPECT_EQ(hud.m_scoreGauge->fillAmount(), 1.f);
    EXPECT_EQ(hud.m_listGoalItem[1]->m_Sprite->spriteName(), "panel_lolly_cage_01");
    EXPECT_TRUE(hud.m_listGoalItem[2]->m_Check->activeInHierarchy()) << "a goal done shows its check";
    EXPECT_FALSE(hud.m_listGoalItem[2]->m_Label->gameObject()->activeInHierarchy());
    EXPECT_TRUE(hud.m_cashItemLabels[0]->gameObject()->activeInHierarchy());
    EXPECT_TRUE(hud.m_cashItemPlus[1]->activeInHierarchy()) << "none left shows the plus";
    EXPECT_FALSE(hud.m_cashItemLabels[2]->gameObject()->activeInHierarchy()) << "covered: no count";
    EXPECT_FALSE(hud.m_cashItemPlus[2]->activeInHierarchy()) << "covered: no plus";

    std::vector<host::UILabel*> shown;
    // The display's own texts: stage 12's tutorial page stands over it on its own.
    for (host::UILabel* l : hud.gameObject()->GetComponentsInChildren<host::UILabel>())
      if (!l->text().empty() && !l->gameObject()->GetComponentInParent<TutorialManager>()) shown.push_back(l);
    EXPECT_EQ(shown.size(), 7u) << "moves, stage, score, three goal counts, one booster count";
    // The bonus-time banner and the skip prompt over the board, then the moves-added pop.
    hud.BonusTime();
    hud.MoveCountAni(5, nullptr);
    driver_->Advance(0.35f);
    renderer->DrawScene();
    renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../hud_bonus_" + lang.code + ".jpg");
    for (host::GameObject* extra : {hud.PF_BonusTime.get(), hud.PF_TapToSkip.get()})
      for (host::UILabel* l : extra->GetComponentsInChildren<host::UILabel>()) {
        EXPECT_FALSE(l->text().empty());
        EXPECT_LE(l->printedSize().x, static_cast<float>(l->width()) + 0.5f) << l->text();
      }
    hud.UI_Init();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const host::UILabel* a = shown[i];
      EXPECT_LE(a->printedSize().x, static_cast<float>(a->width()) + 0.5f) << a->text();
      EXPECT_LE(a->printedSize().y, static_cast<float>(a->height()) + 0.5f) << a->text();
      for (std::size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(Overlap(ScreenBox(a), ScreenBox(shown[j]))) << a->text() << " / " << shown[j]->text();
    }
    // The pooled pictures: the few-moves warning, the hammer and thunder scenes, goal pieces in
    // flight (hud_scenes_<language>.jpg); every sprite one the book paints.
    MatchManager* match = MatchManager::Instance();
    // Stage 12's tutorial page would stand over them.
    if (auto* tutorial = host::FindObjectOfType<TutorialManager>()) tutorial->gameObject()->SetActive(false);
    hud.MoveWarning();
    hud.StartCoroutine(hud.Co_Hammer_Scene(match->GetBoard(2, 6), {}));
    hud.StartCoroutine(hud.Co_Thunder_Scene(match->GetBoard(6, 6), {}));
    for (int x = 0; x < 9; x += 4)
      hud.StartCoroutine(
          hud.GetMissionItemAnim(match->GetBoard(x, 4)->gameObject(), 0, MissionKind::Red, 0, false, {}));
    hud.StartCoroutine(
        hud.GetMissionItemAnim_Stele(match->GetBoard(4, 7)->gameObject(), 3, MissionKind::Stele, 0, true, 3, {}));
    driver_->Advance(0.3f);
    renderer->DrawScene();
    renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../hud_scenes_" + lang.code + ".jpg");
    int pictures = 0;
    for (host::Transform* child : hud.transform().children()) {
      if (!child->gameObject()->activeSelf() || child->gameObject()->name().rfind("PF_", 0) != 0) continue;
      ++pictures;
      for (host::UISprite* sp : child->gameObject()->GetComponentsInChildren<host::UISprite>())
        EXPECT_TRUE(renderer->spriteBook().Has(sp->spriteName()))
            << child->gameObject()->name() << " " << sp->spriteName();
    }
    EXPECT_EQ(pictures, 7) << "the warning, two scenes, three pieces and the stele";
    hud.UI_Init();
    // The shuffle banner on its own (hud_shuffle_<language>.jpg): its bent text within its box.
    hud.ShufflingText();
    driver_->Advance(0.2f);
    renderer->DrawScene();
    renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../hud_shuffle_" + lang.code + ".jpg");
    const Text_Ani* shuffle = hud.gameObject()->GetComponentInChildren<Text_Ani>();
    ASSERT_NE(shuffle, nullptr);
    const host::UILabel* bent = shuffle->text_ArchedText[Text_Ani::kShuffle]->GetComponent<host::UILabel>();
    EXPECT_FALSE(bent->text().empty());
    EXPECT_LE(bent->printedSize().x, static_cast<float>(bent->width()) + 0.5f) << bent->text();
  }
}

// Each stage window drawn over the stage in English and Japanese (window_<id>_<language>.jpg): its
// texts inside their boxes and no two of them overlapping, every sprite one the book paints.
TEST_F(HudRenderTest, EveryStageWindowDrawsItsTextsInTheirBoxes) {
  const struct {
    const char* code;
    TableDataManager::Language language;
  } languages[] = {{"en", TableDataManager::Language::EN}, {"ja", TableDataManager::Language::JA}};
  for (const auto& lang : languages) {
    SCOPED_TRACE(lang.code);
    TearDown();
    SetUp();
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", static_cast<int>(lang.language));
    SecurityPlayerPrefs::SetInt("MyGold", 123456);
    std::unique_ptr<host::sdl::Renderer> renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    host::sdl::WidgetDrawer widgets(*renderer);
    Launch(25);
    ASSERT_TRUE(WaitForMove());
    WindowManager& wm = *WindowManager::Instance();
    // With an ad ready: the result's extra-coins offer and the continue window's ad show too.
    if (AdManager* ads = AdManager::Instance()) brillora_test::RewardedReady(*ads, *driver_, true);
    const WindowIds ids[] = {WindowIds::mission_window,   WindowIds::item_buy_window, WindowIds::game_result_window,
                             WindowIds::game_continue_window, WindowIds::game_over_window, WindowIds::pause_window,
                             WindowIds::game_end_window};
    for (WindowIds id : ids) {
      SCOPED_TRACE(static_cast<int>(id));
      BaseWindow* w = wm.Open(id);
      ASSERT_NE(w, nullptr);
      if (id == WindowIds::mission_window) MatchHooks::MissioninfoSetting(MatchManager::Instance()->m_CSD);
      if (id == WindowIds::item_buy_window) w->gameObject()->GetComponent<ItemBuyWindow>()->SetItem(2);
      if (id == WindowIds::game_continue_window) w->gameObject()->GetComponent<GameContinueWindow>()->SetUI(5, 3);
      driver_->Advance(id == WindowIds::game_result_window ? 3.f : 0.5f);
      renderer->DrawScene();
      renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../window_" + std::to_string(static_cast<int>(id)) + "_" +
                         lang.code + ".jpg");
      std::vector<host::UILabel*> shown;
      for (host::UILabel* l : w->gameObject()->GetComponentsInChildren<host::UILabel>())
        if (!l->text().empty()) shown.push_back(l);
      // The game-end banner is stars on a ribbon, without words.
      EXPECT_GE(shown.size(), id == WindowIds::game_end_window ? 0u : 1u);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const host::UILabel* a = shown[i];
        EXPECT_LE(a->printedSize().x, static_cast<float>(a->width()) + 0.5f) << a->text();
        EXPECT_LE(a->printedSize().y, static_cast<float>(a->height()) + 0.5f) << a->text();
        for (std::size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(Overlap(ScreenBox(a), ScreenBox(shown[j]))) << a->text() << " / " << shown[j]->text();
      }
      for (host::UISprite* sp : w->gameObject()->GetComponentsInChildren<host::UISprite>(true))
        EXPECT_TRUE(sp->spriteName().empty() || renderer->spriteBook().Has(sp->spriteName())) << sp->spriteName();
      // Gone at once, with no close action: the next window opens over the same stage.
      w->CloseCall = nullptr;
      wm.SetActive(w->gameObject(), false);
      driver_->Step();
    }
  }
}

}  // namespace

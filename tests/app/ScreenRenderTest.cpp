// The splash, the title and the world map drawn offscreen through the window build, in English and
// Japanese: their widgets are on screen where they stand, and no text spills out of its box. The
// frames are written beside the resource folder (splash_en.jpg, title_ja.jpg, map_en.jpg, ...).
#include "tests/app/GameFixture.h"

#include <string>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/view/Camera.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/screens/Agreement.h"
#include "ui/screens/UI_Main.h"

namespace {

using brillora_test::GameFixture;

class ScreenRenderTest : public GameFixture {
 protected:
  // The drawn colour at a widget's centre, moved by an offset in root units.
  host::Color At(host::sdl::Renderer& r, const host::Component* widget, host::Vector3 offset = {}) {
    const host::Transform& t = widget->transform();
    const host::Vector3 world = t.TransformPoint(offset);
    const host::Vector3 p = host::Camera::ui()->WorldToScreenPoint(world);
    return r.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Every shown label of a screen holds its text inside its box.
  static void LabelsFit(host::GameObject* root) {
    int shown = 0;
    for (host::UILabel* l : root->GetComponentsInChildren<host::UILabel>()) {
      if (l->text().empty()) continue;
      ++shown;
      EXPECT_LE(l->printedSize().x, static_cast<float>(l->width()) + 0.5f) << l->text();
      EXPECT_LE(l->printedSize().y, static_cast<float>(l->height()) + 0.5f) << l->text();
    }
    EXPECT_GT(shown, 0);
  }
  static bool Greenish(host::Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.05f; }
  static bool Orangeish(host::Color c) { return c.r > c.g + 0.1f && c.g > c.b + 0.1f; }
  static std::string Out(const char* screen, const char* language) {
    return std::string(BRILLORA_RES_DIR) + "/../" + screen + "_" + language + ".jpg";
  }
};

using host::sdl::Renderer;

TEST_F(ScreenRenderTest, TheSplashTitleAndMapDrawTheirWidgets) {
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
    SecurityPlayerPrefs::SetInt("CurrentStage", 5);
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    host::sdl::WidgetDrawer widgets(*renderer);

    GameScene::Register();
    driver_->LoadScene(GameScene::kSplash);
    driver_->Step();
    renderer->DrawScene();
    renderer->SaveJpeg(Out("splash", lang.code));
    host::GameObject* splash = GameScene::uiRoot()->transform().Find("Splash/Logo")->gameObject();
    // The first piece of the logo is red.
    const host::Color piece =
        At(*renderer, splash->transform().Find("Piece1")->gameObject()->GetComponent<host::UISprite>());
    EXPECT_GT(piece.r, piece.g + 0.3f);

    // Start-up on the title: the bar with its background, over the logo.
    driver_->Advance(Splash::kSeconds + 0.1f);
    ASSERT_TRUE(Until([] { return UI_Main::Instance() && UI_Main::Instance()->m_Process >= 4; }, 60));
    renderer->DrawScene();
    renderer->SaveJpeg(Out("title", lang.code));
    UI_Main& title = *UI_Main::Instance();
    ASSERT_TRUE(title.Progress_barbg->gameObject()->activeInHierarchy());
    const host::Color bar = At(*renderer, title.Progress_bar.get(), {-100, 0, 0});
    const host::Color empty = At(*renderer, title.Progress_bar.get(), {150, 0, 0});
    EXPECT_TRUE(Greenish(bar)) << "the bar is part filled";
    EXPECT_FALSE(Greenish(empty));
    LabelsFit(title.gameObject());

    // The map, once the list has sprung to the player's row.
    ASSERT_TRUE(Until([] { return State() == GAMESTATE::WorldMap; }, 120));
    ASSERT_TRUE(UI_Main::Instance()->m_Process == 6) << "the bar stood at 6 of 10 when it was hidden";
    driver_->Advance(2);
    // The entry's daily reward window, taken.
    if (WindowOpen(WindowIds::daily_reward_window)) {
      Click(WindowButton(WindowIds::daily_reward_window, "Take"));
      ASSERT_TRUE(Until([] { return !WindowOpen(WindowIds::daily_reward_window); }, 300));
    }
    renderer->DrawScene();
    renderer->SaveJpeg(Out("map", lang.code));
    StageItemManager& map = *StageItemManager::Instance();
    StageItem* open = map.FindStageToStageIndex(6);
    StageItem* closed = map.FindStageToStageIndex(8);
    ASSERT_TRUE(open && closed);
    EXPECT_TRUE(Greenish(At(*renderer, open, {-42, 30, 0}))) << "the open stage's button";
    const host::Color cover = At(*renderer, closed, {-42, 30, 0});
    EXPECT_LT(std::fabs(cover.r - cover.b), 0.15f) << "the closed stage's grey cover";
    host::GameObject* play = map.transform().Find("PlayButton")->gameObject();
    EXPECT_TRUE(Orangeish(At(*renderer, play->GetComponent<host::UISprite>(), {-130, 0, 0}))) << "the play button";
    std::string label = TableDataManager::Instance()->GetLocalizeText(362);
    label.replace(label.find("{0}"), 3, "6");
    EXPECT_EQ(map.m_stageText->text(), label);
    ASSERT_TRUE(map.m_MyCharacter->activeInHierarchy());
    LabelsFit(map.gameObject());

    // The consent panel, as a first run would show it: its texts inside their boxes, Start covered.
    Agreement* agreement = GameScene::uiRoot()->GetComponentInChildren<Agreement>(true);
    ASSERT_NE(agreement, nullptr);
    agreement->Init({});
    driver_->Step();
    renderer->DrawScene();
    renderer->SaveJpeg(Out("agreement", lang.code));
    LabelsFit(agreement->gameObject());
    EXPECT_EQ(agreement->transform().Find("Title")->gameObject()->GetComponent<host::UILabel>()->text(),
              TableDataManager::Instance()->GetLocalizeText(613));
    const host::Color startCover = At(*renderer, agreement->ButtonCover->GetComponent<host::UISprite>(), {-120, 0, 0});
    EXPECT_LT(std::fabs(startCover.r - startCover.b), 0.15f) << "Start lies under its grey cover";
  }
}

}  // namespace

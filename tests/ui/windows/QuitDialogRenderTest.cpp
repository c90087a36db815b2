// The quit dialog drawn offscreen over a lit screen, in English and Japanese: the dimmer darkens
// what lies under it, the frame, the two buttons and the texts are drawn, and the texts fit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WindowScene.h"
#include "frame/TableDataManager.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/windows/GameQuitWindow.h"

namespace {

float Brightness(host::Color c) { return (c.r + c.g + c.b) / 3; }

TEST(QuitDialogRenderTest, ShowsItsFrameButtonsAndTextsOverTheDimmer) {
  auto renderer = host::sdl::Renderer::CreateOffscreen(640, 1136);
  ASSERT_TRUE(renderer);
  for (const char* language : {"en", "ja"}) {
    SCOPED_TRACE(language);
    brillora_test::WindowScene s;
    s.ui.driver.SetScreenSize(640, 1136);
    host::sdl::WidgetDrawer drawer(*renderer);
    WindowTemplates::Register();
    TableDataManager* tables = TableDataManager::Instance();
    tables->m_LocalizingData.clear();
    tables->Load_LocalizingTable();
    tables->LocalTextSetting(language);
    // A white screen under the window.
    auto* screen = s.ui.Widget<host::UISprite>("screen", nullptr, {}, 640, 1136, 0);
    screen->SetSpriteName("ui_white");
    s.InState(GAMESTATE::WorldMap);
    s.Back();  // the back key on the map asks to quit
    auto* quit = s.manager->GetWindow<GameQuitWindow>(WindowIds::game_quit_window);
    ASSERT_TRUE(quit && s.manager->IsActive(WindowIds::game_quit_window));
    s.ui.driver.Step();
    renderer->DrawScene();
    renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../quit_dialog_" + language + ".jpg");

    EXPECT_EQ(quit->m_title->text(), tables->GetLocalizeText(35));
    EXPECT_EQ(quit->m_keepGame->text(), tables->GetLocalizeText(38));
    for (const auto* label : {quit->m_title.get(), quit->m_info.get(), quit->m_quit.get(), quit->m_keepGame.get()}) {
      EXPECT_FALSE(label->text().empty());
      // Nothing spills out of its box.
      EXPECT_LE(label->printedSize().x, static_cast<float>(label->width()) + 0.5f) << label->text();
      EXPECT_LE(label->printedSize().y, static_cast<float>(label->height()) + 0.5f) << label->text();
    }
    // The dimmer over the white screen, the cream frame, the green keep-playing pill.
    EXPECT_LT(Brightness(renderer->PixelAt(20, 1100)), 0.5f);
    const host::Color frame = renderer->PixelAt(320 - 240, 568 + 150);
    EXPECT_GT(frame.r, 0.9f);
    EXPECT_GT(frame.r, frame.b);
    const host::Color keep = renderer->PixelAt(320 + 130 + 80, 568 - 150);  // below the caption
    EXPECT_GT(keep.g, keep.r + 0.1f);
  }
}

}  // namespace

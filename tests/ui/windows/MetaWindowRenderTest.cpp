// The map's meta windows drawn offscreen in Korean, Japanese, Chinese and Russian (and English):
// every label has text, fits its box, and each of its characters has a glyph in the font it draws
// with (no empty boxes).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowScene.h"
#include "frame/TableDataManager.h"
#include "host/sdl/FontBook.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/BankShopWindow.h"
#include "ui/windows/LanguageWindow.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/SpecialGiftWindow.h"

namespace {

// Every shown label of the window: text present, fits, drawable.
void CheckLabels(host::sdl::FontBook& fonts, host::GameObject* window) {
  for (const host::UILabel* label : window->GetComponentsInChildren<host::UILabel>()) {
    SCOPED_TRACE(label->gameObject()->name() + ": " + label->text());
    EXPECT_FALSE(label->text().empty());
    EXPECT_EQ(label->text().find("NULL"), std::string::npos);
    EXPECT_LE(label->printedSize().x, static_cast<float>(label->width()) + 0.5f);
    EXPECT_LE(label->printedSize().y, static_cast<float>(label->height()) + 0.5f);
    const bool bold = host::sdl::FontBook::IsBold(label->font());
    for (char32_t c : host::sdl::FontBook::DecodeUtf8(label->text()))
      if (c != U' ') {
        EXPECT_TRUE(fonts.Covers(c, bold)) << static_cast<unsigned>(c);
      }
  }
}

TEST(MetaWindowRenderTest, EveryMetaWindowDrawsWholeInEveryScript) {
  auto renderer = host::sdl::Renderer::CreateOffscreen(640, 1136);
  ASSERT_TRUE(renderer);
  for (const char* language : {"en", "ja", "ko", "zh_CN", "zh_TW", "ru"}) {
    SCOPED_TRACE(language);
    brillora_test::WindowScene s;
    s.ui.driver.SetScreenSize(640, 1136);
    host::sdl::WidgetDrawer drawer(*renderer);
    WindowTemplates::Register();
    TableDataManager* tables = TableDataManager::Instance();
    tables->m_LocalizingData.clear();
    tables->Load_LocalizingTable();
    tables->LocalTextSetting(language);
    tables->m_ShopList.clear();
    tables->Load_Shop();
    tables->m_DailyReward.clear();
    tables->Load_DailyReward();
    tables->m_FreeRewardlist.clear();
    tables->Load_FreeCoinReward();
    s.InState(GAMESTATE::WorldMap);
    auto* options = s.manager->Open<OptionWindow>(WindowIds::option_window);
    ASSERT_TRUE(options);
    s.ui.driver.Advance(0.5f);
    renderer->DrawScene();
    renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../options_" + language + ".jpg");
    CheckLabels(renderer->fontBook(), options->gameObject());
    options->LanguageClick();
    auto* languages = s.manager->GetWindow<LanguageWindow>(WindowIds::language_window);
    ASSERT_TRUE(languages);
    s.ui.driver.Advance(0.5f);
    renderer->DrawScene();
    renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../language_" + language + ".jpg");
    CheckLabels(renderer->fontBook(), languages->gameObject());
    s.manager->CloseAll();
    s.ui.driver.Advance(0.5f);
    s.game->m_GameData.MyBank = 1200;
    // Each of the other windows, opened alone and drawn.
    const struct {
      const char* name;
      WindowIds id;
    } windows[] = {{"shop", WindowIds::shop_window},          {"package", WindowIds::shop_window2},
                   {"bank", WindowIds::bank_shop_window},     {"daily", WindowIds::daily_reward_window},
                   {"collect", WindowIds::collect_star_popup}, {"gift", WindowIds::special_gift_window},
                   {"services", WindowIds::game_center_window}, {"adfree", WindowIds::ad_free_window}};
    for (const auto& w : windows) {
      SCOPED_TRACE(w.name);
      BaseWindow* window = s.manager->Open(w.id);
      ASSERT_TRUE(window);
      if (auto* gift = dynamic_cast<SpecialGiftWindow*>(window)) {
        gift->Gold = 500;
        gift->GiftGodeSetting();
      }
      s.ui.driver.Advance(0.5f);
      renderer->DrawScene();
      renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../" + w.name + "_" + language + ".jpg");
      CheckLabels(renderer->fontBook(), window->gameObject());
      // Every picture named exists (none falls back to the placeholder).
      for (const auto& line : s.ui.driver.logs()) EXPECT_EQ(line.message.find("no sprite"), std::string::npos) << line.message;
      s.manager->CloseAll();
      s.ui.driver.Advance(0.5f);
    }
  }
}

}  // namespace

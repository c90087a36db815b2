// A language chosen over the map reaches, in the same frame, the map's stage label and its
// heads-up, and the options window under the language window.

#include <gtest/gtest.h>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/Transform.h"
#include "host/widgets/UILabel.h"
#include "tests/ui/map/MapScene.h"
#include "ui/map/WorldMapUI.h"
#include "ui/screens/FontManager.h"
#include "ui/windows/LanguageWindow.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/WindowManager.h"

namespace {

TEST(MapLanguageTest, RussianReachesTheStageLabelTheHeadsUpAndTheOpenOptionsAtOnce) {
  brillora_test::MapScene s(5);
  WindowManager* windows = WindowManager::Instance();
  windows->CloseAll();
  s.driver.Advance(0.5f);
  const std::string english = s.map->m_stageText->text();
  auto* options = windows->Open<OptionWindow>(WindowIds::option_window);
  ASSERT_TRUE(options);
  options->LanguageClick();
  auto* languages = windows->GetWindow<LanguageWindow>(WindowIds::language_window);
  ASSERT_TRUE(languages);
  s.driver.Click(languages->transform().Find("Body/ru")->gameObject());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrenLanguage"), 5);
  EXPECT_TRUE(languages->m_languageList[5]->activeSelf());
  EXPECT_NE(s.map->m_stageText->text(), english);
  EXPECT_NE(s.map->m_stageText->text().find("6"), std::string::npos) << s.map->m_stageText->text();
  EXPECT_EQ(s.map->m_stageText->font(), FontManager::kOther);
  EXPECT_EQ(WorldMapUI::Instance()->m_goldLabel->font(), FontManager::kOther);
  EXPECT_EQ(options->m_title->text(), "Настройки");
}

}  // namespace

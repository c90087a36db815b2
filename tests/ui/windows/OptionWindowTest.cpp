// The options and language windows: the support link, the sound and notification switches, and a
// language choice reaching every shown text and font at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/audio/AudioClip.h"
#include "host/clients/ClientRecord.h"
#include "host/clients/PushClient.h"
#include "host/core/GameObject.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/SoundManager.h"
#include "ui/screens/FontManager.h"
#include "ui/screens/TextLocalization.h"
#include "ui/windows/LanguageWindow.h"
#include "ui/windows/OptionWindow.h"

namespace {

using brillora_test::WindowScene;

struct Options : WindowScene {
  Options() {
    WindowTemplates::Register();
    TableDataManager* tables = TableDataManager::Instance();
    tables->m_LocalizingData.clear();
    tables->Load_LocalizingTable();
    tables->LocalTextSetting("en");
    host::AudioClips::Register("play_bgm1", 60.f);
    InState(GAMESTATE::WorldMap);
  }
  OptionWindow* Open() { return manager->Open<OptionWindow>(WindowIds::option_window); }
  static std::string Text(int id) { return TableDataManager::Instance()->GetLocalizeText(id); }
};

TEST(OptionWindowTest, SupportLinkEscapesFormStyleWithBlanksAsPercent20) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"a b", "a%20b"},       {"★", "%E2%98%85"}, {"a+b", "a%2Bb"},
               {"-_.~", "-_.%7E"},     {"\n", "%0A"},       {"Az09", "Az09"}};
  for (const auto& c : cases) EXPECT_EQ(OptionWindow::MyEscapeURL(c.in), c.out) << c.in;
  EXPECT_EQ(OptionWindow::SupportLink("help@brillora.example"),
            "mailto:help@brillora.example?subject=%E2%98%85Brillora%E2%98%85%20Support%20Mail&body=" +
                std::string(37, '-') + "%0A");

  Options s;
  OptionWindow* w = s.Open();
  s.ui.driver.ClearLogs();
  s.ui.driver.Click(w->m_support->transform().parent()->gameObject());
  bool opened = false;
  for (const auto& line : s.ui.driver.logs())
    opened |= line.message.rfind("OpenURL: " + OptionWindow::SupportLink(host::Settings::Get("support_mail")), 0) == 0;
  EXPECT_TRUE(opened);
}

TEST(OptionWindowTest, SwitchesStoreThePlayersChoiceAndShowTheStoredStateAtOpening) {
  Options s;
  GameData& data = s.game->m_GameData;
  data.Bg_Snd = true;
  data.Effect_Snd = false;
  OptionWindow* w = s.Open();
  SoundManager* sound = SoundManager::Instance();
  const host::Color grey{0.5f, 0.5f, 0.5f, 1};
  // The switch's resting colour (under the pointer it shades from it).
  const auto look = [](const host::Ref<host::UISprite>& sprite) {
    return sprite->GetComponent<host::UIButton>()->defaultColor();
  };
  EXPECT_EQ(look(w->bgSound), host::Color::white());
  EXPECT_EQ(look(w->effectSound), grey);

  s.ui.driver.Click(w->bgSound->gameObject());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("isBGM", -1), 0);
  EXPECT_FALSE(sound->isBGM);
  EXPECT_FALSE(sound->isBGMPlaying);
  EXPECT_EQ(look(w->bgSound), grey);
  s.ui.driver.Click(w->bgSound->gameObject());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("isBGM", -1), 1);
  s.ui.driver.Advance(1.f);  // through the fade-in
  EXPECT_EQ(sound->CurrentBGM(), "play_bgm1");
  EXPECT_EQ(look(w->bgSound), host::Color::white());

  s.ui.driver.Click(w->effectSound->gameObject());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("isEffect", -1), 1);
  EXPECT_TRUE(data.Effect_Snd);
  EXPECT_EQ(look(w->effectSound), host::Color::white());

  // Another window turns the music off: the next opening shows it off.
  w->BackButtonClick();
  s.ui.driver.Advance(0.5f);
  data.Bg_Snd = false;
  s.Open();
  EXPECT_EQ(look(w->bgSound), grey);

  // The push switch is kept in the client's file and read back after a restart.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "l2_push";
  std::filesystem::remove_all(folder);
  host::ClientRecord::SetDataFolder(folder);
  host::PushClient::Reset();
  EXPECT_TRUE(w->notification->activeSelf());
  s.ui.driver.Click(w->notification->transform().parent()->gameObject());
  EXPECT_FALSE(w->notification->activeSelf());
  host::PushClient::Reset();
  EXPECT_FALSE(host::PushClient::AutoInitEnabled());
  std::filesystem::remove_all(folder);
  host::ClientRecord::Reset();
}

TEST(OptionWindowTest, ALanguageChoiceRedrawsEveryShownTextAndFontAtOnce) {
  Options s;
  // A heads-up label of the map, outside the windows.
  host::GameObject* hud = s.ui.Widget<host::UILabel>("hud", nullptr, {}, 200, 40, 1)->gameObject();
  hud->AddComponent<TextLocalization>()->TextIndex = 129;
  hud->AddComponent<FontManager>();
  OptionWindow* options = s.Open();
  options->LanguageClick();
  auto* languages = s.manager->GetWindow<LanguageWindow>(WindowIds::language_window);
  ASSERT_TRUE(languages && s.manager->IsActive(WindowIds::language_window));
  EXPECT_TRUE(languages->m_languageList[1]->activeSelf());

  s.ui.driver.Click(languages->transform().Find("Body/ru")->gameObject());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrenLanguage"), 5);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(languages->m_languageList[i]->activeSelf(), i == 5) << i;
  EXPECT_EQ(options->m_title->text(), s.Text(19));
  EXPECT_EQ(options->m_title->text(), "Настройки");
  EXPECT_EQ(options->m_title->font(), FontManager::kOther);
  EXPECT_EQ(hud->GetComponent<host::UILabel>()->text(), "Магазин");
  EXPECT_EQ(hud->GetComponent<host::UILabel>()->font(), FontManager::kOther);
  // The music switch's caption is a localised label of the options window.
  EXPECT_EQ(options->bgSound->transform().Find("Label")->gameObject()->GetComponent<host::UILabel>()->text(), "Музыка");

  const char* buttons[] = {"ko", "en", "ja", "zh_TW", "zh_CN", "ru", "de", "fr", "es"};
  for (int i = 0; i < 9; ++i) {
    s.ui.driver.Click(languages->transform().Find(std::string("Body/") + buttons[i])->gameObject());
    EXPECT_EQ(static_cast<int>(TableDataManager::Instance()->CurrentLanguage()), i);
    EXPECT_EQ(options->m_title->text(), s.Text(19)) << buttons[i];
    EXPECT_EQ(options->m_language->text(), s.Text(184)) << buttons[i];
    EXPECT_EQ(languages->m_titletxt->text(), s.Text(184)) << buttons[i];
    EXPECT_EQ(hud->GetComponent<host::UILabel>()->text(), s.Text(129)) << buttons[i];
    EXPECT_TRUE(languages->m_languageList[i]->activeSelf());
  }
}

}  // namespace

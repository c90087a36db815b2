#include "ui/windows/OptionWindow.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/clients/PushClient.h"
#include "host/core/Application.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/io/Settings.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "host/clients/GameServicesClient.h"
#include "services/GPGS_Manager.h"
#include "services/SoundManager.h"
#include "ui/screens/Loading.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/screens/FontManager.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr host::Color kOn{1, 1, 1, 1};
constexpr host::Color kOff{0.5f, 0.5f, 0.5f, 1};

// The switch is a pill button: its resting colour is what shows (hover and press shade from it).
void Paint(const host::Ref<host::UISprite>& s, bool on) {
  host::UISprite* sprite = s.get();
  if (!sprite) return;
  sprite->SetColor(on ? kOn : kOff);
  if (auto* button = sprite->GetComponent<host::UIButton>()) button->SetDefaultColor(on ? kOn : kOff);
}

void SetText(const host::Ref<host::UILabel>& l, int id) {
  if (host::UILabel* label = l.get()) label->SetText(WindowLook::Text(id));
}

void OpenPage(std::string_view setting) {
  const std::string page = host::Settings::Get(setting);
  if (page.empty()) {
    host::Log::Warning("options: no address set (setting \"" + std::string(setting) + "\")");
    return;
  }
  host::Application::OpenURL(page);
}

}  // namespace

void OptionWindow::OnInit() {
  fontchange();
  SetText(m_title, 19);
  SetText(m_howtoplay, 21);
  SetText(m_support, 22);
  SetText(m_language, 184);
  SetText(m_privacyPolicy, 239);
  SetText(m_termsofService, 240);
  SetText(m_save, 187);
  SetText(m_load, 188);
  SwitchLooks();
}

void OptionWindow::fontchange() {
  for (FontManager* f : gameObject()->GetComponentsInChildren<FontManager>(true)) f->FontSetting();
}

void OptionWindow::SwitchLooks() {
  if (const GameManager* game = GameManager::Instance()) {
    Paint(bgSound, game->m_GameData.Bg_Snd);
    Paint(effectSound, game->m_GameData.Effect_Snd);
  }
  if (host::GameObject* mark = notification.get()) mark->SetActive(host::PushClient::AutoInitEnabled());
}

void OptionWindow::ActiveBgSound() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  bool& on = game->m_GameData.Bg_Snd;
  on = !on;
  SecurityPlayerPrefs::SetInt("isBGM", on ? 1 : 0);
  SoundManager* sound = SoundManager::Instance();
  sound->isBGM = on;
  if (on)
    sound->PlayBGM("play_bgm1", true, true, 1.f);
  else
    sound->StopBGM(false, 0.5f);
  Paint(bgSound, on);
}

void OptionWindow::ActiveEffectSound() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  SoundManager* sound = SoundManager::Instance();
  sound->isEffect = !sound->isEffect;
  bool& on = game->m_GameData.Effect_Snd;
  on = !on;
  SecurityPlayerPrefs::SetInt("isEffect", on ? 1 : 0);
  Paint(effectSound, on);
}

void OptionWindow::SwitchNotification() {
  const bool on = !host::PushClient::AutoInitEnabled();
  host::PushClient::SetAutoInitEnabled(on);
  if (host::GameObject* mark = notification.get()) mark->SetActive(on);
}

void OptionWindow::displayhowtoplay() {
  if (WindowManager* w = WindowManager::Instance()) w->Open(WindowIds::game_info_window);
}

void OptionWindow::LanguageClick() {
  if (WindowManager* w = WindowManager::Instance()) w->Open(WindowIds::language_window);
}

std::string OptionWindow::MyEscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string OptionWindow::SupportLink(std::string_view address) {
  const std::string subject = MyEscapeURL("★Brillora★ Support Mail");
  const std::string body = MyEscapeURL(std::string(37, '-') + "\n");
  return "mailto:" + std::string(address) + "?subject=" + subject + "&body=" + body;
}

void OptionWindow::Support() {
  const std::string address = host::Settings::Get(kSupportSetting);
  if (address.empty()) {
    host::Log::Warning("options: no support address set (setting \"support_mail\")");
    return;
  }
  host::Application::OpenURL(SupportLink(address));
}

void OptionWindow::PrivacyPolicy() { OpenPage(kPrivacySetting); }
void OptionWindow::TermsofService() { OpenPage(kTermsSetting); }

void OptionWindow::Save() {
  WindowManager* windows = WindowManager::Instance();
  auto* notice = windows ? windows->Open<NoticeWindow>(WindowIds::notice_window) : nullptr;
  if (!notice) {
    host::Log::Warning("options: the save question did not open");
    return;
  }
  const host::Ref<OptionWindow> self(this);
  notice->notice_setting(WindowLook::Text(191), [self] {
    if (self) self->Save_Action();
  });
}

void OptionWindow::Load() {
  WindowManager* windows = WindowManager::Instance();
  auto* notice = windows ? windows->Open<NoticeWindow>(WindowIds::notice_window) : nullptr;
  if (!notice) {
    host::Log::Warning("options: the load question did not open");
    return;
  }
  const host::Ref<OptionWindow> self(this);
  notice->notice_setting(WindowLook::Text(194), [self] {
    if (self) self->Load_Action();
  });
}

void OptionWindow::Save_Action() {
  StartCoroutine(co_Login([] {
    GPGS_Manager::Instance()->OpenSavedGame(GPGS_Manager::kSavedGame, GPGS_Manager::SaveGameType::Save, true,
                                            LoadingType::Circle);
  }));
}

void OptionWindow::Load_Action() {
  StartCoroutine(co_Login([] {
    GPGS_Manager::Instance()->OpenSavedGame(GPGS_Manager::kSavedGame, GPGS_Manager::SaveGameType::Load, true,
                                            LoadingType::Circle);
  }));
}

host::Routine OptionWindow::co_Login(std::function<void()> action) {
  // Hidden again however the wait ends (the window may close meanwhile).
  struct Overlay {
    Overlay() { Set(true); }
    ~Overlay() { Set(false); }
    static void Set(bool show) {
      if (Loading* loading = Loading::Instance()) loading->SetShow(show, Loading::LoadingType::Circle);
    }
  };
  {
    Overlay overlay;
    GPGS_Manager::Instance()->LoginGPGS();
    for (int i = 0; i < kLoginChecks; ++i) {
      co_await host::Seconds(kLoginCheckSeconds);
      if (host::GameServicesClient::IsAuthenticated()) break;
    }
  }
  if (action) action();
}

void OptionWindow::BackButtonClick() { Close(); }

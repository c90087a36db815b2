#pragma once
// OptionWindow: music and sound-effect switches, the push-notification switch, how to play,
// language, the support mail, the two pages, and saving to and loading from the cloud saved game
// (asked first, then a sign-in wait of at most 100 checks 0.1 s apart under the circle overlay;
// the cloud operation runs signed in or not and reports its own failure).
//
// The switches show the stored state each time the window opens (the pause window may have changed
// the same setting meanwhile). Links go to addresses from the settings; an empty one opens nothing
// and logs one line.

#include <string>
#include <string_view>

#include <functional>

#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
class UISprite;
}  // namespace host

class OptionWindow : public BackBaseWindow {
 public:
  static constexpr std::string_view kSupportSetting = "support_mail";
  static constexpr std::string_view kPrivacySetting = "privacy_policy_page";
  static constexpr std::string_view kTermsSetting = "terms_of_service_page";

  static constexpr int kLoginChecks = 100;
  static constexpr float kLoginCheckSeconds = 0.1f;

  host::Ref<host::UILabel> m_title, m_howtoplay, m_language, m_support, m_privacyPolicy, m_termsofService, m_save,
      m_load;
  host::Ref<host::UISprite> bgSound, effectSound;
  host::Ref<host::GameObject> notification;

  void OnInit() override;
  void fontchange();
  void ActiveBgSound();
  void ActiveEffectSound();
  void SwitchNotification();
  void displayhowtoplay();
  void LanguageClick();
  void Support();
  void PrivacyPolicy();
  void TermsofService();
  void Save();
  void Load();
  void Save_Action();
  void Load_Action();
  // The overlay, the sign-in and its wait, then `action`.
  host::Routine co_Login(std::function<void()> action);
  void BackButtonClick() override;
  void Awake() override {}

  // Form-style escaping of UTF-8 bytes (letters, digits and "-_." kept, blank "+", others "%XX"),
  // then every "+" as "%20".
  static std::string MyEscapeURL(std::string_view text);
  // The support mail link for an address.
  static std::string SupportLink(std::string_view address);

 private:
  void SwitchLooks();
};

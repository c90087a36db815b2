#pragma once
// ButtonAniManager: the animated button of the map heads-up (the super-sale icon). It plays
// "Button" (plain) or "Button_Special" (special), "Button_Display" when asked, and keeps the
// animator's flags: "BUTTON_PRESS" from the end of the special look until its press clip ends,
// "BUTTON_POP" while a pop plays, "BUTTON_DISPLAY" until the display clip ends.

#include <string_view>

#include "host/core/Component.h"

class ButtonAniManager : public host::Component {
 public:
  static constexpr std::string_view kPress = "BUTTON_PRESS";
  static constexpr std::string_view kPop = "BUTTON_POP";
  static constexpr std::string_view kDisplay = "BUTTON_DISPLAY";

  bool default_ani = true;
  bool button_diplay = false;
  bool button_pop = false;

  bool special_ani() const { return m_special_ani; }
  // On: the special look (Init). From on to off: the press clip with "BUTTON_PRESS" set.
  void Setspecial_ani(bool on);
  void Init();
  // Clip end events.
  void SetPressAniEnd();
  void ButtonDisplayEnd();
  void EndButtonPop();

  void OnEnable() override { Init(); }
  void OnAnimationEvent(std::string_view name) override;

 private:
  void Play(std::string_view state);
  bool m_special_ani = false;
};

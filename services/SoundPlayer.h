#pragma once
// SoundPlayer: plays one clip when something happens to its widget: a click, the pointer coming
// over or leaving (on a change of the hover state only), a press or a release (on a change only),
// the widget being shown or hidden, or Play() from code (Custom). The clip goes through
// SoundManager::PlayEffect (not looping, at this component's volume and pitch). It plays only
// while this component is enabled and, when its object has a button, the button is enabled; the
// shown and hidden triggers play regardless.

#include <string>

#include "host/core/Component.h"

class SoundPlayer : public host::Component {
 public:
  enum class Trigger : int {
    OnClick = 0,
    OnMouseOver = 1,
    OnMouseOut = 2,
    OnPress = 3,
    OnRelease = 4,
    Custom = 5,
    OnEnable = 6,
    OnDisable = 7,
  };

  // The clip's name.
  std::string audioClip;
  Trigger trigger = Trigger::OnClick;
  float volume = 1.f;
  float pitch = 1.f;

  // Plays the clip now.
  void Play();

  void OnPointerClick(const host::PointerEvent& e) override;
  void OnHover(bool isOver) override;
  void OnPointerDown(const host::PointerEvent& e) override;
  void OnPointerUp(const host::PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool canPlay() const;
  bool mIsOver = false;
  bool mIsPressed = false;
};

#pragma once
// PauseWindow: resume, replay, quit to the world map, and the sound-effect and music switches.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class PauseWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_resume, m_replay, m_quit;
  // The two looks of each switch.
  host::Ref<host::GameObject> m_effectOff, m_effectOn, m_bgSoundOff, m_bgSoundOn;

  void optionchk();
  void EffectSoundSetting();
  void BGSoundSetting();

  void resumeClick();
  void Replay();
  void QuitClick();
  void BackButtonClick() override;

  void OnInit() override;
  void Awake() override;
  // Shown: the bottom banner in place of the top one; hidden: back again in play.
  void OnEnable() override;
  void OnDisable() override;
};

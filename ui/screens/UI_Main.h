#pragma once
// UI_Main: the title and loading screen root. It shows the start-up progress bar (the start-up
// routine moves it on, through the frame object's hooks, which this root sets) and, when start-up
// ends, leaves the title: into the world map, or on the very first play straight into the first
// stage not yet cleared.
//
// On a wide screen (height ÷ width below 1.5, compared in whole pixels) the bottom group is scaled
// to 0.8 and lifted by a tenth of the screen. The title wires no play button: leaving it twice would
// start the map twice.

#include "frame/UI_Base.h"
#include "host/core/Object.h"

namespace host {
class UIAnchor;
class UILabel;
class UISprite;
}  // namespace host

class UI_Main : public UI_Base {
 public:
  static UI_Main* Instance() { return instance.get(); }
  // Whether a width by height screen counts as wide (height ÷ width below 1.5).
  static bool IsWide(int width, int height) { return static_cast<long>(height) * 2 < static_cast<long>(width) * 3; }

  // Set with the scene.
  host::Ref<host::UIAnchor> Bottom_Anchor;
  host::Ref<host::UISprite> Progress_bar;
  host::Ref<host::UISprite> Progress_barbg;
  host::Ref<host::UILabel> Porcess_txt;
  int m_MaxProcess = 10;
  // A stage to go straight into when the title ends, bypassing the map (0: none); the command
  // line's --stage sets it.
  static inline int directStage = 0;
  int m_Process = 0;

  UI_Main() { m_GameState = GAMESTATE::Main; }

  void ProgressLoading();
  void ProgressState();
  void ProgresstxtDisplay();
  void ProgressLoadingEnd();
  void ChanageState();

  void StartUI() override {}
  void EndUI() override {}
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline host::Ref<UI_Main> instance;
};

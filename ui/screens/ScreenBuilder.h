#pragma once
// ScreenBuilder: makes the title screen (logo, progress bar in a bottom group), the consent panel and
// the loading overlay under a UI root, and the splash scene's logo.

namespace host {
class GameObject;
}

class ScreenBuilder {
 public:
  // The title and loading root (UI_Main).
  static host::GameObject* BuildTitle(host::GameObject* uiRoot);
  // The consent panel (hidden until Agreement::Init shows it) and the loading overlay (hidden).
  static host::GameObject* BuildAgreement(host::GameObject* uiRoot);
  static host::GameObject* BuildLoading(host::GameObject* uiRoot);
  // The splash: our own logo, and the Splash behaviour that loads the play scene.
  static host::GameObject* BuildSplash(host::GameObject* uiRoot);
};

#pragma once
// TutorialTemplate: the tutorial overlay's objects (the dim background `BGCollider`, `Root`,
// `TalkBox` and its label, `Character`, `Finger`, `Arrow`, `Btn_Next`, `Btn_Skip`, `BGCollider2`)
// under a UI parent, with the TutorialManager that drives them and the pages of the tutorial book.

namespace host {
class GameObject;
}
struct TutorialBook;
class TutorialManager;

class TutorialTemplate {
 public:
  // Panel depth of the overlay: above the heads-up display, below the windows.
  static constexpr int kDepth = 5;
  static TutorialManager* Build(host::GameObject* parent, const TutorialBook& book);
};

#pragma once
// ThreeMatchBuilder: lays out the in-game heads-up display under the UI root: the top bar (moves,
// stage, goal icons, score with gauge and stars), the bottom bar (three booster buttons and pause),
// the booster dimmer and the ZerevOzu hint, and wires them into a UI_ThreeMatch.

namespace host {
class GameObject;
}

class ThreeMatchBuilder {
 public:
  // The display's root object ("InGame", active), carrying its UI_ThreeMatch.
  static host::GameObject* Build(host::GameObject* uiRoot);
};

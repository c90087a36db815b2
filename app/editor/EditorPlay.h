#pragma once
// EditorPlay: the play scene opened from the stage editor. When start-up has reached the in-game
// state it starts the handed-over stage of the handed-over set; F5 goes back to the editor on the
// same stage.

#include "host/core/Component.h"

class EditorPlay : public host::Component {
 public:
  // Reads (and clears) the editor's hand-over; null when the scene was not opened from the editor.
  static EditorPlay* TakeHandOver(host::GameObject* on);

  int stage = 1;
  int set = 0;
  bool started = false;

  void Update() override;
};

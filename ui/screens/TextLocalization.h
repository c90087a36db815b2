#pragma once
// TextLocalization: fills the label on its object with a text of the current language, by id, each
// time the object is shown (the languages load during start-up, after the screens are made).

#include "host/core/Component.h"

class TextLocalization : public host::Component {
 public:
  int TextIndex = 0;

  void OnEnable() override { Refresh(); }
  void Refresh();
};

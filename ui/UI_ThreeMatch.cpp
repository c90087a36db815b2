#include "ui/UI_ThreeMatch.h"

UI_ThreeMatch* UI_ThreeMatch::Instance = nullptr;

UI_ThreeMatch::UI_ThreeMatch() { Instance = this; }

UI_ThreeMatch::~UI_ThreeMatch() {
  if (Instance == this) Instance = nullptr;
}

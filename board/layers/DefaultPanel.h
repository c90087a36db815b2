#pragma once
// DefaultPanel: the floor of a playable cell, kept apart from the stack; a checkerboard of two pictures.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class DefaultPanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
};

#pragma once
// RingPanel: a ring on an empty cell that pulls in a plain piece of its colour from a cell feeding it
// and turns it into a line piece of that colour, then goes. Its Defence in the stage file names the
// colour; the layer burst never reaches it.

#include "board/layers/Panel.h"
#include "host/core/Routine.h"

class RingPanel : public Panel {
 public:
  ColorType m_Color = ColorType::None;

  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  // The ring check's pull from `arroundRoot`, the feeding cell; counts at once.
  void Brust(Board* arroundRoot, Callback Complete) override;
  // Rnd draws one of the stage's colours.
  void SetColorSprite(int def);

 private:
  host::Routine Co_ItemCombine(Board* arroundRoot);
};

#pragma once
// JewelTreePanel: a 2 by 2 tree shared by its four cells. Each hit grows one of its four jewels; the
// fourth releases the stage's four jewel-tree pieces, which fly onto cells holding plain pieces and
// replace them. Its hits never count: the tree is never scored nor removed.

#include <vector>

#include "board/layers/Panel.h"
#include "host/core/Routine.h"

namespace host {
class SpriteRenderer;
}

class JewelTreePanel : public Panel {
 public:
  int JewelCnt = 0;
  bool IsProcess = false;
  // The four jewel pictures (children of the template); released pieces appear where they are.
  std::vector<host::SpriteRenderer*> m_ListJewel;

  void Awake() override;
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;

 private:
  // Released once in this bonus time: the tree grows no more until the stage ends, or its released
  // pieces, all fired in bonus time, would keep hitting it and the bonus time would never end.
  bool m_BonusReleased = false;

  host::Routine Co_Process(Callback Complete);
};

#pragma once
// CakePanel: one quarter of a 2 by 2 cake (A top-left, B top-right, C bottom-left, D bottom-right).
// The quarters count their hits on the A quarter; the eighth counted hit fires the cake's blast,
// whose completion removes all four quarters. A quarter left at 1 hit point goes to -1 and takes no
// further hits, so four quarters of 3 count eight.

#include "board/layers/Panel.h"

class CakePanel : public Panel {
 public:
  CakePanel* CakePanel_A = nullptr;
  int CakeBrustCnt = 0;
  // A cake blast is running: hits from beside a cake do not count meanwhile.
  static inline bool CakePanelAbility = false;

  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  // Adds one counted hit; true on the eighth.
  bool CakeBrustCount();

 private:
  // The blast was started (on the A quarter): it fires once.
  bool m_Fired = false;
  void Fire();
};

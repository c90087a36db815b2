#pragma once
// IceCreamCreatorPanel: a source of ice cream that never breaks.

#include "board/layers/Panel.h"

class IceCreamCreatorPanel : public Panel {
 public:
  // Creators shown.
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override {
    Panel::Init(board, type, def, val, addInfo);
  }
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
};

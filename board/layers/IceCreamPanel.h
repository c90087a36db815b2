#pragma once
// IceCreamPanel: an ice-cream block that takes the place of the piece and spreads between turns.

#include "board/layers/Panel.h"

class IceCreamPanel : public Panel {
 public:
  // Blocks shown, and whether one was hit since the ice-cream step last looked.
  static inline int m_Count = 0;
  static inline bool m_IceCreamBrust = false;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void MissionApply() override { Report(MissionType::IceCream, MissionKind::IceCream); }
};

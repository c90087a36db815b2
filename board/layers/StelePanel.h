#pragma once
// StelePanel: a hidden picture under a rectangle of covered cells, one object on every covered
// cell's stack (anchor top-left). Its Defence holds its type (width by height): 1 2X1, 2 1X2, 3 2X2,
// 4 3X2, 5 2X3. It is found when the last cover over it is gone; the layer burst never hits it.

#include <vector>

#include "board/layers/Panel.h"
#include "host/core/Math.h"

class StelePanel : public Panel {
 public:
  enum SteleType : int { Stele_2X1 = 1, Stele_1X2 = 2, Stele_2X2 = 3, Stele_3X2 = 4, Stele_2X3 = 5 };

  // The covered cells, anchor first.
  std::vector<Board*> m_ListSteleBoard;

  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  // The reveal test: when no covered cell keeps a cover, the stele leaves the board and counts.
  // It never calls Complete.
  void Brust(Board* arroundRoot, Callback Complete) override;
  void MissionApply() override;

  void SetSteleBoards(int type);
  // The picture's offset from the anchor: the rectangle's centre.
  static host::Vector3 GetCorrectPos(int steletype);
  // Width and height in cells of a type; (0, 0) for none.
  static std::pair<int, int> Size(int steletype);
};

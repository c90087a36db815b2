#pragma once
// Panel: the base of every layer object (interim form until the layer model lands).
#include <functional>
#include "frame/BoardEnums.h"
#include "host/core/Component.h"
class Board;
class Panel : public host::Component {
 public:
  using Callback = std::function<void(bool isbrust, Panel* panel)>;
  Board* m_Board = nullptr;
  PanelType m_PanelType = PanelType::Default_Empty;
  int Defence = 1;
  int Value = 0;
  bool ItemExist = true;
  bool PanelDestroy = true;
  bool TogetherMission = true;
  virtual void Brust(Board*, Callback) {}
  virtual void PlaySpriteTweenScale(float) {}
};

#pragma once
// Comp and its four kinds: one paintable palette entry (a piece in a colour, a layer object with
// its hit points, a drop direction, the focus mark). Entries live under their palette button's
// "Extension" object; a left click on one in an open list shows and selects it.

#include "editor/EditorTypes.h"
#include "frame/BoardEnums.h"
#include "host/core/Component.h"

class Comp : public host::Component {
 public:
  CompType m_CompType = CompType::Item;
  // The picture the cells copy (sprite and shown state).
  EPicture m_Image;

  void Awake() override { Init(); }
  virtual void Init();
  void OnPointerClick(const host::PointerEvent& e) override;
};

class ItemComp : public Comp {
 public:
  ItemComp() { m_CompType = CompType::Item; }
  ItemType m_ItemType = ItemType::Normal;
  ColorType m_ColorType = ColorType::Rnd;
};

class PanelComp : public Comp {
 public:
  PanelComp() { m_CompType = CompType::Panel; }
  PanelType m_PanelType = PanelType::Default_Full;
  PanelSort m_PanelSort = PanelSort::B_Default;
  // Hit points written to the file; for a stele its shape 1..5.
  int Defence = -1;
  // The value written for marker-layer objects (a warp's pair number).
  int Value = 0;
  // Also names its child "Text", when it has one, after its kind.
  void Init() override;
};

class DropComp : public Comp {
 public:
  DropComp() { m_CompType = CompType::Drop; }
  DROP_DIR m_DropDir = DROP_DIR::U;
};

class EtcComp : public Comp {
 public:
  EtcComp() { m_CompType = CompType::Etc; }
  EtcType m_EtcType = EtcType::Focus;
};

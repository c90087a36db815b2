#pragma once
// CompManager: one palette button. It shows one entry of its group and opens the list of the
// group's variants (its child "Extension"). Its four static lists hold every entry of the scene,
// in scene order, for the lookups with which loading and the cell actions find the entry for a
// stored value. The lists hold Refs and are emptied (Destory_Comp) whenever the editor scene goes.

#include <vector>

#include "editor/Comp.h"
#include "host/core/Object.h"

class CompManager : public host::Component {
 public:
  // The entry the button shows.
  host::Ref<Comp> ShowComp;
  // The number of entries in its list.
  int Ext_Cnt = 0;
  // The button's picture (the shown entry's).
  EPicture m_ToggleImage;

  static inline std::vector<host::Ref<ItemComp>> m_ListItemComp;
  static inline std::vector<host::Ref<PanelComp>> m_ListPanelComp;
  static inline std::vector<host::Ref<EtcComp>> m_ListEtcComp;
  static inline std::vector<host::Ref<DropComp>> m_ListDropComp;

  // The first entry of its list that matches, or null.
  static ItemComp* GetItemComp(ItemType type, ColorType colour);
  // The entry of that kind and defence; its Value becomes `value` (the entry is shared, so the
  // next placement of it takes the value of the last lookup).
  static PanelComp* GetPanelComp(PanelType type, int defence, int value);
  static EtcComp* GetEtcComp(EtcType type);
  static DropComp* GetDropComp(DROP_DIR direction);
  static void Destory_Comp();

  void Awake() override;
  void Start() override;
  void SetShowComp(Comp* entry);
  void SetSelectComp(Comp* entry);
  void SetShowExtension(bool show);
  bool extensionShown() const { return m_ShowExtention; }
  bool ticked() const { return m_Toggle; }
  const std::vector<host::Ref<Comp>>& entries() const { return entries_; }

  void OnPointerClick(const host::PointerEvent& e) override;
  // A click on an entry of its open list.
  void EntryClicked(Comp* entry, const host::PointerEvent& e);

 private:
  host::Ref<host::GameObject> m_Extension;
  // Its check box: ticked while its entry is the one selected (one button at a time).
  bool m_Toggle = false;
  std::vector<host::Ref<Comp>> entries_;
  bool m_ShowExtention = false;
};

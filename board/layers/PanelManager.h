#pragma once
// PanelManager: the catalogue of layer kinds, one template per PanelType (the scene's one manager).
//
// CreatePanel hands out a pooled copy of a kind's template; GetPanelInfo gives the template's own
// Panel (filled when the catalogue is set), to read a kind's flags without making a copy.
// RegisterTemplates makes the template of every kind ("panel/<type name>") and is what a scene
// builder calls before setting List_Panel from Catalogue().

#include <map>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Templates.h"

class Panel;

// One catalogue entry.
struct PanelObj {
  PanelType m_PanelType = PanelType::Default_Full;
  const host::Template* m_PanelObj = nullptr;
};

class PanelManager : public host::Component {
 public:
  static PanelManager* Instance() { return instance.get(); }

  std::vector<PanelObj> List_Panel;
  // Read by the stage editor; the play scene leaves it empty.
  std::map<PanelType, Panel*> Dic_PanelInfo;

  void Awake() override;
  void OnDestroy() override;

  // A pooled copy of the type's template under `parentBoard`; null (with a log line) when the
  // catalogue has no such type.
  Panel* CreatePanel(PanelType type, host::Transform* parentBoard);
  // The template's Panel of that type, or null.
  Panel* GetPanelInfo(PanelType type);

  // The kind's nine rule flags as its template carries them, ItemExist first ("1" set, "0" clear):
  // ItemExist, ItemDrop, ItemMatch, ItemSwitch, ItemBrust, PanelBrust, PanelDestroy, ArountBrust,
  // TogetherMission. Null for a type without a template.
  static const char* Flags(PanelType type);
  // Fills Dic_PanelInfo from the catalogue (the stage editor's placement checks read it).
  void FillPanelInfo();

  // Registers the template of every layer kind and gives the catalogue in the kinds' order.
  static std::vector<PanelObj> RegisterTemplates();

 private:
  static inline host::Ref<PanelManager> instance;
  // One inactive copy per type, read by GetPanelInfo.
  std::map<PanelType, Panel*> info_;
};

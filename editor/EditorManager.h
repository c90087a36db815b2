#pragma once
// EditorManager: the controller of the stage editor scene. It builds the grid of 81 editable cells,
// loads a stage into them, keeps the eight groups of spawn-line check boxes, counts what the stage
// holds, saves, makes a new blank stage and hands over to play.
//
// The scene it finds at creation: "TextInfo" (the count label), "EditorField" (parent of the
// cells), "CheckGroups" with "ToggleSwitch" (the X/Y switch, label child "XroY"), the eight groups
// of nine check boxes ("DefaultDropSpawn" .. "KeyDropSpawn") and "AllCheckGroups" (one box per
// group). A stage that does not load opens on the blank record, with the reason in the count text;
// nothing is written until Save.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editor/Comp.h"
#include "editor/EBoard.h"
#include "frame/Stage.h"
#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class Template;
class UILabel;
class UIToggle;
}  // namespace host

class EditorManager : public host::Component {
 public:
  enum class TOGGLE_TYPE { DEFAULT = 0, FOOD, SPIRAL, DONUT, TIMEBOMB, MYSTERY, CHAMELEON, KEY, NUM };
  static constexpr int kToggleTypes = static_cast<int>(TOGGLE_TYPE::NUM);
  static const char* ToggleName(TOGGLE_TYPE type);

  static inline host::Ref<EditorManager> Instance;
  const host::Template* EBoard_Prefab = nullptr;
  host::Ref<host::UILabel> TextInfo;
  host::Ref<host::GameObject> EditorField;
  float CellWidth = 80, CellHight = 80;
  std::vector<host::Ref<host::UIToggle>> List_Toggle_Default, List_Toggle_Food, List_Toggle_Spiral, List_Toggle_Donut,
      List_Toggle_TimeBomb, List_Toggle_Mystery, List_Toggle_Chameleon, List_Toggle_Key;
  host::Ref<host::UIToggle> ToggleSwitch;
  host::Ref<host::UILabel> ToggleSwitchText;
  std::vector<host::Ref<EBoard>> m_ListEBoard;
  Stage CSD;
  int m_Set = 0;
  int m_Stage = 1;
  static inline const std::string DataSetKey = "SelectDataSet";
  static inline const std::string SaveStageKey = "EditingStage";
  static inline const std::string EditorToPlayKey = "EditorToPlay";
  bool isControl = false;
  std::vector<std::pair<ItemType, int>> Dic_TextInfo_Item;
  std::vector<std::pair<PanelType, int>> Dic_TextInfo_Panel;

  Comp* SelectComp() const { return m_SelectComp.get(); }
  void SetSelectComp(Comp* entry);
  EBoard* GetEBoard(int index) const;
  std::vector<host::Ref<host::UIToggle>>& Toggles(TOGGLE_TYPE type);
  bool toggleOn() const { return ToggleOn; }
  // The count text as written (markup included).
  std::string countText() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CreateCells();
  void LoadStage();
  // Shows CSD in the cells (LoadStage after the record is read).
  void ShowRecord();
  // False (with the reason in the count text) when nothing was written.
  bool SaveStage();
  void NewStage();
  // Saves, then hands over to play; stays in the editor when the save failed.
  bool PlayGame();
  void ToggleBoxSave();
  void ToggleBoxLoad();
  void ToggleBoxEmptyCheck();
  void clickAllCheckToggle(TOGGLE_TYPE idxType);
  void TextInfoInit();
  void SetTextInfo(ItemType type, int plus);
  void SetTextInfo(PanelType type, int plus);
  void TextInfoUpdate();
  void DrawTextInfo();
  void Destory_Scene();
  void YellowPoint() {}
  void SelectDataSet() {}
  // The blank record of a new stage.
  static Stage BlankStage();
  // A line shown above the counts until the next load or save (a fault of the stage or a write).
  void SetNotice(std::string line);

 private:
  host::Ref<Comp> m_SelectComp;
  bool ToggleOn = true;
  std::string notice_;
  std::string text_;
};

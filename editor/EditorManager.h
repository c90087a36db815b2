#pragma once
// EditorManager: the controller of the stage editor scene. It builds the grid of 81 editable cells,
// loads a stage into them, keeps the eight groups of spawn-line check boxes, counts what the stage
// holds, saves, makes a new blank stage and hands over to play.
//
// The scene it finds at creation: "TextInfo" (the count label), "EditorField" (parent of the
// cells), "CheckGroups" with "ToggleSwitch" (the X/Y switch, label child "XroY"), the eight groups
// of nine check boxes ("DefaultDropSpawn" .. "KeyDropSpawn") and "AllCheckGroups" (one box per
// group).
//
// Loading: when the stage's file exists and passes the packer's checks it is packed into the resource
// folder first, then the packed stage is shown; a file that fails them is shown as it reads (or the
// blank record when it does not read), its fault in the count text, and Save and Play do not write
// over it (New does). Without a file the packed stage is shown, or the blank record when there is
// none; nothing is written until Save. Saving checks the record as the packer would: a record it
// would refuse is not written and the count text gives the reason; a written file is packed at once.

#include <array>
#include <optional>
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
  // The play scene PlayGame loads.
  static constexpr const char* kPlayScene = "Threematch";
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
  // Saves, then hands the stage and set over (SceneHandOver, under the three key names) and loads
  // the play scene; stays in the editor when the save failed.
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
  // The editor's file of the current stage and set ("Assets/Data/Stage/A/3.txt"), or nothing for a
  // set without a letter.
  std::optional<std::string> StageFile() const;
  // The fault of the file on disk that keeps Save and Play from writing over it (empty: none).
  const std::string& diskFault() const { return diskFault_; }
  // A line shown above the counts until the next load or save (a fault of the stage or a write).
  void SetNotice(std::string line);

 private:
  host::Ref<Comp> m_SelectComp;
  bool ToggleOn = true;
  std::string notice_;
  std::string diskFault_;
  std::string text_;
};

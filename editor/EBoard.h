#pragma once
// EBoard: one of the 81 cells of the editor's grid. It shows and edits one cell of the stage
// record: its layer objects sorted into six layers (D floor, S stele, M goal floor, B block, F front,
// W marker), its piece, its focus mark, its drop arrows and its place in a belt chain. Every change
// is written straight back into the record (SaveCopyData).
//
// The mouse paints with the editor's selected palette entry: the left button places, the right
// removes, holding a button and moving over further cells paints them too, and a drag with the belt
// entry lays a belt chain in drag order. Steles, cakes and jewel trees cover several cells: a cell
// that loses its part of one takes the whole object away.

#include <vector>

#include "editor/Comp.h"
#include "editor/DropEBoard.h"
#include "editor/EditorTypes.h"
#include "frame/ConveyerBeltInfo.h"
#include "frame/Stage.h"
#include "host/core/Component.h"
#include "host/core/Object.h"

class EditorManager;

// The layer a kind goes on.
enum class ELayer { D, S, M, B, F, W };
ELayer LayerOf(PanelType type);

class EBoard : public host::Component {
 public:
  EPicture DPanel_Img, MPanel_Img, SPanel_Img, BPanel_Img, BPanel_Img_Sub, Item_Img, FPanel_Img, WPanel_Img;
  EPicture SPanel_Text, WPanel_Text;
  std::string D_Panel1 = "mask_square", D_Panel2 = "ui_button_grey";
  EPicture Etc_Img;
  DropEBoard Drop_EBoard;
  host::Ref<PanelComp> m_DpanelComp, m_MPanelComp, m_BPanelComp, m_SPanelComp;
  host::Ref<ItemComp> m_ItemComp;
  host::Ref<PanelComp> m_FPanelComp, m_WPanelComp;
  int m_SPanelValue = 0;
  std::string ConveyerBelt1 = "panel_ConveyerBelt_1", ConveyerBelt2 = "panel_ConveyerBelt_2",
              ConveyerBelt3 = "panel_ConveyerBelt_arrow";
  ConveyerBeltInfo m_ConveyerBeltInfo;
  int X = 0, Y = 0, INDEX = 0;
  host::Ref<EditorManager> Edit_Mgr;
  // The record being edited (the editor's CSD), taken at every Reset.
  Stage* CCS = nullptr;
  bool MouseOver = false;

  // The cells of the current drag, in order.
  static inline std::vector<host::Ref<EBoard>> List_EBoard;
  static inline bool isDown = false;
  static inline bool isLeftDown = true;

  int wPanelValue() const { return m_WPanelValue; }

  void Start() override;
  void Update() override;
  void Reset();
  void Init(int x, int y);
  void SaveCopyData();

  void SetPanel(PanelComp* entry, bool save);
  void DeletePanel(PanelComp* entry);
  void SetPanel_Click(PanelComp* entry);
  void SetItem(ItemComp* entry, bool save);
  void DeleteItem(ItemComp* entry);
  void SetEtc(EtcComp* entry);
  void DeleteEtc(EtcComp* entry);
  void SetDropDir(DropComp* entry, bool save);
  void DeleteDropDir(DropComp* entry);
  void IninDropDir(const std::vector<DROP_DIR>& list);

  static bool CheckPossbleItem(const PanelComp* entry);
  static bool CheckPossbleTogetherMission(const PanelComp* entry);
  bool CheckPossbleItem() const;
  bool CheckBoardMission() const;
  std::vector<EBoard*> GetSteleBoads(int shape) const;

  static ConveyerBeltDir GeDirOtherBoard(const EBoard& c, const EBoard& o);
  static bool IsArroundBoard(const EBoard& c, const EBoard& o);
  static ConveyerBeltDir GetArroundDir(const EBoard& c, const EBoard& o);
  void ListEboard_Add();
  static void ListEboard_Clear();
  // Lays the drag's chain when the belt entry is selected (on the release).
  static void ConveyerBeltSetting();
  void ConveyerBeltUpdate(bool save);
  // A wheel step over the cell: positive up, negative down.
  void Wheel(float steps);

  void OnPointerDown(const host::PointerEvent& e) override;
  void OnPointerEnter(const host::PointerEvent& e) override;
  void OnPointerExit(const host::PointerEvent& e) override;
  void OnPointerUp(const host::PointerEvent& e) override;
  void OnHover(bool isOver) override { MouseOver = isOver; }

 private:
  void LeftAction();
  void RightAction();
  void ClearAll();
  void ClearLayer(ELayer layer);
  void PlaceDefaultFull();
  void PlaceRndPiece();
  void ShowPanel(EPicture& picture, const PanelComp* entry);
  EBoard* Cell(int index) const;
  // Takes away the rest of the stele, cake or tree whose part this cell's layer holds.
  void DropWhole(ELayer layer);

  int m_WPanelValue = 0;
  bool dropping_ = false;
};

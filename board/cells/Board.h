#pragma once
// Board: one cell of the play field (interim form: the names the match flow calls, until the cell
// model lands).

#include <array>
#include <string>
#include <vector>

#include "board/cells/SQR_DIR.h"
#include "frame/BoardEnums.h"
#include "host/core/Component.h"

class Board;
class Item;
class Panel;
class RingPanel;
class ConveyerBeltPanel;
class Stage;

struct BoardSet {
  std::array<Board*, 4> cells{};
  int count = 0;
  void push_back(Board* b) { cells[count++] = b; }
  Board* const* begin() const { return cells.data(); }
  Board* const* end() const { return cells.data() + count; }
  int size() const { return count; }
  bool empty() const { return count == 0; }
  Board* operator[](int i) const { return cells[i]; }
};

class Board : public host::Component {
 public:
  int X = 0;
  int Y = 0;
  Item* m_item = nullptr;
  bool IsMatchingCheck = false;
  bool IsCreatorEmpty = false;
  bool IsWarpInBoard = false;
  bool IsWarpOutBoard = false;
  bool IsJamBoard = false;
  bool IsRingBoard = false;
  bool IsMatchBrust = false;
  bool IsItemBrusting = false;
  bool IsPanelBrusting = false;
  int PanelBrustingCount = 0;
  bool IsDropAnim = false;
  Board* m_warpInBoard = nullptr;
  Board* m_warpOutBoard = nullptr;
  ItemType m_NextItemType = ItemType::None;
  bool IsListDrop = false;
  std::vector<DROP_DIR> m_PossibleDropDirs;
  int SeleteDropIndex = 0;

  static inline std::vector<Panel*> ListFoodArvPanel;
  static inline std::vector<RingPanel*> ListRingPanel;
  static inline std::vector<ConveyerBeltPanel*> ListConveyerBeltPanel;

  int Index() const { return X + Y * 9; }
  host::Vector3 GetBoardPos() const { return {}; }
  Board* Top() const { return nullptr; }
  Board* Bottom() const { return nullptr; }
  Board* Right() const { return nullptr; }
  Board* Left() const { return nullptr; }
  Board* operator[](SQR_DIR) const { return nullptr; }
  Board* operator[](int) const { return nullptr; }
  DROP_DIR DropDir() const { return DROP_DIR::U; }
  BoardSet Drops() const { return {}; }
  Board* GetDrop() const { return nullptr; }
  bool HasManyDirs() const { return m_PossibleDropDirs.size() > 1; }

  bool IsItemExist() const { return m_item != nullptr; }
  bool IsPanelItemExist() const { return true; }
  bool IsPanelItemBrust() const { return true; }
  bool IsPanelFixed() const { return false; }
  bool IsNowItemEmpty() const { return false; }
  bool IsNowItemMatch() const { return false; }
  bool IsNowItemDrop() const { return false; }
  bool IsNowItemSwitch() const { return false; }
  bool IsEmptyPanel() const { return false; }
  template <class T>
  T* GetPanel() const { return nullptr; }

  void Init(int x, int y, const Stage* stage) { X = x; Y = y; (void)stage; }
  static void Clear() {}
  static void SpecialPanelDestory() {}
  void DefaultPanel(PanelType, int, int, const std::string&) {}
  void GenPanel(PanelType, int, int, const std::string&) {}
  void GenSpecialPanel(PanelType, int, int, const std::string&) {}
  void MaskPanelX(float) {}
  void MaskPanelY(float) {}

  bool GravityDropItemRow(Board*) { return false; }
  Item* GenItem(ItemType, ColorType, bool, bool) { return nullptr; }
  Item* CreateItem(ItemType, ColorType) { return nullptr; }
  void Brust(bool, float, bool, bool) {}
  void CombineBrust(ItemType) {}
  void Take() {}
  void JamPanelCreate(float) {}

  void FindMatches_Dir_Recursive(ColorType, std::vector<Board*>&, SQR_DIR) {}
  std::vector<Board*>& FindMatchesHorizontal(std::vector<Board*>& l) { return l; }
  std::vector<Board*>& FindMatchesVertical(std::vector<Board*>& l) { return l; }
  std::vector<Board*>& FindMatchesSquare(std::vector<Board*>& l) { return l; }
  std::vector<Board*> FindMatchesAround(int) { return {}; }
};

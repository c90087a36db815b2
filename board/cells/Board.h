#pragma once
// Board: one cell of the 9 by 9 play field.
//
// A cell holds at most one piece, a stack of layer objects (index 0 lowest, the last entry topmost),
// a floor object kept apart from the stack, its drop directions (the sides it takes pieces from),
// its warp and creator roles and the busy flags that the Matching step polls every frame. The cell
// objects are made once with the play scene and reused for every stage; the match controller owns
// them in row order (index X + Y*9).
//
// The operations come in four groups, one source file each: the cell itself (neighbours, rule
// queries, set-up), the layer builders (cells/BoardLayers.cpp), gravity and refill
// (flow/BoardGravity.cpp), the burst pipeline (flow/BoardBrust.cpp) and the match search
// (flow/BoardMatch.cpp).
//
// Warp marks, conveyor objects, food-arrival and bear-start marks are not on any stack: they live in
// the class-wide lists below, so the rule queries never see them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/cells/DropInput.h"
#include "board/cells/PanelStack.h"
#include "board/cells/SQR_DIR.h"
#include "board/layers/Panel.h"
#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"

class Board;
class Item;
class Panel;
class RingPanel;
class BottleCagePanel;
class ConveyerBeltPanel;
class MatchManager;
class ItemManager;
class GravityDisplayer;
class Stage;
namespace host {
class Template;
}

// Up to four cells (drop sources, feeders) without a heap list.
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

// A cell's "changed, search it" flag. It counts every raise, class-wide, so the match search can
// leave out its scan while no flag was raised since it cleared them all. Reads and writes as a bool.
class CheckFlag {
 public:
  CheckFlag() = default;
  CheckFlag(const CheckFlag& other) : m_on(other.m_on) { Count(); }
  CheckFlag& operator=(const CheckFlag& other) { return *this = other.m_on; }
  CheckFlag& operator=(bool on) {
    m_on = on;
    Count();
    return *this;
  }
  operator bool() const { return m_on; }
  static std::uint64_t Raised() { return s_raised; }

 private:
  void Count() {
    if (m_on) ++s_raised;
  }
  bool m_on = false;
  static inline std::uint64_t s_raised = 0;
};

class Board : public host::Component {
  // First, with the fields after it up to the flags: the gravity walk reads them of every cell
  // each frame pieces fall, so they share as few cache lines as can be.
  const std::vector<Board*>* m_cells = nullptr;

 public:
  static constexpr float kPitch = 0.72f;
  static constexpr float kHalf = 0.36f;

  int X = 0;
  int Y = 0;
  PanelStack m_listPanel;
  std::vector<DROP_DIR> m_PossibleDropDirs;
  // The dry run of the gravity walk reads these: DropInput counts their changes.
  DropInput<int, true> SeleteDropIndex = 0;
  // Raw for the casts on it; written through SetItem, which counts the change for the dry run.
  Item* m_item = nullptr;
  CheckFlag IsMatchingCheck;
  DropInput<bool> IsCreatorEmpty = false;
  DropInput<bool> IsCreatorFood = false;
  DropInput<bool> IsCreatorSprial = false;
  DropInput<bool> IsCreatorTimeBomb = false;
  DropInput<bool> IsCreatorFoodSprial = false;
  DropInput<bool> IsCreatorFoodTimeBomb = false;
  DropInput<bool> IsCreatorSprialTimeBomb = false;
  DropInput<bool> IsCreatorKey = false;
  DropInput<bool> IsCreatorKeyFood = false;
  DropInput<bool> IsCreatorKeyTimeBomb = false;
  DropInput<bool> IsWarpInBoard = false;
  DropInput<bool, true> IsWarpOutBoard = false;
  bool IsConveyerBeltBoard = false;
  bool IsCakeBoard = false;
  bool IsJamBoard = false;
  bool IsRingBoard = false;
  bool IsMatchBrust = false;
  DropInput<bool> IsItemBrusting = false;
  bool IsPanelBrusting = false;
  int PanelBrustingCount = 0;
  DropInput<bool> IsDropAnim = false;
  bool IsListDrop = false;

  MatchManager* m_matchMgr = nullptr;
  ItemManager* m_itemMgr = nullptr;
  const Stage* m_stage = nullptr;
  DropInput<Panel*> m_defaultPanel = nullptr;
  // Template of the edge mask (made per stage, not pooled).
  std::string m_maskTemplate = "board/mask";
  host::GameObject* m_maskX = nullptr;
  host::GameObject* m_maskY = nullptr;
  DropInput<Board*, true> m_warpInBoard = nullptr;
  DropInput<Board*> m_warpOutBoard = nullptr;
  Panel* m_warpInPanel = nullptr;
  Panel* m_warpOutPanel = nullptr;
  ItemType m_NextItemType = ItemType::None;
  Item* CoveyerItem = nullptr;
  GravityDisplayer* m_GravityDisplayer = nullptr;
  bool c_top = false, c_bottom = false, c_left = false, c_right = false;
  Board* checkboard = nullptr;
  DropInput<SQR_DIR> Side_Dir = SQR_DIR::TOPLEFT;
  std::vector<Board*> m_AroundList;
  bool m_ScoreShowing = false;
  std::int64_t m_BrustScore = 0;
  bool m_ItemScoreDelay = false;
  bool m_PanelScoreDelay = false;

  static inline std::vector<Board*> ListMagicColorBoard;
  static inline std::vector<Panel*> ListWarpPanel;
  static inline std::vector<Panel*> ListFoodArvPanel;
  static inline std::vector<Panel*> ListBearStartPanel;
  static inline std::vector<RingPanel*> ListRingPanel;
  static inline std::vector<BottleCagePanel*> ListBottlePanel;
  static inline std::vector<ConveyerBeltPanel*> ListConveyerBeltPanel;
  static inline std::vector<ColorType> ListSeed;
  static inline bool IsTutorialSeed = false;
  static inline DropInput<int> WarpCount = 0;
  // Empties the class-wide lists without touching what they point at: at a scene's end they point
  // into objects already gone.
  static void ForgetClassLists();

  void OnEnable() override;

  // Registers the cell template ("board/cell") and the edge-mask template ("board/mask"); gives
  // the cell template.
  static const host::Template* RegisterTemplates();

  // Geometry.
  int Index() const { return X + Y * 9; }
  host::Vector3 GetBoardPos() const;

  // Neighbours (null off the field).
  Board* Top() const { return At(X, Y - 1); }
  Board* Bottom() const { return At(X, Y + 1); }
  Board* Right() const { return At(X + 1, Y); }
  Board* Left() const { return At(X - 1, Y); }
  Board* TopLeft() const { return At(X - 1, Y - 1); }
  Board* TopRight() const { return At(X + 1, Y - 1); }
  Board* BottomLeft() const { return At(X - 1, Y + 1); }
  Board* BottomRight() const { return At(X + 1, Y + 1); }
  // The match search and the walk's feeders ask these in their loops: one lookup each, inline.
  Board* operator[](SQR_DIR dir) const {
    const auto d = static_cast<unsigned>(dir) - 1;
    return d < 8 ? At(X + kSquareDx[d], Y + kSquareDy[d]) : nullptr;
  }
  // U, D, L, R: the side pieces come from; one lookup, small enough to inline in the gravity walk.
  Board* operator[](DROP_DIR dir) const {
    const auto d = static_cast<unsigned>(dir);
    return d < 4 ? At(X + kDropDx[d], Y + kDropDy[d]) : nullptr;
  }
  // 0 Top, 1 Bottom, 2 Right, 3 Left.
  Board* operator[](int side) const {
    const auto s = static_cast<unsigned>(side);
    return s < 4 ? At(X + kSideDx[s], Y + kSideDy[s]) : nullptr;
  }

  // Drop directions.
  DROP_DIR DropDir() const {
    if (SeleteDropIndex < 0 || SeleteDropIndex >= static_cast<int>(m_PossibleDropDirs.size())) return DROP_DIR::List;
    return m_PossibleDropDirs[SeleteDropIndex];
  }
  void SetDropDir(DROP_DIR dir);
  BoardSet Drops() const;
  // A creator layer that makes pieces of its own kinds (food, spirals, bombs, keys), not only plain ones.
  bool IsKindCreator() const {
    return IsCreatorFood || IsCreatorSprial || IsCreatorTimeBomb || IsCreatorFoodSprial || IsCreatorFoodTimeBomb ||
           IsCreatorSprialTimeBomb || IsCreatorKey || IsCreatorKeyFood || IsCreatorKeyTimeBomb;
  }
  Board* GetDrop() const { return Neighbours().drop; }
  Board* RealDrop() const;
  // The neighbours of the drop source to the left and right of the way down; the side drop asks
  // them of every empty cell each frame pieces fall.
  Board* DropLeft() const { return DropSide(1); }
  Board* DropRight() const { return DropSide(-1); }
  bool HasManyDirs() const { return m_PossibleDropDirs.size() > 1; }

  // Area lists.
  std::vector<Board*> GetBoardDir(SQR_DIR dir, int rimit) const;
  std::vector<Board*> GetBoardAround(int range, bool onlyboundary) const;
  std::vector<Board*> GetBoardAround2X2(int range, bool onlyboundary) const;
  bool Equals(const Board* bd) const { return bd && bd->X == X && bd->Y == Y; }

  // Rule queries on the piece.
  void SetItem(Item* item) {
    if (item != m_item) DropInputs::Touch();
    m_item = item;
  }
  bool IsItemExist() const { return m_item != nullptr; }
  bool IsItemMatch() const;
  bool IsItemSwitch() const;
  bool IsItemDrop() const;
  bool IsItemBrust() const;
  bool IsItemArountBrust() const;
  bool IsItemHaveNextItem() const;
  // Rule queries on the layer stack.
  // The gravity walk asks these of every cell each frame pieces fall: inline.
  // The stack keeps these summed up, so the walk does not touch the layer objects.
  bool IsPanelItemExist() const { return m_listPanel.AllItemExist(); }
  bool IsPanelItemDrop() const { return m_listPanel.AllItemDrop(); }
  bool IsPanelItemMatch() const;
  bool IsPanelItemSwitch() const;
  bool IsPanelItemBrust() const;
  bool IsPanelBrust() const;
  bool IsPanelDestory() const;
  bool IsPanelArountBrust() const;
  bool IsPanelTogetherMission() const;
  bool IsPanelCage() const;
  bool IsPanelFixed() const { return m_listPanel.AnyFixed(); }
  bool IsPanelNeverMission() const;
  bool IsPanelBrustDestroy() const;
  bool IsNowPanelBrust() const;
  // Combined queries.
  bool IsNowItemEmpty() const { return !m_item && IsPanelItemExist(); }
  bool IsNowItemMatch() const { return IsItemMatch() && IsPanelItemMatch(); }
  bool IsNowItemBrust() const;
  bool IsNowPanelBrustDestroy() const { return IsPanelBrustDestroy() && !IsPanelBrusting; }
  bool IsNowItemDrop() const;
  bool IsNowItemSwitch() const { return IsItemSwitch() && IsPanelItemSwitch(); }
  bool IsNowMatchSwitch() const { return IsItemMatch() && IsNowItemSwitch(); }
  bool IsNowBoardBrust() const { return IsNowItemBrust() || IsNowPanelBrustDestroy(); }
  bool IsCondItemDrop() const;

  // Layer lookups.
  Panel* GetPanel(PanelType type) const {
    for (Panel* p : m_listPanel)
      if (p->m_PanelType == type) return p;
    return nullptr;
  }
  template <class T>
  T* GetPanel() const {
    for (Panel* p : m_listPanel)
      if (auto* t = dynamic_cast<T*>(p)) return t;
    return nullptr;
  }
  ConveyerBeltPanel* GetConveyerBeltPanel() const;
  bool IsEmptyPanel() const { return m_listPanel.HasEmpty(); }

  // Life cycle.
  void Init(int x, int y, const Stage* stage);
  void ItemDestroy();
  void PanelDestroy();
  static void Clear();
  static void SpecialPanelDestory();

  // Layer builders (cells/BoardLayers.cpp).
  void DefaultPanel(PanelType type, int def, int val, const std::string& addInfo);
  void GenPanel(PanelType type, int def, int val, const std::string& addInfo);
  void GenSpecialPanel(PanelType type, int def, int val, const std::string& addInfo);
  void MaskPanelX(float y);
  void MaskPanelY(float x);
  host::Vector3 GetDropPanelPostion(PanelType type, float margin) const;
  host::Vector3 GetDropPanelPostion(PanelType type, float x, float y) const;
  void SetDropRotation(host::Transform& trans) const;
  DROP_DIR GetRotateDir() const;
  DROP_DIR GetReverseDir(DROP_DIR dir) const;
  // Depth offset of a layer kind: type/100, 0.5 less for types of 0 or below.
  static float PanelDepth(PanelType type);

  // Gravity and refill (flow/BoardGravity.cpp).
  bool GravityDropItemRow(Board* pb);
  // The walk's next cell up; the kept answer inline, as the walk asks it of every cell it visits.
  Board* GetDropBoard() const {
    if (IsWarpOutBoard) return m_warpInBoard;
    const DropNeighbours& n = Neighbours();
    if (n.at != DropNeighbours::kNever && n.topAt == n.at) return n.top;
    return FindDropBoard();
  }
  // What the walk's visit of this cell (from pb) would give, in the state as it is: kMayChange
  // where it could move, spawn, draw a random number or turn a side. A walk whose empty cells all
  // give something else changes nothing and may be left out.
  static constexpr int kMayChange = -1;
  struct QuietMemo {
    static constexpr std::int8_t kUnknown = 2;
    std::array<std::int8_t, 81> of;
    QuietMemo() { of.fill(kUnknown); }
  };
  // `memo` keeps each cell's answer for one dry run: nothing changes during it.
  int QuietVisit(const Board* pb, QuietMemo& memo) const;
  Board* GetTopBoard() const;
  BoardSet DropReference() const;
  BoardSet GravityReference() const;
  void ChangeDropDir(Board* drop);
  bool IsCheckDropLine(const Board* side) const;
  Board* SideDrop(Board* bd);
  bool CheckLastDrop();
  static bool CheckLastDrop(Board* _dropReference, Board* _firstReference);
  void ItemDrop(Board* drop, bool side);
  void ItemDropAnim(bool create, bool side);
  bool TopSpawnItem();
  bool CreatorSpawnItem(Board* top);
  bool CreatorSpawnItem_Side(Board* side);
  void WarpOutItemCreate(Board* top);
  void WarpInItemDestroy(Board* top);
  Item* GenItem(ItemType type, ColorType color, bool falling, bool score);
  Item* CreateItem(ItemType type, ColorType color);
  host::Vector3 GetDropVector() const;
  host::Vector3 GetWarpDropVector() const;
  bool IsHole() const { return m_defaultPanel == nullptr; }

  // Burst pipeline (flow/BoardBrust.cpp).
  void Brust(bool rangebrust, float delay, bool sound, bool comboscore);
  void CombineBrust(ItemType combinetype);
  void Take();
  void AroundBrust();
  void PanelBrust(Board* arroundRoot);
  void PanelDestroy(PanelType type);
  void PanelDestroy(Panel* panel);
  void ShowSore_Init(Board* db, ColorType Color);
  void JamPanelCreate(float delay);
  bool IsJamPanelPossible() const;
  bool JamPanelCreateCountinue(bool jam);
  void MysteryChange(ColorType color);

  // Match search (flow/BoardMatch.cpp).
  void FindMatches_Dir_Recursive(ColorType color, std::vector<Board*>& countedItem, SQR_DIR dir);
  std::vector<Board*>& FindMatchesHorizontal(std::vector<Board*>& TempList);
  std::vector<Board*>& FindMatchesVertical(std::vector<Board*>& TempList);
  bool CheckColorMatch(ColorType color, SQR_DIR dir);
  std::vector<Board*>& FindMatchesSquare(std::vector<Board*>& listsquare);
  std::vector<Board*> FindMatchesAround(int matches);
  void FindMatches_X_Recursive(ColorType color, std::vector<Board*>& list);
  void FindMatches_Y_Recursive(ColorType color, std::vector<Board*>& list);
  // A partner of `color`: matchable now, not bursting or falling, of that colour.
  bool IsPartner(ColorType color) const;

 private:
  // The gravity walk asks for neighbours many times a frame: once the match manager is known, they
  // are read from its cells here, without a call.
  Board* At(int x, int y) const {
    if (!m_cells) return AtOfInstance(x, y);
    if (x < 0 || x >= 9 || y < 0 || y >= 9) return nullptr;
    const auto i = static_cast<std::size_t>(x + y * 9);
    return i < m_cells->size() ? (*m_cells)[i] : nullptr;
  }
  static constexpr int kDropDx[] = {0, 0, -1, 1}, kDropDy[] = {-1, 1, 0, 0};
  // TOP, BOTTOM, LEFT, RIGHT, TOPRIGHT, TOPLEFT, BOTTOMLEFT, BOTTOMRIGHT.
  static constexpr int kSquareDx[] = {0, 0, -1, 1, 1, -1, -1, 1}, kSquareDy[] = {-1, 1, 0, 0, -1, -1, 1, 1};
  static constexpr int kSideDx[] = {0, 0, 1, -1}, kSideDy[] = {-1, 1, 0, 0};
  // left 1: U Left, D Right, L Bottom, R Top; right -1 the other way.
  Board* DropSide(int left) const { return Neighbours().side[left > 0 ? 0 : 1]; }
  // The drop source, its sides and the top the walk reaches, kept while the layout count holds:
  // the walk and its dry run ask them of every cell each frame pieces fall.
  struct DropNeighbours {
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    std::uint64_t at = kNever;
    Board* drop = nullptr;
    std::array<Board*, 2> side{};
    std::uint64_t topAt = kNever;
    Board* top = nullptr;
  };
  const DropNeighbours& Neighbours() const {
    if (m_neighbours.at != DropInputs::LayoutChanges()) FindNeighbours();
    return m_neighbours;
  }
  void FindNeighbours() const;
  Board* FindDropBoard() const;
  mutable DropNeighbours m_neighbours;
  // The same through the match manager of the moment.
  Board* AtOfInstance(int x, int y) const;
  int QuietRest(QuietMemo& memo) const;
  // Creates the piece a creator layer on `top` makes for this cell; false without a creator flag.
  bool CreatorMake(Board* top);
  void OnItemDropArrived();
  void OnWarpItemArrived();

  host::Routine Co_Brust(float delay, bool sound, bool comboscore);
  host::Routine Co_CombineBrust(ItemType combinetype);
  host::Routine Co_ItemBrustComplete();
  host::Routine Co_TakeComplete();
  host::Routine Co_ShowScore(Board* db, ColorType color);
  host::Routine Co_PanelBrustComplete(Panel* panel, bool isbrust, bool destroyed);
  host::Routine Co_JamPanelCreate(float delay);
  void ItemBrustDone(bool combo);
  void PanelBrustDone(bool isbrust, Panel* panel);
};

#include "board/cells/Board.h"

#include <algorithm>

#include "board/cells/GravityDisplayer.h"
#include "board/flow/MatchManager.h"
#include "board/layers/ConveyerBeltPanel.h"
#include "board/layers/Panel.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemManager.h"
#include "frame/ObjectPool.h"
#include "frame/Stage.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Templates.h"
#include "host/view/SpriteMask.h"

namespace {
// Without a pool the object is only switched off, so it stays allocated.
void ToPool(host::GameObject* object) {
  if (!object) return;
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(object);
  else
    object->SetActive(false);
}
}  // namespace

const host::Template* Board::RegisterTemplates() {
  host::Templates::Register("board/mask", [](host::GameObject& root) {
    host::GameObject::Create("mask", &root.transform())->AddComponent<host::SpriteMask>()->SetSprite("board_edge");
  });
  return host::Templates::Register("board/cell", [](host::GameObject& root) {
    root.AddComponent<Board>();
    GravityDisplayer::BuildTemplate(root);
  });
}

void Board::OnEnable() {
  if (!m_matchMgr) m_matchMgr = MatchManager::Instance();
  if (m_matchMgr) m_cells = &m_matchMgr->m_ListBoard;
  DropInputs::TouchLayout();
  if (!m_itemMgr) m_itemMgr = ItemManager::Instance();
}

void Board::FindNeighbours() const {
  DropNeighbours& n = m_neighbours;
  n.drop = (*this)[DropDir()];
  const auto d = static_cast<unsigned>(DropDir());
  for (int i = 0; i < 2; ++i) {
    const int left = i == 0 ? 1 : -1;
    n.side[i] = d < 4 && n.drop ? n.drop->At(n.drop->X + left * kDropDy[d], n.drop->Y - left * kDropDx[d]) : nullptr;
  }
  n.topAt = DropNeighbours::kNever;
  // Without the cell list, neighbours come from the match manager of the moment: not kept.
  n.at = m_cells ? DropInputs::LayoutChanges() : DropNeighbours::kNever;
}

Board* Board::AtOfInstance(int x, int y) const {
  MatchManager* mm = m_matchMgr ? m_matchMgr : MatchManager::Instance();
  return mm ? mm->GetBoard(x, y) : nullptr;
}

host::Vector3 Board::GetBoardPos() const { return transform().position(); }

// A direction this cell does not have deselects the current one (index -1) instead of keeping it;
// GetDrop then gives null until another is set.
void Board::SetDropDir(DROP_DIR dir) {
  const auto it = std::find(m_PossibleDropDirs.begin(), m_PossibleDropDirs.end(), dir);
  SeleteDropIndex = it == m_PossibleDropDirs.end() ? -1 : static_cast<int>(it - m_PossibleDropDirs.begin());
}

// Entries can be null where a direction points off the field, so callers must test each one. The
// limit of four guards BoardSet, whose push_back does not check its fixed array.
BoardSet Board::Drops() const {
  BoardSet out;
  for (DROP_DIR d : m_PossibleDropDirs)
    if (out.size() < 4) out.push_back((*this)[d]);
  return out;
}

Board* Board::RealDrop() const { return IsWarpOutBoard ? m_warpInBoard.get() : GetDrop(); }

// The list starts with this cell, and the limit counts it: a rimit of 3 gives this cell and at
// most two more. Zero or less means no limit, and the walk ends at the first missing cell.
std::vector<Board*> Board::GetBoardDir(SQR_DIR dir, int rimit) const {
  std::vector<Board*> out;
  for (Board* b = const_cast<Board*>(this); b; b = (*b)[dir]) {
    out.push_back(b);
    if (rimit > 0 && static_cast<int>(out.size()) >= rimit) break;
  }
  return out;
}

// Covers a square, diagonals included, row by row from the top. Range 1 gives up to 9 cells with
// this one in the middle, or the 8 around it with onlyboundary; cells off the field are left out.
// Range 0 gives this cell either way.
std::vector<Board*> Board::GetBoardAround(int range, bool onlyboundary) const {
  std::vector<Board*> out;
  for (int dy = -range; dy <= range; ++dy)
    for (int dx = -range; dx <= range; ++dx) {
      if (onlyboundary && std::abs(dx) != range && std::abs(dy) != range) continue;
      if (Board* b = At(X + dx, Y + dy)) out.push_back(b);
    }
  return out;
}

// The centre is the 2 by 2 block with this cell at its top left, hence the extra 1 on the right
// and bottom. Range 1 spans 4 by 4 cells, of which 12 are boundary.
std::vector<Board*> Board::GetBoardAround2X2(int range, bool onlyboundary) const {
  std::vector<Board*> out;
  for (int y = Y - range; y <= Y + range + 1; ++y)
    for (int x = X - range; x <= X + range + 1; ++x) {
      const bool edge = x == X - range || x == X + range + 1 || y == Y - range || y == Y + range + 1;
      if (onlyboundary && !edge) continue;
      if (Board* b = At(x, y)) out.push_back(b);
    }
  return out;
}

bool Board::IsItemMatch() const { return m_item && m_item->Match; }
bool Board::IsItemSwitch() const { return m_item && m_item->Switch; }
bool Board::IsItemDrop() const { return m_item && m_item->Drop; }
bool Board::IsItemBrust() const { return m_item && m_item->m_Brust; }
bool Board::IsItemArountBrust() const { return m_item && m_item->ArountBrust; }
bool Board::IsItemHaveNextItem() const { return m_item && m_item->HaveNextItem; }

#define EVERY_LAYER(name, flag)        \
  bool Board::name() const {           \
    for (const Panel* p : m_listPanel) \
      if (!p->flag) return false;      \
    return true;                       \
  }
#define SOME_LAYER(name, test)         \
  bool Board::name() const {           \
    for (const Panel* p : m_listPanel) \
      if (test) return true;           \
    return false;                      \
  }
EVERY_LAYER(IsPanelItemMatch, ItemMatch)
EVERY_LAYER(IsPanelItemSwitch, ItemSwitch)
EVERY_LAYER(IsPanelItemBrust, ItemBrust)
EVERY_LAYER(IsPanelBrust, PanelBrust)
EVERY_LAYER(IsPanelDestory, PanelDestroy)
SOME_LAYER(IsPanelArountBrust, p->ArountBrust)
SOME_LAYER(IsPanelTogetherMission, p->TogetherMission)
SOME_LAYER(IsPanelCage, p->ItemExist && !p->ItemDrop)
SOME_LAYER(IsPanelNeverMission, !p->TogetherMission && !p->PanelDestroy)
#undef EVERY_LAYER
#undef SOME_LAYER

bool Board::IsPanelBrustDestroy() const {
  // Only the topmost layer counts here, unlike IsPanelBrust and IsPanelDestory, which ask the
  // whole stack.
  return !m_listPanel.empty() && m_listPanel.back()->PanelBrust && m_listPanel.back()->PanelDestroy;
}

bool Board::IsNowPanelBrust() const { return !m_listPanel.empty() && m_listPanel.back()->PanelBrust; }

bool Board::IsNowItemBrust() const { return IsItemExist() && IsPanelItemBrust() && IsItemBrust() && !IsItemBrusting; }

bool Board::IsNowItemDrop() const {
  if (IsItemBrusting || IsDropAnim || !IsItemDrop() || !IsPanelItemDrop()) return false;
  // A piece on a warp-in cell stops falling once its pass count reaches WarpCount: with WarpCount
  // 2, a piece with count 1 may still drop and one with count 2 may not.
  return !(m_item && IsWarpInBoard && m_item->m_WarpPassCount >= WarpCount);
}

// Unlike IsNowItemDrop, this accepts an empty cell and ignores the bursting and drop animation
// flags. It tells whether the cell's rules allow falling, not whether a piece can fall this frame.
bool Board::IsCondItemDrop() const {
  if (!IsPanelItemExist() || !IsPanelItemDrop()) return false;
  if (m_item && (!m_item->Drop || (IsWarpInBoard && m_item->m_WarpPassCount >= WarpCount))) return false;
  return true;
}

ConveyerBeltPanel* Board::GetConveyerBeltPanel() const {
  for (ConveyerBeltPanel* p : ListConveyerBeltPanel)
    if (p->m_Board == this) return p;
  return nullptr;
}

void Board::Init(int x, int y, const Stage* stage) {
  m_stage = stage;
  X = x;
  Y = y;
  // Place and drop directions are kept as plain values: their change is counted here.
  DropInputs::TouchLayout();
  m_PossibleDropDirs.clear();
  const int index = x + y * 9;
  if (stage && index < static_cast<int>(stage->DropDirs.size())) m_PossibleDropDirs = stage->DropDirs[index];
  SeleteDropIndex = 0;
  IsListDrop = false;
  if (auto it = std::find(m_PossibleDropDirs.begin(), m_PossibleDropDirs.end(), DROP_DIR::List);
      it != m_PossibleDropDirs.end()) {
    m_PossibleDropDirs.erase(std::remove(m_PossibleDropDirs.begin(), m_PossibleDropDirs.end(), DROP_DIR::List),
                             m_PossibleDropDirs.end());
    IsListDrop = true;
  }
  transform().SetLocalPosition({x * kPitch, -y * kPitch, 0});
  IsItemBrusting = IsPanelBrusting = false;
  PanelBrustingCount = 0;
  IsDropAnim = false;
  ItemDestroy();
  PanelDestroy();
  m_warpInBoard = m_warpOutBoard = nullptr;
  m_warpInPanel = m_warpOutPanel = nullptr;
  IsCreatorEmpty = IsCreatorFood = IsCreatorSprial = IsCreatorTimeBomb = IsCreatorFoodSprial = false;
  IsCreatorFoodTimeBomb = IsCreatorSprialTimeBomb = IsCreatorKey = IsCreatorKeyFood = IsCreatorKeyTimeBomb = false;
  IsWarpInBoard = IsWarpOutBoard = IsConveyerBeltBoard = IsCakeBoard = IsJamBoard = IsRingBoard = false;
  StopAllCoroutines();
  Side_Dir = host::Random::Range(0, 2) == 0 ? SQR_DIR::TOPLEFT : SQR_DIR::TOPRIGHT;
}

void Board::ItemDestroy() {
  if (m_item) {
    Item* item = m_item;
    SetItem(nullptr);
    item->Destroy();
  }
  IsDropAnim = false;
}

// Floor and layers go back to the pool, while the masks are destroyed. The class-wide lists are
// left alone and may still point at layers returned here until they are cleared.
void Board::PanelDestroy() {
  if (m_defaultPanel) ToPool(m_defaultPanel->gameObject());
  m_defaultPanel = nullptr;
  host::Object::Destroy(m_maskX);
  host::Object::Destroy(m_maskY);
  m_maskX = m_maskY = nullptr;
  // A shared layer (tree, stele) sits on several stacks; handing it back twice is harmless.
  for (Panel* p : m_listPanel) ToPool(p->gameObject());
  m_listPanel.clear();
}

// Also resets the seed list and its tutorial flag, which neither Clear nor SpecialPanelDestory
// does.
void Board::ForgetClassLists() {
  ListMagicColorBoard.clear();
  ListWarpPanel.clear();
  ListFoodArvPanel.clear();
  ListBearStartPanel.clear();
  ListRingPanel.clear();
  ListBottlePanel.clear();
  ListConveyerBeltPanel.clear();
  ListSeed.clear();
  IsTutorialSeed = false;
  WarpCount = 0;
}

// Drops only the pointers; the ring and bottle objects are not handed back to the pool here.
void Board::Clear() {
  ListMagicColorBoard.clear();
  ListBottlePanel.clear();
  ListRingPanel.clear();
}

// PanelDestroy cannot reach these objects, so this is where they return to the pool. It has to run
// before ForgetClassLists, which would lose the pointers. Conveyor objects need a loop of their
// own because their list has another element type.
void Board::SpecialPanelDestory() {
  WarpCount = 0;
  for (auto* list : {&ListWarpPanel, &ListFoodArvPanel, &ListBearStartPanel}) {
    for (Panel* p : *list) ToPool(p->gameObject());
    list->clear();
  }
  for (ConveyerBeltPanel* p : ListConveyerBeltPanel) ToPool(p->gameObject());
  ListConveyerBeltPanel.clear();
}

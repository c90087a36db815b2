// Board: gravity, drops and refill. Gravity is polled: each Matching frame the controller walks it
// upstream from every drop start, moving at most one piece into each empty cell it passes. A move
// hands the piece to its new cell at once and marks that cell busy (IsDropAnim) until the fall
// routine lands it, so a busy cell's piece is not moved on.
#include "board/cells/Board.h"
#include "board/flow/BoardTrace.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/layers/Panel.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemManager.h"
#include "frame/Stage.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/TweenShortcuts.h"

// Fills empty cells by pulling pieces from upstream. GetDropBoard finds the source; the cell takes
// a spawned, warped or ready piece, then the walk recurses into the source so the gap left there
// can fill in the same pass. With nothing gained that way, SideDrop looks for a diagonal piece.
// DropDir names the side a piece comes from, not where it goes. Normal moves set m_item first and
// end in ItemDropAnim, whose landing callback lowers IsDropAnim; a warp instead makes a copy at
// the exit and slides the old piece away.
bool Board::GravityDropItemRow(Board* pb) {
  // QuietVisit follows this step by step: a change here needs the same change there.
  if (IsPanelFixed()) return false;
  if (pb) {
    // Pieces cross a hole only in a straight line.
    Board* hole = pb->GetDrop();
    if (hole && hole->IsHole() && pb->DropDir() != hole->DropDir()) return false;
  }
  // The direction is rolled only while the cell is empty, and before GetDropBoard reads it.
  if (HasManyDirs()) {
    if (!IsNowItemEmpty()) return false;
    ChangeDropDir(nullptr);
  }
  Board* top = GetDropBoard();
  // An occupied cell still passes the walk upstream so gaps further up can fill. A true result
  // tells the downstream caller that a piece can come straight, which skips its side drop.
  if (!IsNowItemEmpty()) {
    if (top && top->m_PossibleDropDirs.size() == 1) top->GravityDropItemRow(this);
    return IsCondItemDrop();
  }
  bool moved = false;
  if (!top) {
    moved = TopSpawnItem();
  } else {
    moved = CreatorSpawnItem(top);
    if (!moved && top->IsNowItemDrop()) {
      ItemDrop(top, false);
      moved = true;
    }
    if (top->HasManyDirs()) return IsCondItemDrop() && moved;
    if (top->GravityDropItemRow(this)) return IsCondItemDrop();
  }
  if (!m_item) {
    Board* s = SideDrop(this);
    if (s) {
      // A diagonal piece is taken only if CheckLastDrop finds no empty cell it could still fall
      // into straight on.
      if (s->CheckLastDrop()) {
        ItemDrop(s, true);
        moved = true;
      }
    } else {
      Board* src = GetDrop();
      if (src && src->IsEmptyPanel() && !IsWarpInBoard) {
        Board* left = DropLeft();
        Board* right = DropRight();
        if (left && CreatorSpawnItem_Side(left)) return IsCondItemDrop();
        if (right) return (CreatorSpawnItem_Side(right) || moved) && IsCondItemDrop();
      }
    }
  }
  return IsCondItemDrop() && moved;
}

int Board::QuietVisit(const Board* pb, QuietMemo& memo) const {
  // Follows GravityDropItemRow step by step, without changing anything; gives kMayChange at the
  // first step that could move, spawn, draw a random number or turn a side.
  if (IsPanelFixed()) return 0;
  if (pb) {
    const Board* hole = pb->GetDrop();
    if (hole && hole->IsHole() && pb->DropDir() != hole->DropDir()) return 0;
  }
  // The rest does not depend on pb: worked out once per dry run.
  std::int8_t& known = memo.of[static_cast<std::size_t>(Index())];
  if (known == QuietMemo::kUnknown) known = static_cast<std::int8_t>(QuietRest(memo));
  return known;
}

int Board::QuietRest(QuietMemo& memo) const {
  const bool empty = IsNowItemEmpty();
  if (HasManyDirs()) return empty ? kMayChange : 0;
  if (!empty) return IsCondItemDrop();
  const Board* top = GetDropBoard();
  if (!top) {
    const Stage* s = m_matchMgr ? &m_matchMgr->m_CSD : nullptr;
    if (s && s->defaultSpawnLine[X] && (!s->isUseGravity || s->defaultSpawnLineY[Y])) return kMayChange;
  } else {
    if (IsWarpOutBoard || top->IsCreatorEmpty || top->IsKindCreator()) return kMayChange;
    // IsPanelItemDrop first: inline, and it turns away a caged or fixed top without the call.
    if (top->IsPanelItemDrop() && top->IsNowItemDrop()) return kMayChange;
    if (top->HasManyDirs()) return 0;
    const int above = top->QuietVisit(this, memo);
    if (above == kMayChange) return kMayChange;
    if (above) return IsCondItemDrop();
  }
  // The side drop: a side that qualifies is taken once nothing feeds this cell any more, and the
  // second side turns Side_Dir.
  const int first = Side_Dir == SQR_DIR::TOPLEFT ? 1 : -1;
  const Board* a = DropSide(first);
  auto qualifies = [this](const Board* s) {
    if (!s || !s->IsPanelItemDrop() || !s->IsNowItemDrop()) return false;
    const bool sameLine =
        s->m_PossibleDropDirs.size() == 1 && m_PossibleDropDirs.size() == 1 && s->DropDir() == DropDir();
    return sameLine || IsCheckDropLine(s);
  };
  if (qualifies(a)) {
    if (a->IsWarpInBoard) return kMayChange;
    for (Board* f : a->DropReference()) {
      if (f->IsWarpInBoard) return kMayChange;
      if (!CheckLastDrop(f, nullptr)) return 0;
    }
    return kMayChange;
  }
  if (qualifies(DropSide(-first))) return kMayChange;
  const Board* src = GetDrop();
  if (src && src->IsEmptyPanel() && !IsWarpInBoard) {
    const Board* left = DropLeft();
    const Board* right = DropRight();
    if ((left && left->IsCreatorEmpty) || (right && right->IsCreatorEmpty)) return kMayChange;
  }
  return 0;
}

Board* Board::FindDropBoard() const {
  const DropNeighbours& n = Neighbours();
  const bool kept = n.at != DropNeighbours::kNever;
  Board* b = n.drop;
  while (b && b->IsEmptyPanel()) {
    Board* next = b->GetDrop();
    if (next && next->HasManyDirs()) break;
    if (!next) {
      b = nullptr;
      break;
    }
    b = next;
  }
  if (kept) {
    m_neighbours.top = b;
    m_neighbours.topAt = n.at;
  }
  return b;
}

Board* Board::GetTopBoard() const {
  if (IsWarpOutBoard) return m_warpInBoard;
  Board* b = Top();
  while (b && b->IsEmptyPanel()) b = b->Top();
  return b;
}

// Collects the neighbours downstream of this cell, those that draw from it. GetDrop gives only the
// current source, so a neighbour with several directions is also checked against all its Drops.
BoardSet Board::DropReference() const {
  BoardSet out;
  if (IsPanelFixed()) return out;
  for (int side = 0; side < 4; ++side) {
    Board* n = (*this)[side];
    if (!n || n->IsPanelFixed()) continue;
    bool feeds = n->GetDrop() == this;
    if (!feeds && n->HasManyDirs())
      for (Board* d : n->Drops()) feeds = feeds || d == this;
    if (feeds) out.push_back(n);
  }
  return out;
}

BoardSet Board::GravityReference() const {
  BoardSet out;
  for (int side = 0; side < 4; ++side) {
    Board* n = (*this)[side];
    if (!n || n->IsCreatorEmpty) continue;
    bool feeds = n->GetDrop() == this;
    if (!feeds && n->HasManyDirs())
      for (Board* d : n->Drops()) feeds = feeds || d == this;
    if (feeds) out.push_back(n);
  }
  return out;
}

// The roll stands if its cell is missing or has a piece ready; otherwise the last listed direction
// with a ready piece wins. With three directions, a roll of 0 with nothing ready there, but pieces
// ready at 1 and 2, ends as 2.
void Board::ChangeDropDir(Board* drop) {
  Board* d = drop ? drop : this;
  const int n = static_cast<int>(d->m_PossibleDropDirs.size());
  if (n < 2) return;
  d->SeleteDropIndex = host::Random::Range(0, n);
  Board* chosen = (*d)[d->DropDir()];
  if (!chosen || chosen->IsNowItemDrop()) return;
  for (int i = 0; i < n; ++i) {
    Board* side = (*d)[d->m_PossibleDropDirs[i]];
    if (side && side->IsNowItemDrop()) d->SeleteDropIndex = i;
  }
}

// True when the side cell lies two steps upstream: one of this cell's sources can itself draw from
// it.
bool Board::IsCheckDropLine(const Board* side) const {
  for (Board* d : Drops()) {
    if (!d) continue;
    for (Board* e : d->Drops())
      if (e == side) return true;
  }
  return false;
}

// Side_Dir says which diagonal is asked first. When only the second qualifies, the preference
// flips to it, so the next search starts on that side.
Board* Board::SideDrop(Board* bd) {
  Board* a = Side_Dir == SQR_DIR::TOPLEFT ? bd->DropLeft() : bd->DropRight();
  Board* b = Side_Dir == SQR_DIR::TOPLEFT ? bd->DropRight() : bd->DropLeft();
  auto qualifies = [this](Board* s) {
    if (!s || !s->IsNowItemDrop()) return false;
    const bool sameLine =
        s->m_PossibleDropDirs.size() == 1 && m_PossibleDropDirs.size() == 1 && s->DropDir() == DropDir();
    return sameLine || IsCheckDropLine(s);
  };
  if (qualifies(a)) return a;
  if (qualifies(b)) {
    Side_Dir = Side_Dir == SQR_DIR::TOPLEFT ? SQR_DIR::TOPRIGHT : SQR_DIR::TOPLEFT;
    return b;
  }
  return nullptr;
}

// True when the piece has no straight way left and may leave sideways. A warp entrance asks about
// its exit cell, and a true answer there also plays the warp effects, so this is not a pure query.
bool Board::CheckLastDrop() {
  if (IsWarpInBoard) {
    const bool last = CheckLastDrop(m_warpOutBoard, this);
    if (last) {
      if (m_warpInPanel) m_warpInPanel->PlayEffect();
      if (m_warpOutBoard && m_warpOutBoard->m_warpOutPanel) m_warpOutBoard->m_warpOutPanel->PlayEffect();
    }
    return last;
  }
  for (Board* f : DropReference())
    if (!CheckLastDrop(f, this)) return false;
  return true;
}

// A missing, blocked or bursting cell downstream is no way on; an empty one makes the piece wait
// for the straight fall. A full warp entrance is followed to its exit.
bool Board::CheckLastDrop(Board* f, Board* first) {
  (void)first;
  if (!f) return true;
  if (!f->IsEmptyPanel() && (!f->IsCondItemDrop() || f->IsItemBrusting)) return true;
  if (f->IsNowItemEmpty()) return false;
  if (f->IsWarpInBoard) return f->CheckLastDrop();
  return true;
}

void Board::ItemDrop(Board* drop, bool side) {
  SetItem(drop->m_item);
  drop->SetItem(nullptr);
  m_item->m_Board = this;
  ItemDropAnim(false, side);
}

void Board::OnItemDropArrived() {
  ChangeDropDir(nullptr);
  IsMatchingCheck = true;
  // Until this is lowered, IsPartner keeps the piece out of matches.
  IsDropAnim = false;
}

void Board::ItemDropAnim(bool create, bool side) {
  IsDropAnim = true;
  m_item->StartDrop(
      *this, GetBoardPos(), create, side, this, [this] { OnItemDropArrived(); }, DropDir());
}

bool Board::TopSpawnItem() {
  const Stage* s = m_matchMgr ? &m_matchMgr->m_CSD : nullptr;
  // The column must be marked as a spawn line and, with isUseGravity, the row too.
  if (!s || !s->defaultSpawnLine[X] || (s->isUseGravity && !s->defaultSpawnLineY[Y])) return false;
  if (IsTutorialSeed && !ListSeed.empty()) {
    const ColorType c = ListSeed.front();
    ListSeed.erase(ListSeed.begin());
    if (ListSeed.empty()) IsTutorialSeed = false;
    GenItem(ItemType::Normal, c, true, false);
  } else {
    MissionManager* mission = MissionManager::Instance();
    Item* food = mission ? mission->CreatFoodItem(this, true) : nullptr;
    if (!food) {
      ItemManager* f = m_itemMgr ? m_itemMgr : ItemManager::Instance();
      ItemType type = ItemType::Normal;
      ColorType color = ColorType::Rnd;
      // The first kind to say yes wins and later ones are not asked. Spiral and donut carry no
      // colour.
      if (f && f->IsCreateSpiral(this, true))
        type = ItemType::Spiral, color = ColorType::None;
      else if (f && f->IsCreateDonut(this))
        type = ItemType::Donut, color = ColorType::None;
      else if (f && f->IsCreateTimeBomb(this, true))
        type = ItemType::TimeBomb;
      else if (f && f->IsCreateMystery(this))
        type = ItemType::Mystery;
      else if (f && f->IsCreateChameleon(this))
        type = ItemType::Chameleon;
      else if (f && f->IsCreateKey(this, true))
        type = ItemType::Key;
      GenItem(type, color, true, false);
    }
  }
  if (!m_item) return false;
  ItemDropAnim(true, false);
  return true;
}

// Each maker returns true only if it made a piece, so the chains fall back in order: a food and
// spiral creator tries food, then spiral, then normal.
bool Board::CreatorMake(Board* top) {
  ItemManager* f = m_itemMgr ? m_itemMgr : ItemManager::Instance();
  MissionManager* mission = MissionManager::Instance();
  auto food = [&] { return mission && mission->CreatFoodItem(this, false); };
  auto spiral = [&] {
    return f && f->IsCreateSpiral(this, false) && GenItem(ItemType::Spiral, ColorType::None, true, false);
  };
  auto bomb = [&] {
    return f && f->IsCreateTimeBomb(this, false) && GenItem(ItemType::TimeBomb, ColorType::Rnd, true, false);
  };
  auto key = [&] { return f && f->IsCreateKey(this, false) && GenItem(ItemType::Key, ColorType::Rnd, true, false); };
  auto normal = [&] { return GenItem(ItemType::Normal, ColorType::Rnd, true, false) != nullptr; };
  if (top->IsCreatorFood) return food() || normal();
  if (top->IsCreatorSprial) return spiral() || normal();
  if (top->IsCreatorTimeBomb) return bomb() || normal();
  if (top->IsCreatorFoodSprial) return food() || spiral() || normal();
  if (top->IsCreatorFoodTimeBomb) return food() || bomb() || normal();
  if (top->IsCreatorSprialTimeBomb) return spiral() || bomb() || normal();
  if (top->IsCreatorKey) return key() || normal();
  if (top->IsCreatorKeyFood) return key() || food() || normal();
  if (top->IsCreatorKeyTimeBomb) return key() || bomb() || normal();
  return false;
}

namespace {
// Tests the flags in CreatorMake's order so the panel matches the piece made. The last return
// relies on CreatorSpawnItem having checked that some flag is set.
PanelType CreatorType(const Board& top) {
  if (top.IsCreatorFood) return PanelType::Creator_Food;
  if (top.IsCreatorSprial) return PanelType::Creator_Sprial;
  if (top.IsCreatorTimeBomb) return PanelType::Creator_TimeBomb;
  if (top.IsCreatorFoodSprial) return PanelType::Creator_Food_Sprial;
  if (top.IsCreatorFoodTimeBomb) return PanelType::Creator_Food_TimeBomb;
  if (top.IsCreatorSprialTimeBomb) return PanelType::Creator_Sprial_TimeBomb;
  if (top.IsCreatorKey) return PanelType::Creator_Key;
  if (top.IsCreatorKeyFood) return PanelType::Creator_Key_Food;
  return PanelType::Creator_Key_TimeBomb;
}
}  // namespace

bool Board::CreatorSpawnItem(Board* top) {
  if (IsWarpOutBoard) {
    if (!top || !top->IsNowItemDrop()) return false;
    if (m_warpOutPanel) m_warpOutPanel->PlayEffect();
    if (top->m_warpInPanel) top->m_warpInPanel->PlayEffect();
    WarpOutItemCreate(top);
    WarpInItemDestroy(top);
    return true;
  }
  if (top->IsCreatorEmpty) return TopSpawnItem();
  if (!top->IsKindCreator()) return false;
  if (!CreatorMake(top) || !m_item) return false;
  if (Panel* creator = top->GetPanel(CreatorType(*top))) creator->AddAction();
  ItemDropAnim(true, false);
  return true;
}

bool Board::CreatorSpawnItem_Side(Board* side) { return side->IsCreatorEmpty && TopSpawnItem(); }

void Board::WarpOutItemCreate(Board* top) {
  Item* old = top->m_item;
  Item* made = GenItem(old->m_ItemType, old->m_Color, false, false);
  if (!made) return;
  made->Copy(old);
  made->m_ItemDrop.Copy(old->m_ItemDrop);
  made->m_WarpPassCount = old->m_WarpPassCount + 1;
  made->transform().SetPosition(GetBoardPos() - GetWarpDropVector());
  IsDropAnim = true;
  made->StartDrop(
      *this, GetBoardPos(), false, false, this, [this] { OnWarpItemArrived(); }, DropDir());
}

void Board::OnWarpItemArrived() {
  IsMatchingCheck = true;
  IsDropAnim = false;
}

void Board::WarpInItemDestroy(Board* top) {
  Item* item = top->m_item;
  top->SetItem(nullptr);
  item->transform().SetPosition(top->GetBoardPos() + host::Vector3(0, 0, 0.01f));
  const host::Vector3 des = top->GetBoardPos() + top->GetWarpDropVector();
  const unsigned serial = item->m_Serial;
  item->StartDrop(
      *this, des, false, false, nullptr,
      [item, serial] {
        if (Item::IsSame(item, serial)) item->Destroy();
      },
      DropDir());
}

Item* Board::GenItem(ItemType type, ColorType color, bool falling, bool score) {
  if (type == ItemType::None) return nullptr;
  BoardTrace::Note(BoardTrace::Kind::GenItem, this, static_cast<int>(type));
  if (m_item) {
    if (!(type == ItemType::Normal && m_item->m_ItemType == ItemType::JellyBear)) m_item->MissionApply();
    ItemDestroy();
  }
  ItemManager* f = m_itemMgr ? m_itemMgr : ItemManager::Instance();
  host::GameObject* copy = f ? f->CreateItem(type) : nullptr;
  Item* item = copy ? copy->GetComponent<Item>() : nullptr;
  if (!item) return nullptr;
  SetItem(item);
  item->Init(this, type, color);
  if (falling) {
    item->transform().SetPosition(GetBoardPos() + GetDropVector() * kPitch);
    item->m_CreateAnim = true;
    item->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    const unsigned serial = item->m_Serial;
    host::DOScale(item->transform(), 1.f, 0.13f)->OnComplete([item, serial] {
      if (Item::IsSame(item, serial)) item->m_CreateAnim = false;
    });
  } else {
    item->transform().SetPosition(GetBoardPos());
  }
  if (score && m_matchMgr) m_matchMgr->ScoreTextShow(this, item->CreateScore, color);
  return item;
}

// Unlike GenItem this leaves m_item alone, so whoever calls it must place the piece.
Item* Board::CreateItem(ItemType type, ColorType color) {
  ItemManager* f = m_itemMgr ? m_itemMgr : ItemManager::Instance();
  host::GameObject* copy = f ? f->CreateItem(type) : nullptr;
  Item* item = copy ? copy->GetComponent<Item>() : nullptr;
  if (!item) return nullptr;
  item->Init(this, type, color);
  item->transform().SetPosition(GetBoardPos());
  return item;
}

// Points upstream: the default is +y, so GenItem starts a falling piece on that side of the cell.
host::Vector3 Board::GetDropVector() const {
  switch (DropDir()) {
    case DROP_DIR::D: return {0, -1, 0};
    case DROP_DIR::L: return {-1, 0, 0};
    case DROP_DIR::R: return {1, 0, 0};
    default: return {0, 1, 0};
  }
}

host::Vector3 Board::GetWarpDropVector() const {
  switch (DropDir()) {
    case DROP_DIR::D: return {0, 0.72f, 0.02f};
    case DROP_DIR::L: return {0.72f, 0, 0.02f};
    case DROP_DIR::R: return {-0.72f, 0, 0.02f};
    default: return {0, -0.72f, 0.02f};
  }
}

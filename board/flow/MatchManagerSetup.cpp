// MatchManager: the stage set-up on the board (colours, dynamic difficulty, cells, layer objects,
// conveyor links, drop starts and heads, first pieces, the board's place on screen).

#include <algorithm>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/outline/Border.h"
#include "frame/GameManager.h"
#include "frame/ObjectPool.h"
#include "frame/Util.h"
#include "host/core/Random.h"

namespace {

// Builds a stage's starting board and the lookup lists that play relies on. StageSetting fills the
// palette, which CrazyLevelSetting then thins or reorders by the saved fail count, and
// GetRandomColor draws from the result. PanelSetting places the layers and, once all exist, links
// conveyors and works out drop starts and heads. RegenMatches fills empty cells, recolours until
// no unwanted line is left or the pass limit is hit, and hands over to Start_Shuffling. Cell data
// in the stage is indexed as x + y * 9.
const GameData& Saved() {
  static const GameData standalone;
  return GameManager::Instance() ? GameManager::Instance()->m_GameData : standalone;
}

// A set-up recolouring that cannot settle (every colour makes a line somewhere) stops after this
// many passes and keeps what it has; the shuffle then makes sure a move exists.
constexpr int kMaxRecolourPasses = 100;

}  // namespace

void MatchManager::BoardCreate() {
  m_ListBoard.clear();
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool || !Board_Prefab || !m_gameField) {
    Util::Debug::LogError("BoardCreate: no pool, cell template or game field");
    return;
  }
  for (int i = 0; i < MatchDefine::MaxX * MatchDefine::MaxY; ++i)
    m_ListBoard.push_back(pool->GetObject<Board>(Board_Prefab, &m_gameField->transform()));
  // The cells find their neighbours in this list.
  DropInputs::TouchLayout();
}

// Slot i stands for colour number i + 1. This rebuilds the palette from scratch, so it has to run
// before CrazyLevelSetting, whose changes it would otherwise wipe out.
void MatchManager::StageSetting(const Stage& stage) {
  m_AppearColor.clear();
  for (int i = 0; i < Stage::kColors; ++i)
    if (stage.appearColor[i]) m_AppearColor.push_back(static_cast<ColorType>(i + 1));
}

// Below 4 fails nothing changes. From 4 on one colour becomes rare, with a chance of f - 1 in 10
// of being left out of a draw: 3 in 10 at 4 fails, 7 in 10 at 8. From 9 on a colour is first
// removed outright, if more than AppearColorMin remain, and the rare one is chosen afterwards.
void MatchManager::CrazyLevelSetting() {
  m_CrazyColorProb = 0;
  const int f = Saved().SSD_GetData(m_StageIndex).FailCount;
  if (f < 4) return;
  // Tries the highest colour number first. The result is always present in the palette, which is
  // what makes the erase calls below valid, as erasing the end iterator is undefined.
  auto firstEligible = [this]() -> ColorType {
    for (int c = MatchDefine::MaxColor; c >= 1; --c)
      if (TryCrazyLevelColor(static_cast<ColorType>(c))) return static_cast<ColorType>(c);
    return ColorType::None;
  };
  if (f >= 9) {
    const ColorType c = firstEligible();
    if (c != ColorType::None && static_cast<int>(m_AppearColor.size()) > MatchDefine::AppearColorMin)
      m_AppearColor.erase(std::find(m_AppearColor.begin(), m_AppearColor.end(), c));
  }
  // Searched anew, because a colour removed just above no longer qualifies and a lower one takes
  // its turn.
  const ColorType c = firstEligible();
  if (c == ColorType::None) return;
  m_CrazyColorProb = f - 1;
  // Moved to the end, since GetRandomColor recognises the rare colour by that position alone.
  // Anything that reorders the palette afterwards changes which colour is rare.
  m_AppearColor.erase(std::find(m_AppearColor.begin(), m_AppearColor.end(), c));
  m_AppearColor.push_back(c);
}

// A colour qualifies only if it is in the palette and the stage does not depend on it: no order
// mission has its number as kind, and no Ring or Cracker layer carries it in defence. Thinning out
// such a colour would make the stage harder, not easier.
bool MatchManager::TryCrazyLevelColor(ColorType c) const {
  if (std::find(m_AppearColor.begin(), m_AppearColor.end(), c) == m_AppearColor.end()) return false;
  if (m_CSD.isOrderNMission)
    for (const MissionInfo& m : m_CSD.missionInfo)
      if (static_cast<int>(m.kind) == static_cast<int>(c)) return false;
  for (const Pannels& cell : m_CSD.panels)
    for (const PanelData& p : cell.listinfo)
      if ((p.paneltype == PanelType::Ring || p.paneltype == PanelType::Cracker) && p.defence == static_cast<int>(c))
        return false;
  return true;
}

ColorType MatchManager::GetRandomColor() const {
  const int n = static_cast<int>(m_AppearColor.size());
  if (n == 0) return ColorType::None;
  // The rare colour is the last entry; it is only left out while another colour remains.
  if (m_CrazyColorProb > 0 && n > 1 && host::Random::Range(0, 10) < m_CrazyColorProb)
    return m_AppearColor[host::Random::Range(0, n - 1)];
  // Even draw over the palette, rare colour included. With 5 colours and a chance of 3, the rare
  // one comes up in 0.7 * 1/5 = 14% of draws instead of 20%.
  return m_AppearColor[host::Random::Range(0, n)];
}

void MatchManager::BoardSetting(const Stage& stage) {
  for (int y = 0; y < MatchDefine::MaxY; ++y)
    for (int x = 0; x < MatchDefine::MaxX; ++x)
      if (Board* b = GetBoard(x, y)) b->Init(x, y, &stage);
  Board::Clear();
  Board::SpecialPanelDestory();
}

void MatchManager::PanelSetting(const Stage& stage) {
  std::vector<Point> outline;
  for (int y = 0; y < MatchDefine::MaxY; ++y) {
    for (int x = 0; x < MatchDefine::MaxX; ++x) {
      Board* b = GetBoard(x, y);
      if (!b) continue;
      for (const PanelData& p : stage.panels[x + y * 9].listinfo) {
        const int t = static_cast<int>(p.paneltype);
        if ((t >= -33 && t <= -30) || p.paneltype == PanelType::ConveyerBelt) {
          b->GenSpecialPanel(p.paneltype, p.defence, p.value, p.addData.value_or(""));
        } else if (p.paneltype == PanelType::Default_Full) {
          b->DefaultPanel(p.paneltype, p.defence, p.value, p.addData.value_or(""));
          if (y == 0) b->MaskPanelX(0.72f);
          if (y == MatchDefine::MaxY - 1) b->MaskPanelX(-0.72f);
          if (x == 0) b->MaskPanelY(-0.72f);
          if (x == MatchDefine::MaxX - 1) b->MaskPanelY(0.72f);
          outline.push_back({x, y});
        } else {
          b->GenPanel(p.paneltype, p.defence, p.value, p.addData.value_or(""));
        }
      }
    }
  }
  ConveyerBeltAddSetting();
  if (m_border) m_border->SetBorderMesh(outline);
  GetBoardDropStartSetting();
  GetGravitySetting();
}

void MatchManager::ConveyerBeltAddSetting() {
  // Each chain's Start takes back what leaves its End: the End cell of the same first-cell index.
  for (ConveyerBeltPanel* start : Board::ListConveyerBeltPanel) {
    if (start->m_ConveyerBeltInfo.Type != ConveyerBeltType::Start) continue;
    // Cleared first, so a Start without a matching End is left with null and not with an earlier
    // link.
    start->m_EndBoard = nullptr;
    for (ConveyerBeltPanel* end : Board::ListConveyerBeltPanel)
      if (end->m_ConveyerBeltInfo.Type == ConveyerBeltType::End &&
          end->m_ConveyerBeltInfo.WaropIndex == start->m_ConveyerBeltInfo.WaropIndex) {
        start->m_EndBoard = end->m_Board;
        break;
      }
  }
}

void MatchManager::GetBoardDropStartSetting() {
  // The stage's List-marked cells when it marks any, else the computed downstream ends.
  m_ListDropStart.clear();
  for (Board* b : m_ListBoard)
    if (b && b->IsListDrop) m_ListDropStart.push_back(b);
  if (!m_ListDropStart.empty()) return;
  // Several paths can run into the same end, so the ends of a walk are entered only if not yet
  // listed.
  auto add = [this](Board* b) {
    if (std::find(m_ListDropStart.begin(), m_ListDropStart.end(), b) == m_ListDropStart.end())
      m_ListDropStart.push_back(b);
  };
  for (Board* c : m_ListBoard) {
    if (!c || c->IsPanelFixed()) continue;
    if (c->HasManyDirs()) m_ListDropStart.push_back(c);
    // A walk begins only where a path begins: no feeding cell, a fixed one, or one with several
    // directions. Cells further down are reached by the walk itself; an open straight column is
    // walked once, from its top, and yields its last cell.
    Board* src = c->GetDrop();
    if (!src || src->IsPanelFixed() || src->HasManyDirs())
      for (Board* e : FindListDropBoards(c)) add(e);
  }
}

bool MatchManager::IsCheckSameDirection(const std::vector<DROP_DIR>& dirs, DROP_DIR dir) {
  return std::find(dirs.begin(), dirs.end(), dir) != dirs.end();
}

// Each walk gets its own visited table, so an earlier walk does not cut a later one short.
std::vector<Board*> MatchManager::FindListDropBoards(Board* b) {
  std::vector<bool> visited(MatchDefine::MaxX * MatchDefine::MaxY, false);
  return FindListDropBoards(b, visited);
}

// Follows the drop path away from b by recursion and returns the cells where it ends. For a cell
// walked the first time the list is never empty, since b itself is the end when nothing lies
// beyond.
std::vector<Board*> MatchManager::FindListDropBoards(Board* b, std::vector<bool>& visited) {
  std::vector<Board*> list;
  if (!b) return list;
  // Cyclic drop directions would walk for ever: a cell already walked adds nothing.
  if (visited[b->X + b->Y * 9]) return list;
  visited[b->X + b->Y * 9] = true;
  auto contains = [&list](Board* c) { return std::find(list.begin(), list.end(), c) != list.end(); };
  auto walk = [&](Board* n) {
    std::vector<Board*> r = FindListDropBoards(n, visited);
    // An empty result means n was already walked in this call chain. Listing n then gives a closed
    // loop an end too: with A feeding B and B feeding A, a walk from A returns A.
    if (r.empty()) list.push_back(n);
    list.insert(list.end(), r.begin(), r.end());
  };
  for (int d = 0; d < 4; ++d) {
    Board* n = (*b)[d];
    if (!n || b->IsPanelFixed() || n->IsPanelFixed()) continue;
    // The walk stops before a cell with several directions, which GetBoardDropStartSetting lists
    // on its own. b counts as an end if that cell accepts pieces in b's direction.
    if (n->HasManyDirs()) {
      if (IsCheckSameDirection(n->m_PossibleDropDirs, b->DropDir())) list.push_back(b);
      continue;
    }
    if (n->GetDrop() != b) continue;
    if (n->IsWarpOutBoard && n->DropDir() != b->DropDir()) continue;
    // From a warp entrance the path goes on at the warp exit, handled after the loop, and not in
    // the neighbour with the same direction.
    if (b->IsWarpInBoard && n->DropDir() == b->DropDir()) continue;
    if (n->IsWarpOutBoard && !contains(b)) list.push_back(b);
    walk(n);
  }
  if (b->IsWarpInBoard && b->m_warpOutBoard && !b->m_warpOutBoard->IsPanelFixed()) walk(b->m_warpOutBoard);
  if (list.empty()) list.push_back(b);
  return list;
}

// A cell is a head if each cell feeding it is absent or has IsCreatorEmpty set; a cell with no
// feeders qualifies too. ShowGravity plays its effect on these.
void MatchManager::GetGravitySetting() {
  m_ListDropHead.clear();
  for (Board* c : m_ListBoard) {
    if (!c) continue;
    bool head = true;
    for (Board* d : c->Drops())
      if (d && !d->IsCreatorEmpty) head = false;
    if (head) m_ListDropHead.push_back(c);
  }
}

// The stage is read again after the wait, so the pointer must stay valid until the routine ends.
// Passes repeat because a new colour can form a line with a piece checked earlier in the same
// pass.
host::Routine MatchManager::RegenMatches(Stage* stage) {
  GenerateNewItems(*stage);
  co_await host::WaitForFixedUpdate();
  for (int pass = 0; pass < kMaxRecolourPasses && MatchsCheckAndChange(*stage); ++pass) {
  }
  Start_Shuffling();
}

void MatchManager::GenerateNewItems(const Stage& stage) {
  for (int y = 0; y < MatchDefine::MaxY; ++y)
    for (int x = 0; x < MatchDefine::MaxX; ++x) {
      Board* b = GetBoard(x, y);
      const int i = x + y * 9;
      if (b && b->IsNowItemEmpty()) b->GenItem(stage.items[i], stage.colors[i], false, false);
    }
}

bool MatchManager::MatchsCheckAndChange(const Stage& stage) {
  bool changed = false;
  for (Board* c : m_ListBoard) {
    if (!c) continue;
    if (c->m_item && stage.colors[c->X + c->Y * 9] == ColorType::Rnd && !c->FindMatchesAround(2).empty()) {
      c->m_item->SetColorRandomOther();
      changed = true;
    }
    // A ring's own cell is empty until it pulls a piece in: its sources are checked all the same.
    if (!c->IsRingBoard) continue;
    auto* ring = c->GetPanel<RingPanel>();
    if (!ring) continue;
    const BoardSet drops = c->Drops();
    const int n = c->m_PossibleDropDirs.size() == 1 ? std::min(1, drops.size()) : drops.size();
    const ColorType color = ring->m_Color;
    for (int i = 0; i < n; ++i) {
      Board* src = drops[i];
      if (src && src->m_item && src->m_item->m_Color == color) {
        src->m_item->SetColorRandomOther();
        changed = true;
      }
    }
  }
  return changed;
}

void MatchManager::BoardPosionSetting() {
  if (!m_gameField) return;
  m_gameField->SetActive(true);
  // The value -1 means no used cell was found; all four margins then become 0, as for a full
  // board.
  int left = -1, right = -1, top = -1, bottom = -1;
  for (Board* b : m_ListBoard) {
    if (!b || b->IsEmptyPanel()) continue;
    if (left < 0 || b->X < left) left = b->X;
    if (b->X > right) right = b->X;
    if (top < 0 || b->Y < top) top = b->Y;
    if (b->Y > bottom) bottom = b->Y;
  }
  const int L = left < 0 ? 0 : left;
  const int Rt = right < 0 ? 0 : 8 - right;
  const int T = top < 0 ? 0 : top;
  const int Bt = bottom < 0 ? 0 : 8 - bottom;
  TopEmptyCnt = T;
  BottomEmptyCnt = Bt;
  y_Offset = MatchHooks::Call(MatchHooks::AnchorCentreY);
  // Half a step of 0.36 per empty line keeps the used area centred. A full board sits at x =
  // -2.88; two empty columns on the left alone give (0 - 2) * 0.36 - 2.88 = -3.6, moving it left.
  // Empty rows at the top move it up in the same way.
  m_gameField->transform().SetPosition({(Rt - L) * 0.36f - 2.88f, (T - Bt) * 0.36f + y_Offset + 2.88f, 0.f});
}

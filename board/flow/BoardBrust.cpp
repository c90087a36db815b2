// Board: the burst pipeline. Every removal of a piece or a layer object goes through the cell: the
// piece's own burst, one score sum per cell, the topmost layer hit, the neighbours that react to a
// burst beside them, the mystery change, the ordered special piece, and the hand-back to the
// Matching step, which polls the busy flags of every cell to know when the board rests.
#include <algorithm>

#include "board/cells/Board.h"
#include "board/flow/BoardTrace.h"
#include "board/flow/MatchManager.h"
#include "board/layers/Panel.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemManager.h"
#include "frame/ObjectPool.h"
#include "frame/Stage.h"
#include "frame/WeightedDraw.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Sequence.h"

namespace {
// SetStep runs the new step's Step_Play at once, so the test keeps a burst from restarting
// Matching when it is already the current step.
void BackToMatching(MatchManager* mm) {
  if (mm && mm->m_StepType != StepType::Matching) mm->SetStep(StepType::Matching);
}
}  // namespace

void Board::Brust(bool rangebrust, float delay, bool sound, bool comboscore) {
  BoardTrace::Note(BoardTrace::Kind::Brust, this, rangebrust ? 1 : 0);
  if (delay > 0 && rangebrust) {
    // Until the hit lands the cell holds one unit of its hits in flight, so the Matching step does
    // not take the board for at rest (and judge the stage) with a beam still on its way.
    ++PanelBrustingCount;
    host::Sequence::Create()
        ->AppendInterval(delay)
        ->AppendCallback([this, sound, comboscore] {
          PanelBrustingCount = std::max(0, PanelBrustingCount - 1);
          StartCoroutine(Co_Brust(0, sound, comboscore));
        })
        ->SetTarget(gameObject());
    return;
  }
  StartCoroutine(Co_Brust(delay, sound, comboscore));
}

host::Routine Board::Co_Brust(float delay, bool sound, bool comboscore) {
  // With no piece to burst, or one already bursting, the hit goes to the layers instead.
  if (!IsNowItemBrust() || IsItemBrusting) {
    IsPanelBrusting = true;
    if (delay > 0) co_await host::Seconds(delay);
    // PanelBrust returns at once while this flag is up, so it has to fall before the call.
    IsPanelBrusting = false;
    PanelBrust(nullptr);
    co_return;
  }
  IsItemBrusting = true;
  // Must be up before ShowSore_Init, because the score routine waits only while one of the delay
  // flags is set and would otherwise finish with nothing to show.
  m_ItemScoreDelay = true;
  ShowSore_Init(this, m_item->m_Color);
  Item* item = m_item;
  const unsigned serial = item->m_Serial;
  if (delay > 0) co_await host::Seconds(delay);
  // The pool may have handed the piece out again while we waited.
  if (m_item != item || !Item::IsSame(item, serial)) {
    // Both flags fall on this way out too; otherwise the cell would stay busy and its score
    // routine would wait on.
    IsItemBrusting = false;
    m_ItemScoreDelay = false;
    co_return;
  }
  item->m_BrustSound = sound;
  item->Brust([this, comboscore] { ItemBrustDone(comboscore); });
}

void Board::ItemBrustDone(bool combo) {
  BoardTrace::Note(BoardTrace::Kind::Complete, this, 0);
  if (m_item) m_BrustScore += m_item->GetDestoryScore(combo);
  m_ItemScoreDelay = false;
  // The layer hit follows directly after the item's delay flag falls and raises the panel's own,
  // so the score routine keeps waiting and shows one sum: a piece worth 60 and a layer worth 40
  // appear as 100.
  PanelBrust(nullptr);
  StartCoroutine(Co_ItemBrustComplete());
}

void Board::CombineBrust(ItemType combinetype) {
  BoardTrace::Note(BoardTrace::Kind::CombineBrust, this, static_cast<int>(combinetype));
  StartCoroutine(Co_CombineBrust(combinetype));
}

host::Routine Board::Co_CombineBrust(ItemType combinetype) {
  if (IsItemBrusting || !m_item) co_return;
  IsItemBrusting = true;
  m_ItemScoreDelay = true;
  ShowSore_Init(this, m_item->m_Color);
  m_item->CombineBrust(combinetype, [this] { ItemBrustDone(false); });
}

host::Routine Board::Co_ItemBrustComplete() {
  Item* item = m_item;
  // A piece that itself reacts to neighbouring bursts does not pass the burst on, so one burst
  // cannot run along a row of such pieces.
  if (item && item->m_BrustArround && !item->ArountBrust) AroundBrust();
  // A special piece ordered for this cell takes precedence over the mystery change.
  if (item && item->m_ItemType == ItemType::Mystery && m_NextItemType == ItemType::None) {
    const ColorType color = item->m_Color;
    co_await host::Seconds(0.2f);
    MysteryChange(color);
    IsMatchingCheck = true;
  } else {
    ColorType color = ColorType::None;
    if (item) {
      item->SetVisible(false);
      color = item->m_Color;
    }
    co_await host::Seconds(item ? item->m_ItemDestoryTime : 0.25f);
    if (m_item) m_item->MissionApply();
    const int next = static_cast<int>(m_NextItemType);
    // This range test depends on the order of ItemType: a type declared between Normal and Bomb
    // would be created here too, in the colour of the burst piece.
    if (next >= static_cast<int>(ItemType::Normal) && next <= static_cast<int>(ItemType::Bomb)) {
      GenItem(m_NextItemType, color, false, true);
      IsMatchingCheck = true;
    } else if (m_NextItemType == ItemType::Rainbow) {
      GenItem(ItemType::Rainbow, ColorType::None, false, true);
      IsMatchingCheck = true;
    } else {
      ItemDestroy();
    }
    m_NextItemType = ItemType::None;
  }
  // Matching starts while this cell still counts as busy, so its Step_Play cannot take the cell
  // for settled before the flag falls.
  BackToMatching(m_matchMgr);
  IsItemBrusting = false;
}

// Collects the piece without hitting layers, neighbours or the ordered special piece. The busy
// flag stays up until the cell is emptied, which turns away a second call.
void Board::Take() {
  if (IsItemBrusting || !m_item) return;
  IsItemBrusting = true;
  m_item->Take([this] { StartCoroutine(Co_TakeComplete()); });
}

host::Routine Board::Co_TakeComplete() {
  Item* item = m_item;
  if (item) {
    item->SetVisible(false);
    item->MissionApply();
    if (m_matchMgr) m_matchMgr->ScoreTextShow(this, item->GetDestoryScore(false), item->m_Color);
    co_await host::Seconds(item->m_ItemDestoryTime);
  }
  ItemDestroy();
  IsItemBrusting = false;
}

void Board::AroundBrust() {
  m_AroundList.clear();
  for (Board* n : {Top(), Bottom(), Left(), Right()})
    if (n) m_AroundList.push_back(n);
  for (Board* n : m_AroundList) {
    if (n->IsNowItemBrust() && n->m_item->ArountBrust) {
      n->IsItemBrusting = true;
      n->m_ItemScoreDelay = true;
      n->ShowSore_Init(n, n->m_item->m_Color);
      // The neighbour's completion goes straight to Co_ItemBrustComplete and skips ItemBrustDone,
      // so the layers on its cell are not hit along with the piece.
      n->m_item->Brust([n] {
        BoardTrace::Note(BoardTrace::Kind::Complete, n, 0);
        if (n->m_item) n->m_BrustScore += n->m_item->GetDestoryScore(false);
        n->m_ItemScoreDelay = false;
        n->StartCoroutine(n->Co_ItemBrustComplete());
      });
    } else if (n->IsPanelArountBrust()) {
      // Passing this cell as the root limits the hit to layers that react to bursts beside them.
      n->PanelBrust(this);
    }
  }
}

void Board::PanelBrust(Board* arroundRoot) {
  if (IsPanelBrusting) return;
  // Walks from the last added layer down and hits at most one. Layers that cannot burst or have no
  // Defence left are passed over, unless their PanelDestroy flag ends the search.
  for (auto it = m_listPanel.rbegin(); it != m_listPanel.rend(); ++it) {
    Panel* p = *it;
    if (p->PanelBrust && p->Defence > 0) {
      // A burstable layer that ignores side bursts also shields whatever lies beneath it.
      if (arroundRoot && !p->ArountBrust) return;
      // While the piece waits for a burst beside it, layers with a positive type number are left
      // alone.
      if (static_cast<int>(p->m_PanelType) > 0 && IsItemArountBrust()) return;
      IsPanelBrusting = true;
      ++PanelBrustingCount;
      m_PanelScoreDelay = true;
      ShowSore_Init(this, ColorType::None);
      p->Brust(arroundRoot, [this](bool isbrust, Panel* panel) { PanelBrustDone(isbrust, panel); });
      return;
    }
    if (p->PanelDestroy) return;
  }
}

void Board::PanelBrustDone(bool isbrust, Panel* panel) {
  if (isbrust) m_BrustScore += panel->DestoryScore;
  m_PanelScoreDelay = false;
  // Whether the layer is finished is settled now and passed along, so a later hit during the waits
  // does not change the outcome of this one.
  StartCoroutine(Co_PanelBrustComplete(panel, isbrust, panel->Defence == 0));
}

host::Routine Board::Co_PanelBrustComplete(Panel* panel, bool isbrust, bool destroyed) {
  if (!isbrust) {
    IsPanelBrusting = false;
    --PanelBrustingCount;
    co_return;
  }
  if (destroyed) panel->SetVisible(false);
  co_await host::Seconds(0.15f);
  // The flag falls after 0.15 seconds so the next hit can start, but PanelBrustingCount stays up
  // for the full 0.25. Since hits may overlap in that gap, it is a counter and not a flag.
  IsPanelBrusting = false;
  co_await host::Seconds(0.1f);
  panel->MissionApply();
  if (destroyed) PanelDestroy(panel);
  IsMatchingCheck = true;
  --PanelBrustingCount;
  BackToMatching(m_matchMgr);
}

void Board::PanelDestroy(PanelType type) { PanelDestroy(GetPanel(type)); }

void Board::PanelDestroy(Panel* panel) {
  if (!panel) return;
  const auto it = std::find(m_listPanel.begin(), m_listPanel.end(), panel);
  // A layer missing from this cell's list is left alone, so a repeated call does not hand it to
  // the pool twice.
  if (it == m_listPanel.end()) return;
  m_listPanel.erase(it);
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(panel->gameObject());
  else
    panel->gameObject()->SetActive(false);
}

void Board::ShowSore_Init(Board* db, ColorType Color) {
  // One score routine runs per cell at a time; the first caller sets the colour, and later hits
  // only add to the sum.
  if (m_ScoreShowing) return;
  m_ScoreShowing = true;
  StartCoroutine(Co_ShowScore(db, Color));
}

host::Routine Board::Co_ShowScore(Board* db, ColorType color) {
  if (m_ItemScoreDelay || m_PanelScoreDelay)
    co_await host::While([this] { return m_ItemScoreDelay || m_PanelScoreDelay; });
  if (m_BrustScore > 0 && m_matchMgr) m_matchMgr->ScoreTextShow(db, m_BrustScore, color);
  m_BrustScore = 0;
  m_ScoreShowing = false;
}

bool Board::IsJamPanelPossible() const {
  return !IsPanelFixed() && IsPanelItemExist() && IsPanelItemBrust() && !IsPanelNeverMission();
}

void Board::JamPanelCreate(float delay) {
  BoardTrace::Note(BoardTrace::Kind::JamPanelCreate, this, 0);
  if (IsJamBoard || GetPanel(PanelType::Wafer_floor)) return;
  StartCoroutine(Co_JamPanelCreate(delay));
}

host::Routine Board::Co_JamPanelCreate(float delay) {
  if (delay > 0) co_await host::Seconds(delay);
  // Tested again because the cell may have changed or gained jam during the wait.
  if (!IsJamPanelPossible() || IsJamBoard) co_return;
  GenPanel(PanelType::Jam, -1, 0, "");
  if (Panel* jam = GetPanel(PanelType::Jam)) jam->Create();
}

bool Board::JamPanelCreateCountinue(bool jam) {
  if (!jam) return false;
  bool spread = false;
  if (IsJamPanelPossible()) {
    // With no delay the creation has no wait in it, so comparing the flag before and after tells
    // new jam from jam that was already there.
    const bool had = IsJamBoard;
    JamPanelCreate(0);
    spread = !had && IsJamBoard;
  }
  return spread || IsPanelNeverMission();
}

void Board::MysteryChange(ColorType color) {
  ItemManager* f = m_itemMgr ? m_itemMgr : ItemManager::Instance();
  const MysteryData* table = f && f->m_MysteryData ? &*f->m_MysteryData : nullptr;
  const MysterySettingType row = m_matchMgr ? m_matchMgr->m_CSD.Mystery_SettingType : MysterySettingType::Mystery_Basic;
  // Without a table (it failed to load) the piece becomes a plain one.
  MysteryItemType pick = MysteryItemType::Last;
  if (table) {
    // The total and the draw both get the conveyor flag, so the random number fits the weights it
    // is used on. A total of zero draws with 0.
    const int total = table->Total(row, IsConveyerBeltBoard);
    const int r = total > 0 ? host::Random::Range(0, total) : 0;
    pick = table->Draw(row, r, IsConveyerBeltBoard);
  }
  auto line = [] { return host::Random::Range(0, 2) == 0 ? ItemType::Line_X : ItemType::Line_Y; };
  // The piece is made first and the cage is then added as a layer over it, while `block` removes
  // the piece and leaves only the layer.
  auto caged = [this](ItemType type, ColorType c, PanelType cage) {
    GenItem(type, c, false, false);
    GenPanel(cage, 1, 0, "");
  };
  auto block = [this](PanelType type, int def) {
    ItemDestroy();
    GenPanel(type, def, 0, "");
  };
  switch (pick) {
    case MysteryItemType::Line: GenItem(line(), color, false, false); break;
    case MysteryItemType::Bomb: GenItem(ItemType::Bomb, color, false, false); break;
    case MysteryItemType::XLine: GenItem(ItemType::Line_X, color, false, false); break;
    case MysteryItemType::Rainbow: GenItem(ItemType::Rainbow, ColorType::None, false, false); break;
    case MysteryItemType::Normal_Ice: caged(ItemType::Normal, color, PanelType::Ice_Cage); break;
    case MysteryItemType::Line_Ice: caged(line(), color, PanelType::Ice_Cage); break;
    case MysteryItemType::Bomb_Ice: caged(ItemType::Bomb, color, PanelType::Ice_Cage); break;
    case MysteryItemType::XLine_Ice: caged(ItemType::Line_X, color, PanelType::Ice_Cage); break;
    case MysteryItemType::Rainbow_Ice: caged(ItemType::Rainbow, ColorType::None, PanelType::Ice_Cage); break;
    case MysteryItemType::Bread1:
    case MysteryItemType::Bread2:
    case MysteryItemType::Bread3:
    case MysteryItemType::Bread4:
    case MysteryItemType::Bread5:
      // The five bread values must stay consecutive, since the distance from Bread1 gives the def:
      // Bread3 is 2 away and becomes 3.
      block(PanelType::Bread_Block, static_cast<int>(pick) - static_cast<int>(MysteryItemType::Bread1) + 1);
      break;
    case MysteryItemType::IceCream: block(PanelType::IceCream_Block, 1); break;
    case MysteryItemType::JellyBear: GenItem(ItemType::JellyBear, color, false, false); break;
    case MysteryItemType::Spiral: GenItem(ItemType::Spiral, ColorType::None, false, false); break;
    case MysteryItemType::TimeBomb: GenItem(ItemType::TimeBomb, color, false, false); break;
    case MysteryItemType::Normal_Lolly: caged(ItemType::Normal, color, PanelType::Lolly_Cage); break;
    case MysteryItemType::Chameleon: GenItem(ItemType::Chameleon, color, false, false); break;
    default: GenItem(ItemType::Normal, color, false, false); break;
  }
}

// Board: the builders that put layer objects on a cell when a stage is set up.
#include <cmath>
#include <numbers>

#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/layers/BottleCagePanel.h"
#include "board/layers/ConveyerBeltPanel.h"
#include "board/layers/Panel.h"
#include "board/layers/PanelManager.h"
#include "board/layers/RingPanel.h"
#include "board/layers/StelePanel.h"
#include "frame/Stage.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"

// Each step in the type's number is a hundredth in z, and types at or below zero get a further
// half unit off, which keeps them clear of the positive ones: 25 gives 0.25, 0 gives -0.5 and -10
// gives -0.6. Renumbering a PanelType therefore moves its layer.
float Board::PanelDepth(PanelType type) {
  const int v = static_cast<int>(type);
  return v / 100.f - (v <= 0 ? 0.5f : 0.f);
}

namespace {
Panel* NewPanel(Board& cell, PanelType type) {
  PanelManager* pm = PanelManager::Instance();
  return pm ? pm->CreatePanel(type, &cell.transform()) : nullptr;
}
}  // namespace

// The panel goes to m_defaultPanel and not to m_listPanel, so the walk in PanelBrust does not meet
// it.
void Board::DefaultPanel(PanelType type, int def, int val, const std::string& addInfo) {
  Panel* p = NewPanel(*this, type);
  if (!p) return;
  p->transform().SetPosition(GetBoardPos() + host::Vector3(0, 0, PanelDepth(type)));
  p->Init(this, type, def, val, addInfo);
  m_defaultPanel = p;
}

// Once m_maskX is set, a later call returns at once, even with another y.
void Board::MaskPanelX(float y) {
  if (m_maskX) return;
  m_maskX = host::Instantiate(host::Templates::Get(m_maskTemplate), &transform());
  if (!m_maskX) return;
  m_maskX->transform().SetPosition(GetBoardPos() + host::Vector3(0, y, 1.01f));
  // The child cancels its holder's local z, so it rests at 0.505 in the cell's space while the
  // holder is neither scaled nor turned: a holder at 1.01 gives the child -0.505.
  if (host::Transform* mask = m_maskX->transform().childCount() ? m_maskX->transform().GetChild(0) : nullptr)
    mask->SetLocalPosition({-kHalf, -kHalf, 0.5f * 1.01f - m_maskX->transform().localPosition().z});
}

void Board::MaskPanelY(float x) {
  if (m_maskY) return;
  m_maskY = host::Instantiate(host::Templates::Get(m_maskTemplate), &transform());
  if (!m_maskY) return;
  m_maskY->transform().SetPosition(GetBoardPos() + host::Vector3(x, 0, 1.01f));
  if (host::Transform* mask = m_maskY->transform().childCount() ? m_maskY->transform().GetChild(0) : nullptr)
    mask->SetLocalPosition({-kHalf, -kHalf, 0.5f * 1.01f - m_maskY->transform().localPosition().z});
}

// Appends to m_listPanel, whose end PanelBrust treats as the top, so the order of calls for a cell
// is its stacking order. The switch then sets the flags and static lists that other code uses to
// find the cell.
void Board::GenPanel(PanelType type, int def, int val, const std::string& addInfo) {
  // These types share one object among several cells, so none is made up front and `made` stays
  // null for them in the switch.
  const bool shared = type == PanelType::JewelTree_B || type == PanelType::JewelTree_C ||
                      type == PanelType::JewelTree_D || type == PanelType::Stele;
  Panel* made = nullptr;
  if (!shared) {
    made = NewPanel(*this, type);
    // A kind the catalogue lacks leaves the cell as it is (CreatePanel logged it).
    if (!made) return;
    made->transform().SetPosition(GetBoardPos() + host::Vector3(0, 0, PanelDepth(type)));
    made->Init(this, type, def, val, addInfo);
    m_listPanel.push_back(made);
  }
  // Puts the pointer held by the source cell into this cell's list as well. The source must have
  // its layer already; otherwise an error is logged and the list stays as it was.
  auto pushShared = [this](Board* from, PanelType of) {
    Panel* p = from ? from->GetPanel(of) : nullptr;
    if (p)
      m_listPanel.push_back(p);
    else
      Util::Debug::LogError("GenPanel: no " + std::string(host::EnumToName(of)) + " to share at cell " +
                            std::to_string(Index()));
  };
  switch (type) {
    case PanelType::Cake_A:
    case PanelType::Cake_B:
    case PanelType::Cake_C:
    case PanelType::Cake_D: IsCakeBoard = true; break;
    case PanelType::MagicColor: ListMagicColorBoard.push_back(this); break;
    case PanelType::Ring:
      IsRingBoard = true;
      ListRingPanel.push_back(static_cast<RingPanel*>(made));
      break;
    // The tree's object belongs to the JewelTree_A cell. B finds it on its left, C above and D
    // diagonally, so the A cell has to be built before these three.
    case PanelType::JewelTree_B: pushShared(Left(), PanelType::JewelTree_A); break;
    case PanelType::JewelTree_C: pushShared(Top(), PanelType::JewelTree_A); break;
    case PanelType::JewelTree_D: pushShared(TopLeft(), PanelType::JewelTree_A); break;
    case PanelType::Jam: IsJamBoard = true; break;
    case PanelType::Stele:
      // Here val is the index of the cell that owns the stele. Only that cell makes the object;
      // the others fetch it through GetBoard, where 23 is looked up as (5, 2), so the owner has to
      // be built first.
      if (val == Index()) {
        Panel* p = NewPanel(*this, type);
        if (!p) return;
        p->transform().SetPosition(GetBoardPos() + host::Vector3(0, 0, 0.82f));
        p->Init(this, type, def, val, addInfo);
        m_listPanel.push_back(p);
        if (auto* stele = dynamic_cast<StelePanel*>(p)) stele->SetSteleBoards(def);
      } else {
        pushShared(m_matchMgr ? m_matchMgr->GetBoard(val % 9, val / 9) : nullptr, PanelType::Stele);
      }
      break;
    case PanelType::Creator_Empty: IsCreatorEmpty = true; break;
    case PanelType::Creator_Food: IsCreatorFood = true; break;
    case PanelType::Creator_Sprial: IsCreatorSprial = true; break;
    case PanelType::Creator_TimeBomb: IsCreatorTimeBomb = true; break;
    case PanelType::Creator_Food_Sprial: IsCreatorFoodSprial = true; break;
    case PanelType::Creator_Food_TimeBomb: IsCreatorFoodTimeBomb = true; break;
    case PanelType::Creator_Sprial_TimeBomb: IsCreatorSprialTimeBomb = true; break;
    case PanelType::Creator_Key: IsCreatorKey = true; break;
    case PanelType::Creator_Key_Food: IsCreatorKeyFood = true; break;
    case PanelType::Creator_Key_TimeBomb: IsCreatorKeyTimeBomb = true; break;
    case PanelType::Bottle_Cage: ListBottlePanel.push_back(static_cast<BottleCagePanel*>(made)); break;
    default: break;
  }
}

namespace {
// The first cell of the stage, in index order, with a layer entry of that type and value.
Board* FindWarpPartner(MatchManager* mm, const Stage* stage, PanelType type, int val) {
  if (!mm || !stage) return nullptr;
  // Reads the stage data instead of the live cells, so a partner is found even when its own warp
  // panel has not been made yet.
  for (int i = 0; i < Stage::kCells; ++i)
    for (const PanelData& d : stage->panels[i].listinfo)
      if (d.paneltype == type && d.value == val) return mm->GetBoard(i % 9, i / 9);
  return nullptr;
}
}  // namespace

// Panels made here are not added to m_listPanel, so PanelBrust does not hit them; the named cases
// register them in static lists instead.
void Board::GenSpecialPanel(PanelType type, int def, int val, const std::string& addInfo) {
  Panel* p = NewPanel(*this, type);
  if (!p) return;
  host::Transform& t = p->transform();
  switch (type) {
    case PanelType::ConveyerBelt:
      t.SetPosition(GetBoardPos() + host::Vector3(0, 0, 0.23f));
      p->Init(this, type, def, val, addInfo);
      ListConveyerBeltPanel.push_back(static_cast<ConveyerBeltPanel*>(p));
      IsConveyerBeltBoard = true;
      break;
    case PanelType::JellyBearStart:
      t.SetLocalPosition({0, -kHalf, -0.83f});
      p->Init(this, type, def, val, addInfo);
      ListBearStartPanel.push_back(p);
      break;
    case PanelType::FoodArrive:
      t.SetLocalPosition(GetDropPanelPostion(type, 0));
      p->Init(this, type, def, val, addInfo);
      ListFoodArvPanel.push_back(p);
      SetDropRotation(t);
      break;
    case PanelType::Warp_Out: {
      m_warpOutPanel = p;
      // Placed before Init: the mark sets its mask's depth from its own.
      host::Vector3 pos = GetDropPanelPostion(type, 0);
      // Negating x and y puts the exit on the edge opposite to the one an entrance would take:
      // with direction U, a y of -kHalf becomes +kHalf.
      t.SetLocalPosition({-pos.x, -pos.y, pos.z});
      SetDropRotation(t);
      p->Init(this, type, def, val, addInfo);
      ListWarpPanel.push_back(p);
      IsWarpOutBoard = true;
      m_warpInBoard = FindWarpPartner(m_matchMgr, m_stage, PanelType::Warp_In, val);
      break;
    }
    case PanelType::Warp_In:
      m_warpInPanel = p;
      t.SetLocalPosition(GetDropPanelPostion(type, 0));
      SetDropRotation(t);
      p->Init(this, type, def, val, addInfo);
      ListWarpPanel.push_back(p);
      IsWarpInBoard = true;
      m_warpOutBoard = FindWarpPartner(m_matchMgr, m_stage, PanelType::Warp_Out, val);
      ++WarpCount;
      break;
    default: p->Init(this, type, def, val, addInfo); break;
  }
}

DROP_DIR Board::GetReverseDir(DROP_DIR dir) const {
  switch (dir) {
    case DROP_DIR::U: return DROP_DIR::D;
    case DROP_DIR::D: return DROP_DIR::U;
    case DROP_DIR::L: return DROP_DIR::R;
    case DROP_DIR::R: return DROP_DIR::L;
    default: return DropDir();
  }
}

// Picks the first possible direction whose opposite side has no cell or a fixed one. Where several
// qualify, the order of m_PossibleDropDirs decides.
DROP_DIR Board::GetRotateDir() const {
  for (DROP_DIR d : m_PossibleDropDirs) {
    Board* out = (*this)[GetReverseDir(d)];
    if (!out || out->IsPanelFixed()) return d;
  }
  return DropDir();
}

void Board::SetDropRotation(host::Transform& trans) const {
  float radians = 0;
  switch (GetRotateDir()) {
    case DROP_DIR::D: radians = std::numbers::pi_v<float>; break;
    case DROP_DIR::L: radians = std::numbers::pi_v<float> / 2; break;
    case DROP_DIR::R: radians = -std::numbers::pi_v<float> / 2; break;
    default: break;
  }
  host::Vector3 e = trans.localEulerAngles();
  e.z = radians * 180.f / std::numbers::pi_v<float>;
  trans.SetLocalEulerAngles(e);
}

// The mark goes to the side opposite the direction from GetRotateDir, half a cell plus the margin
// from the centre: R with no margin gives x = -kHalf.
host::Vector3 Board::GetDropPanelPostion(PanelType type, float margin) const {
  const float m = margin + kHalf;
  const float depth = PanelDepth(type);
  switch (GetRotateDir()) {
    case DROP_DIR::D: return {0, m, depth};
    case DROP_DIR::L: return {m, 0, depth};
    case DROP_DIR::R: return {-m, 0, depth};
    default: return {0, -m, depth};
  }
}

host::Vector3 Board::GetDropPanelPostion(PanelType type, float x, float y) const { return {x, y, PanelDepth(type)}; }

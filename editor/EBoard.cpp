#include "editor/EBoard.h"

#include <algorithm>
#include <set>

#include "board/layers/Panel.h"
#include "board/layers/PanelManager.h"
#include "editor/CompManager.h"
#include "editor/EditorManager.h"
#include "frame/Extensions.h"
#include "frame/Util.h"
#include "host/io/JsonForm.h"
#include "host/view/Input.h"

namespace {

bool IsCake(PanelType t) {
  return t == PanelType::Cake_A || t == PanelType::Cake_B || t == PanelType::Cake_C || t == PanelType::Cake_D;
}
bool IsTree(PanelType t) {
  return t == PanelType::JewelTree_A || t == PanelType::JewelTree_B || t == PanelType::JewelTree_C ||
         t == PanelType::JewelTree_D;
}
bool IsCreator(PanelType t) {
  return static_cast<int>(t) <= static_cast<int>(PanelType::Creator_Food) &&
         static_cast<int>(t) >= static_cast<int>(PanelType::Creator_Key_TimeBomb);
}
// The offset of a quarter from its anchor (A +0, B +1, C +9, D +10).
int QuarterOffset(PanelType t) {
  switch (t) {
    case PanelType::Cake_B: case PanelType::JewelTree_B: return 1;
    case PanelType::Cake_C: case PanelType::JewelTree_C: return 9;
    case PanelType::Cake_D: case PanelType::JewelTree_D: return 10;
    default: return 0;
  }
}

// The kind's template in the catalogue the editor scene filled; a missing kind is logged once.
const Panel* Info(PanelType type) {
  PanelManager* manager = PanelManager::Instance();
  if (manager) {
    if (auto it = manager->Dic_PanelInfo.find(type); it != manager->Dic_PanelInfo.end()) return it->second;
  }
  static std::set<PanelType> logged;
  if (logged.insert(type).second)
    Util::Debug::LogWarning("editor: no catalogue entry for " + std::string(host::EnumToName(type)));
  return nullptr;
}

}  // namespace

ELayer LayerOf(PanelType type) {
  switch (type) {
    case PanelType::Default_Full: case PanelType::Default_Empty: case PanelType::Creator_Empty: return ELayer::D;
    case PanelType::Stele: return ELayer::S;
    case PanelType::Jam: case PanelType::Wafer_floor: case PanelType::Stele_Hide: return ELayer::M;
    case PanelType::Lolly_Cage: case PanelType::Ice_Cage: case PanelType::Bottle_Cage: return ELayer::F;
    case PanelType::Warp_In: case PanelType::Warp_Out: case PanelType::FoodArrive: case PanelType::JellyBearStart:
      return ELayer::W;
    default: return IsCreator(type) ? ELayer::F : ELayer::B;
  }
}

void EBoard::Start() {
  Edit_Mgr = EditorManager::Instance;
}

EBoard* EBoard::Cell(int index) const {
  EditorManager* editor = Edit_Mgr ? Edit_Mgr.get() : EditorManager::Instance.get();
  return editor ? editor->GetEBoard(index) : nullptr;
}

void EBoard::Reset() {
  if (EditorManager* editor = EditorManager::Instance.get()) CCS = &editor->CSD;
  for (auto* ref : {&m_DpanelComp, &m_MPanelComp, &m_BPanelComp, &m_SPanelComp, &m_FPanelComp, &m_WPanelComp})
    ref->reset();
  m_ItemComp.reset();
  for (EPicture* p : {&DPanel_Img, &MPanel_Img, &SPanel_Img, &BPanel_Img, &BPanel_Img_Sub, &Item_Img, &FPanel_Img,
                      &WPanel_Img, &SPanel_Text, &WPanel_Text, &Etc_Img})
    *p = EPicture{};
  Drop_EBoard.DeleteDropImage();
  m_ConveyerBeltInfo = ConveyerBeltInfo{};
  m_SPanelValue = 0;
  m_WPanelValue = 0;
}

void EBoard::Init(int x, int y) {
  X = x;
  Y = y;
  INDEX = x + y * 9;
}

void EBoard::SaveCopyData() {
  if (!CCS) return;
  if (static_cast<int>(CCS->DropDirs.size()) <= INDEX) CCS->DropDirs.resize(Stage::kCells, {DROP_DIR::U});
  CCS->DropDirs[INDEX] = Drop_EBoard.DropComps();
  auto& list = CCS->panels[INDEX].listinfo;
  list.clear();
  const auto add = [&](const host::Ref<PanelComp>& ref, ELayer layer) {
    const PanelComp* c = ref.get();
    if (!c) return;
    PanelData d{c->m_PanelType, c->Defence, 0, std::nullopt};
    if (layer == ELayer::S) d.value = m_SPanelValue;
    if (layer == ELayer::W) d.value = m_WPanelValue;
    if (layer == ELayer::B && c->m_PanelType == PanelType::ConveyerBelt)
      d.addData = host::JsonForm::Write(m_ConveyerBeltInfo).value_or("");
    list.push_back(std::move(d));
  };
  add(m_DpanelComp, ELayer::D);
  add(m_SPanelComp, ELayer::S);
  add(m_MPanelComp, ELayer::M);
  add(m_BPanelComp, ELayer::B);
  add(m_FPanelComp, ELayer::F);
  add(m_WPanelComp, ELayer::W);
  if (const ItemComp* item = m_ItemComp.get()) {
    CCS->items[INDEX] = item->m_ItemType;
    CCS->colors[INDEX] = item->m_ColorType;
  } else {
    CCS->items[INDEX] = ItemType::None;
    CCS->colors[INDEX] = ColorType::None;
  }
  if (EditorManager* editor = EditorManager::Instance.get()) editor->TextInfoUpdate();
}

void EBoard::ShowPanel(EPicture& picture, const PanelComp* entry) {
  picture = entry ? entry->m_Image : EPicture{};
  picture.shown = entry != nullptr;
}

void EBoard::ClearLayer(ELayer layer) {
  DropWhole(layer);
  switch (layer) {
    case ELayer::D: m_DpanelComp.reset(); DPanel_Img = {}; break;
    case ELayer::S: m_SPanelComp.reset(); SPanel_Img = {}; SPanel_Text = {}; m_SPanelValue = 0; break;
    case ELayer::M: m_MPanelComp.reset(); MPanel_Img = {}; break;
    case ELayer::B: m_BPanelComp.reset(); BPanel_Img = {}; BPanel_Img_Sub = {}; break;
    case ELayer::F: m_FPanelComp.reset(); FPanel_Img = {}; break;
    case ELayer::W: m_WPanelComp.reset(); WPanel_Img = {}; WPanel_Text = {}; m_WPanelValue = 0; break;
  }
}

void EBoard::DropWhole(ELayer layer) {
  if (dropping_) return;
  // Every cell of the object, found from this cell's part; each loses that layer and is saved.
  std::vector<EBoard*> others;
  if (layer == ELayer::S && m_SPanelComp) {
    const int anchor = m_SPanelValue;
    if (EditorManager* editor = EditorManager::Instance.get())
      for (const auto& ref : editor->m_ListEBoard)
        if (EBoard* c = ref.get(); c && c != this && c->m_SPanelComp && c->m_SPanelValue == anchor) others.push_back(c);
  } else if (layer == ELayer::B && m_BPanelComp) {
    const PanelType t = m_BPanelComp->m_PanelType;
    if (IsCake(t) || IsTree(t)) {
      const int anchor = INDEX - QuarterOffset(t);
      for (int offset : {0, 1, 9, 10}) {
        EBoard* c = Cell(anchor + offset);
        if (!c || c == this || !c->m_BPanelComp) continue;
        const PanelType ct = c->m_BPanelComp->m_PanelType;
        if ((IsCake(t) ? IsCake(ct) : IsTree(ct)) && c->INDEX - QuarterOffset(ct) == anchor) others.push_back(c);
      }
    }
  }
  dropping_ = true;
  for (EBoard* c : others) {
    c->dropping_ = true;
    const PanelComp* part = layer == ELayer::S ? c->m_SPanelComp.get() : c->m_BPanelComp.get();
    const bool forbids = !CheckPossbleItem(part);
    c->ClearLayer(layer);
    if (forbids) c->PlaceRndPiece();
    c->SaveCopyData();
    c->dropping_ = false;
  }
  dropping_ = false;
}

void EBoard::ClearAll() {
  for (ELayer l : {ELayer::D, ELayer::S, ELayer::M, ELayer::B, ELayer::F, ELayer::W}) ClearLayer(l);
  m_ItemComp.reset();
  Item_Img = {};
}

void EBoard::PlaceDefaultFull() {
  PanelComp* floor = CompManager::GetPanelComp(PanelType::Default_Full, -1, 0);
  m_DpanelComp = floor;
  ShowPanel(DPanel_Img, floor);
  DPanel_Img.sprite = INDEX % 2 == 0 ? D_Panel1 : D_Panel2;
  DPanel_Img.shown = true;
}

void EBoard::PlaceRndPiece() { SetItem(CompManager::GetItemComp(ItemType::Normal, ColorType::Rnd), false); }

void EBoard::SetPanel(PanelComp* entry, bool save) {
  if (!entry) return;
  const PanelType t = entry->m_PanelType;
  if (!CheckPossbleItem(entry)) {
    m_ItemComp.reset();
    Item_Img = {};
  }
  if (!CheckPossbleTogetherMission(entry)) ClearLayer(ELayer::M);
  if (t == PanelType::Creator_Empty) {
    ClearAll();
    m_DpanelComp = entry;
    ShowPanel(DPanel_Img, entry);
  } else if (t == PanelType::Default_Full) {
    ClearLayer(ELayer::D);
    PlaceDefaultFull();
    m_DpanelComp = entry;
    PlaceRndPiece();
  } else if (t == PanelType::Default_Empty) {
    ClearAll();
    m_DpanelComp = entry;
    DPanel_Img = {};
  } else {
    if (!m_DpanelComp || m_DpanelComp->m_PanelType != PanelType::Default_Full) PlaceDefaultFull();
    const ELayer layer = LayerOf(t);
    if (IsTree(t) || IsCake(t)) {
      if (IsTree(t)) {
        ClearLayer(ELayer::S);
        ClearLayer(ELayer::M);
      }
      ClearLayer(ELayer::B);
      ClearLayer(ELayer::F);
      ClearLayer(ELayer::W);
      m_ItemComp.reset();
      Item_Img = {};
      m_BPanelComp = entry;
      ShowPanel(BPanel_Img, entry);
    } else if (layer == ELayer::B) {
      ClearLayer(ELayer::B);
      m_BPanelComp = entry;
      ShowPanel(BPanel_Img, entry);
      if (t == PanelType::MagicColor) ClearLayer(ELayer::M);
      if (t == PanelType::ConveyerBelt) m_ConveyerBeltInfo = ConveyerBeltInfo{};
    } else if (layer == ELayer::M) {
      if (!CheckBoardMission()) return;
      m_MPanelComp = entry;
      ShowPanel(MPanel_Img, entry);
    } else if (layer == ELayer::S) {
      m_SPanelComp = entry;
      ShowPanel(SPanel_Img, entry);
      SPanel_Text.text = std::to_string(m_SPanelValue);
      SPanel_Text.shown = true;
    } else if (layer == ELayer::W) {
      m_WPanelComp = entry;
      m_WPanelValue = entry->Value;
      ShowPanel(WPanel_Img, entry);
      if (t == PanelType::Warp_In || t == PanelType::Warp_Out) {
        WPanel_Text.text = std::to_string(m_WPanelValue);
        WPanel_Text.shown = true;
        WPanel_Text.at = {0.5f, t == PanelType::Warp_Out ? 0.15f : 0.85f};
      } else {
        WPanel_Text = {};
      }
    } else if (IsCreator(t)) {
      ClearAll();
      PlaceDefaultFull();
      m_FPanelComp = entry;
      ShowPanel(FPanel_Img, entry);
    } else {
      m_FPanelComp = entry;
      ShowPanel(FPanel_Img, entry);
    }
  }
  if (save) SaveCopyData();
}

void EBoard::SetPanel_Click(PanelComp* entry) {
  if (!entry) return;
  const PanelType t = entry->m_PanelType;
  if (t == PanelType::Cake_A || t == PanelType::JewelTree_A) {
    // A 2 by 2 object whose anchor is in the last column or row would not be whole on the board.
    if (X >= 8 || Y >= 8) return;
    const bool cake = t == PanelType::Cake_A;
    const PanelType parts[] = {t, cake ? PanelType::Cake_B : PanelType::JewelTree_B,
                               cake ? PanelType::Cake_C : PanelType::JewelTree_C,
                               cake ? PanelType::Cake_D : PanelType::JewelTree_D};
    const int offsets[] = {0, 1, 9, 10};
    for (int i = 0; i < 4; ++i) {
      EBoard* c = Cell(INDEX + offsets[i]);
      PanelComp* part = i == 0 ? entry : CompManager::GetPanelComp(parts[i], entry->Defence, entry->Value);
      if (c && part) c->SetPanel(part, true);
    }
    return;
  }
  if (t == PanelType::Stele) {
    for (EBoard* c : GetSteleBoads(entry->Defence)) {
      c->m_SPanelValue = INDEX;
      c->SetPanel(entry, true);
    }
    return;
  }
  SetPanel(entry, true);
}

void EBoard::DeletePanel(PanelComp* entry) {
  if (!entry) return;
  const PanelType t = entry->m_PanelType;
  const ELayer layer = LayerOf(t);
  if (t == PanelType::Creator_Empty || t == PanelType::Default_Empty) {
    SetPanel(CompManager::GetPanelComp(PanelType::Default_Full, -1, 0), true);
  } else if (t == PanelType::Default_Full) {
    ClearAll();
    Drop_EBoard.DeleteDropImage();
    PanelComp* hole = CompManager::GetPanelComp(PanelType::Default_Empty, -1, 0);
    if (!hole) hole = CompManager::GetPanelComp(PanelType::Default_Empty, 1, 0);
    SetPanel(hole, true);
  } else {
    ClearLayer(layer);
  }
  if (!CheckPossbleItem(entry)) PlaceRndPiece();
  SaveCopyData();
}

void EBoard::SetItem(ItemComp* entry, bool save) {
  if (!entry || !CheckPossbleItem()) return;
  m_ItemComp = entry;
  Item_Img = entry->m_Image;
  Item_Img.shown = true;
  if (save) SaveCopyData();
}

void EBoard::DeleteItem(ItemComp*) {
  if (!m_ItemComp) return;
  m_ItemComp.reset();
  Item_Img = {};
  EditorManager* editor = EditorManager::Instance.get();
  if (editor && editor->isControl) {
    SaveCopyData();
    return;
  }
  PlaceRndPiece();
  SaveCopyData();
}

void EBoard::SetEtc(EtcComp* entry) {
  if (!entry || entry->m_EtcType != EtcType::Focus || !CCS) return;
  Etc_Img = entry->m_Image;
  Etc_Img.shown = true;
  if (std::find(CCS->focus.begin(), CCS->focus.end(), INDEX) == CCS->focus.end()) CCS->focus.push_back(INDEX);
}

void EBoard::DeleteEtc(EtcComp* entry) {
  if (!entry || entry->m_EtcType != EtcType::Focus || !CCS) return;
  Etc_Img.shown = false;
  std::erase(CCS->focus, INDEX);
}

void EBoard::SetDropDir(DropComp* entry, bool save) {
  if (!entry) return;
  Drop_EBoard.SetDropImage(entry);
  if (save) SaveCopyData();
}

void EBoard::DeleteDropDir(DropComp*) {
  Drop_EBoard.DeleteDropImage();
  // Written at once, so the file never keeps arrows the cell no longer shows.
  SaveCopyData();
}

void EBoard::IninDropDir(const std::vector<DROP_DIR>& list) {
  Drop_EBoard.DeleteDropImage();
  for (DROP_DIR d : list) Drop_EBoard.SetDropImage(d);
}

bool EBoard::CheckPossbleItem(const PanelComp* entry) {
  if (!entry) return true;
  const Panel* info = Info(entry->m_PanelType);
  return !info || info->ItemExist;
}

bool EBoard::CheckPossbleTogetherMission(const PanelComp* entry) {
  if (!entry) return true;
  const Panel* info = Info(entry->m_PanelType);
  return !info || info->TogetherMission;
}

bool EBoard::CheckPossbleItem() const {
  if (!m_DpanelComp) return false;
  const Panel* floor = Info(m_DpanelComp->m_PanelType);
  if (!floor || !floor->ItemExist) return false;
  for (const auto* ref : {&m_SPanelComp, &m_MPanelComp, &m_BPanelComp, &m_FPanelComp, &m_WPanelComp})
    if (!CheckPossbleItem(ref->get())) return false;
  return true;
}

bool EBoard::CheckBoardMission() const {
  if (!m_DpanelComp) return false;
  const Panel* floor = Info(m_DpanelComp->m_PanelType);
  if (!floor || !floor->TogetherMission) return false;
  for (const auto* ref : {&m_SPanelComp, &m_MPanelComp, &m_BPanelComp, &m_FPanelComp, &m_WPanelComp})
    if (!CheckPossbleTogetherMission(ref->get())) return false;
  return true;
}

std::vector<EBoard*> EBoard::GetSteleBoads(int shape) const {
  std::vector<int> offsets;
  switch (shape) {
    case 1: if (X >= 8) return {}; offsets = {0, 1}; break;
    case 2: offsets = {0, 9}; break;
    case 3: if (X >= 8) return {}; offsets = {0, 1, 9, 10}; break;
    case 4: if (X >= 7) return {}; offsets = {0, 1, 2, 9, 10, 11}; break;
    case 5: if (X >= 8) return {}; offsets = {0, 1, 9, 10, 18, 19}; break;
    default: return {};
  }
  std::vector<EBoard*> cells;
  for (int o : offsets) {
    if (INDEX + o > 80) return {};
    EBoard* c = Cell(INDEX + o);
    if (!c || c->m_SPanelComp) return {};
    cells.push_back(c);
  }
  return cells;
}

ConveyerBeltDir EBoard::GeDirOtherBoard(const EBoard& c, const EBoard& o) {
  if (o.X < c.X) return ConveyerBeltDir::Left;
  if (o.X > c.X) return ConveyerBeltDir::Right;
  if (o.Y < c.Y) return ConveyerBeltDir::Top;
  return ConveyerBeltDir::Bottom;
}

bool EBoard::IsArroundBoard(const EBoard& c, const EBoard& o) {
  return std::abs(c.X - o.X) + std::abs(c.Y - o.Y) == 1;
}

ConveyerBeltDir EBoard::GetArroundDir(const EBoard& c, const EBoard& o) { return GeDirOtherBoard(c, o); }

void EBoard::ListEboard_Add() {
  for (const auto& ref : List_EBoard)
    if (ref.get() == this) return;
  List_EBoard.push_back(this);
}

void EBoard::ListEboard_Clear() { List_EBoard.clear(); }

void EBoard::ConveyerBeltSetting() {
  EditorManager* editor = EditorManager::Instance.get();
  const auto* belt = editor ? dynamic_cast<const PanelComp*>(editor->SelectComp()) : nullptr;
  if (!belt || belt->m_PanelType != PanelType::ConveyerBelt || List_EBoard.size() < 2) return;
  std::vector<EBoard*> chain;
  for (const auto& ref : List_EBoard) {
    EBoard* c = ref.get();
    if (!c) return;
    // A step to a cell that is not a side neighbour has no side to run through.
    if (!chain.empty() && !IsArroundBoard(*chain.back(), *c)) {
      editor->SetNotice("belt not laid: each step of the drag must go to a side neighbour");
      return;
    }
    chain.push_back(c);
  }
  const int first = chain.front()->INDEX;
  const std::size_t n = chain.size();
  for (std::size_t i = 0; i < n; ++i) {
    ConveyerBeltInfo& info = chain[i]->m_ConveyerBeltInfo;
    info.WaropIndex = first;
    if (i == 0) {
      info.Type = ConveyerBeltType::Start;
      info.Dir_In = ConveyerBeltDir::Left;
      info.Dir_Out = GeDirOtherBoard(*chain[0], *chain[1]);
    } else if (i + 1 < n) {
      info.Type = ConveyerBeltType::Mid;
      info.Dir_In = GeDirOtherBoard(*chain[i], *chain[i - 1]);
      info.Dir_Out = GeDirOtherBoard(*chain[i], *chain[i + 1]);
    } else {
      info.Type = ConveyerBeltType::End;
      info.Dir_In = GeDirOtherBoard(*chain[i], *chain[i - 1]);
      info.Dir_Out = ConveyerBeltDir::Right;
    }
  }
  for (EBoard* c : chain) c->ConveyerBeltUpdate(true);
}

void EBoard::ConveyerBeltUpdate(bool save) {
  ConveyerBeltInfo& info = m_ConveyerBeltInfo;
  const int in = static_cast<int>(info.Dir_In);
  const int out = static_cast<int>(info.Dir_Out);
  BPanel_Img.shown = m_BPanelComp != nullptr;
  BPanel_Img.flipped = false;
  if (std::abs(in - out) == 2) {
    BPanel_Img.sprite = ConveyerBelt1;
    BPanel_Img.angle = in * -90.f;
  } else if (Extensions::Next(info.Dir_Out) == info.Dir_In) {
    BPanel_Img.sprite = ConveyerBelt2;
    BPanel_Img.angle = in * -90.f;
  } else {
    BPanel_Img.sprite = ConveyerBelt2;
    BPanel_Img.angle = in * 90.f;
    BPanel_Img.flipped = true;
  }
  // An end next to the start of its chain closes the loop.
  if (info.Type == ConveyerBeltType::End || info.Type == ConveyerBeltType::Start) {
    const ConveyerBeltType other =
        info.Type == ConveyerBeltType::End ? ConveyerBeltType::Start : ConveyerBeltType::End;
    EditorManager* editor = EditorManager::Instance.get();
    EBoard* mate = nullptr;
    if (editor)
      for (const auto& ref : editor->m_ListEBoard)
        if (EBoard* c = ref.get(); c && c != this && c->m_BPanelComp &&
                                   c->m_BPanelComp->m_PanelType == PanelType::ConveyerBelt &&
                                   c->m_ConveyerBeltInfo.Type == other && c->m_ConveyerBeltInfo.WaropIndex == info.WaropIndex) {
          mate = c;
          break;
        }
    if (mate && IsArroundBoard(*this, *mate)) {
      EBoard* start = info.Type == ConveyerBeltType::Start ? this : mate;
      EBoard* end = info.Type == ConveyerBeltType::End ? this : mate;
      start->m_ConveyerBeltInfo.Dir_In = GeDirOtherBoard(*start, *end);
      end->m_ConveyerBeltInfo.Dir_Out = GeDirOtherBoard(*end, *start);
      start->m_ConveyerBeltInfo.Type = ConveyerBeltType::Mid;
      end->m_ConveyerBeltInfo.Type = ConveyerBeltType::Mid;
      (start == this ? end : start)->ConveyerBeltUpdate(true);
      ConveyerBeltUpdate(save);
      return;
    }
  }
  if (info.Type == ConveyerBeltType::Mid || !m_BPanelComp) {
    BPanel_Img_Sub.shown = false;
  } else {
    const ConveyerBeltDir open = info.Type == ConveyerBeltType::Start ? info.Dir_In : info.Dir_Out;
    BPanel_Img_Sub.sprite = ConveyerBelt3;
    BPanel_Img_Sub.shown = true;
    switch (open) {
      case ConveyerBeltDir::Left: BPanel_Img_Sub.at = {10, -40}; BPanel_Img_Sub.angle = 90; break;
      case ConveyerBeltDir::Top: BPanel_Img_Sub.at = {40, -10}; BPanel_Img_Sub.angle = 0; break;
      case ConveyerBeltDir::Right: BPanel_Img_Sub.at = {70, -40}; BPanel_Img_Sub.angle = 90; break;
      case ConveyerBeltDir::Bottom: BPanel_Img_Sub.at = {40, -70}; BPanel_Img_Sub.angle = 0; break;
    }
  }
  if (save) SaveCopyData();
}

void EBoard::Update() {
  if (!MouseOver) return;
  const float wheel = host::Input::mouseScrollDelta().y;
  if (wheel != 0) Wheel(wheel);
}

void EBoard::Wheel(float steps) {
  EditorManager* editor = EditorManager::Instance.get();
  const bool control = editor && editor->isControl;
  const PanelComp* w = m_WPanelComp.get();
  if (control) {
    if (!w || (w->m_PanelType != PanelType::Warp_In && w->m_PanelType != PanelType::Warp_Out)) return;
    m_WPanelValue = steps < 0 ? std::max(0, m_WPanelValue - 1) : m_WPanelValue + 1;
    WPanel_Text.text = std::to_string(m_WPanelValue);
    WPanel_Text.shown = true;
    SaveCopyData();
    return;
  }
  if (!m_BPanelComp || m_BPanelComp->m_PanelType != PanelType::ConveyerBelt) return;
  ConveyerBeltInfo& info = m_ConveyerBeltInfo;
  if (info.Type == ConveyerBeltType::Mid) return;
  ConveyerBeltDir& side = info.Type == ConveyerBeltType::End ? info.Dir_Out : info.Dir_In;
  side = steps < 0 ? Extensions::Next(side) : Extensions::Before(side);
  ConveyerBeltUpdate(true);
}

void EBoard::LeftAction() {
  EditorManager* editor = EditorManager::Instance.get();
  Comp* entry = editor ? editor->SelectComp() : nullptr;
  if (!entry) return;
  ListEboard_Add();
  if (auto* item = dynamic_cast<ItemComp*>(entry)) SetItem(item, true);
  else if (auto* panel = dynamic_cast<PanelComp*>(entry)) SetPanel_Click(panel);
  else if (auto* drop = dynamic_cast<DropComp*>(entry)) SetDropDir(drop, true);
  else if (auto* etc = dynamic_cast<EtcComp*>(entry)) SetEtc(etc);
}

void EBoard::RightAction() {
  EditorManager* editor = EditorManager::Instance.get();
  Comp* entry = editor ? editor->SelectComp() : nullptr;
  if (!entry) return;
  if (auto* item = dynamic_cast<ItemComp*>(entry)) DeleteItem(item);
  else if (auto* panel = dynamic_cast<PanelComp*>(entry)) DeletePanel(panel);
  else if (auto* drop = dynamic_cast<DropComp*>(entry)) DeleteDropDir(drop);
  else if (auto* etc = dynamic_cast<EtcComp*>(entry)) DeleteEtc(etc);
}

void EBoard::OnPointerDown(const host::PointerEvent& e) {
  if (e.button == 2) return;
  isDown = true;
  if (e.button == 0) {
    isLeftDown = true;
    LeftAction();
  } else {
    isLeftDown = false;
    RightAction();
  }
}

void EBoard::OnPointerEnter(const host::PointerEvent&) {
  MouseOver = true;
  if (!isDown) return;
  if (isLeftDown) LeftAction();
  else RightAction();
}

void EBoard::OnPointerExit(const host::PointerEvent&) { MouseOver = false; }

void EBoard::OnPointerUp(const host::PointerEvent&) {
  isDown = false;
  ConveyerBeltSetting();
  ListEboard_Clear();
}

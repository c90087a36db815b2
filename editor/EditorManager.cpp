#include "editor/EditorManager.h"

#include <algorithm>
#include <filesystem>

#include "editor/CompManager.h"
#include "frame/DataManager.h"
#include "frame/SceneHandOver.h"
#include "frame/StagePack.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/Transform.h"
#include "host/view/Input.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIToggle.h"

namespace {

constexpr const char* kGroups[] = {"DefaultDropSpawn", "FoodDropSpawn",   "SpiralDropSpawn",    "DonutDropSpawn",
                                   "TimeBombDropSpawn", "MysterytDropSpawn", "ChameleonDropSpawn", "KeyDropSpawn"};

using Line = std::array<bool, Stage::kLine>;

// The column (X) or row (Y) spawn line of a kind.
Line& SpawnLine(Stage& s, int type, bool x) {
  Line* const columns[] = {&s.defaultSpawnLine, &s.foodSpawnLine,     &s.SpiralSpawnLine,    &s.DonutSpawnLine,
                           &s.TimeBombSpawnLine, &s.MysterySpawnLine, &s.ChameleonSpawnLine, &s.KeySpawnLine};
  Line* const rows[] = {&s.defaultSpawnLineY,  &s.foodSpawnLineY,     &s.SpiralSpawnLineY,    &s.DonutSpawnLineY,
                        &s.TimeBombSpawnLineY, &s.MysterySpawnLineY, &s.ChameleonSpawnLineY, &s.KeySpawnLineY};
  return x ? *columns[type] : *rows[type];
}

template <class K>
void Count(std::vector<std::pair<K, int>>& counts, K kind, int plus) {
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it->first != kind) continue;
    it->second += plus;
    if (it->second <= 0) counts.erase(it);
    return;
  }
  if (plus > 0) counts.emplace_back(kind, plus);
}

}  // namespace

const char* EditorManager::ToggleName(TOGGLE_TYPE type) {
  static constexpr const char* names[] = {"DEFAULT", "FOOD", "SPIRAL", "DONUT", "TIMEBOMB", "MYSTERY", "CHAMELEON", "KEY"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < kToggleTypes ? names[i] : "NUM";
}

std::vector<host::Ref<host::UIToggle>>& EditorManager::Toggles(TOGGLE_TYPE type) {
  std::vector<host::Ref<host::UIToggle>>* lists[] = {&List_Toggle_Default,  &List_Toggle_Food,    &List_Toggle_Spiral,
                                                     &List_Toggle_Donut,    &List_Toggle_TimeBomb, &List_Toggle_Mystery,
                                                     &List_Toggle_Chameleon, &List_Toggle_Key};
  return *lists[static_cast<int>(type)];
}

void EditorManager::Awake() {
  Instance = this;
  const auto find = [&](std::string_view path) -> host::GameObject* {
    host::Transform* t = transform().Find(path);
    return t ? t->gameObject() : nullptr;
  };
  if (auto* o = find("TextInfo")) TextInfo = o->GetComponent<host::UILabel>();
  EditorField = find("EditorField");
  if (auto* o = find("CheckGroups/ToggleSwitch")) ToggleSwitch = o->GetComponent<host::UIToggle>();
  if (auto* o = find("CheckGroups/ToggleSwitch/XroY")) ToggleSwitchText = o->GetComponent<host::UILabel>();
  for (int g = 0; g < kToggleTypes; ++g) {
    auto& list = Toggles(static_cast<TOGGLE_TYPE>(g));
    list.clear();
    host::Transform* group = transform().Find(std::string("CheckGroups/") + kGroups[g]);
    if (!group) continue;
    for (int i = 0; i < group->childCount(); ++i)
      if (auto* box = group->GetChild(i)->gameObject()->GetComponent<host::UIToggle>()) list.push_back(box);
  }
}

void EditorManager::Start() {
  CreateCells();
  LoadStage();
}

void EditorManager::OnDestroy() {
  Destory_Scene();
  EBoard::ListEboard_Clear();
  EBoard::isDown = false;
  EBoard::isLeftDown = true;
  if (Instance.get() == this) Instance.reset();
}

void EditorManager::SetSelectComp(Comp* entry) {
  const bool drop = dynamic_cast<DropComp*>(entry) != nullptr;
  for (const auto& ref : m_ListEBoard)
    if (EBoard* c = ref.get()) c->Drop_EBoard.layerShown = drop;
  m_SelectComp = entry;
}

EBoard* EditorManager::GetEBoard(int index) const {
  if (index < 0 || index >= static_cast<int>(m_ListEBoard.size())) return nullptr;
  return m_ListEBoard[index].get();
}

void EditorManager::CreateCells() {
  m_ListEBoard.clear();
  if (!EditorField) return;
  for (int y = 0; y < Stage::kLine; ++y)
    for (int x = 0; x < Stage::kLine; ++x) {
      host::GameObject* o = host::Instantiate(EBoard_Prefab, &EditorField->transform());
      if (!o) return;
      o->transform().SetLocalPosition({x * CellWidth, -y * CellHight, 0});
      o->transform().SetLocalScale({1, 1, 1});
      o->SetLayer(EditorField->layer());
      EBoard* cell = o->GetComponent<EBoard>();
      if (!cell) cell = o->AddComponent<EBoard>();
      cell->X = x;
      cell->Y = y;
      cell->INDEX = y * 9 + x;
      cell->Edit_Mgr = this;
      m_ListEBoard.push_back(cell);
    }
}

Stage EditorManager::BlankStage() {
  Stage s;
  for (auto& p : s.panels) p.listinfo = {PanelData{PanelType::Default_Full, -1, 0, std::nullopt}};
  s.items.fill(ItemType::Normal);
  s.colors.fill(ColorType::Rnd);
  s.defaultSpawnLine.fill(true);
  for (int c = 0; c < 4; ++c) s.appearColor[c] = true;
  s.missionInfo.clear();
  return s;
}

void EditorManager::SetNotice(std::string line) {
  notice_ = std::move(line);
  DrawTextInfo();
}

std::optional<std::string> EditorManager::StageFile() const {
  const auto folder = DataManager::SetFolder(m_Set);
  if (!folder) return std::nullopt;
  return *folder + std::to_string(m_Stage) + ".txt";
}

namespace {

// Every reason on the log, the last one for the count text.
std::string Reasons(const std::vector<std::string>& errors) {
  for (const auto& e : errors) Util::Debug::LogWarning("editor: " + e);
  return errors.empty() ? std::string("refused") : errors.back();
}

std::filesystem::path PackedStage(int stage) { return host::Resources::Root() / DataManager::StageResource(stage); }

}  // namespace

void EditorManager::LoadStage() {
  notice_.clear();
  diskFault_.clear();
  const std::string name = "stage " + std::to_string(m_Stage);
  const auto file = StageFile();
  std::optional<Stage> record;
  std::error_code ec;
  if (file && std::filesystem::exists(*file, ec)) {
    std::vector<std::string> errors;
    if (StagePack::PackRecord(*file, PackedStage(m_Stage), errors)) {
      record = DataManager::LoadStage(m_Stage, m_Set);
    } else {
      diskFault_ = Reasons(errors);
      notice_ = name + ": " + diskFault_ + " (not packed; Save and Play keep the file, New replaces it)";
      record = DataManager::LoadFromFile<Stage>(*file);
    }
  } else {
    record = DataManager::LoadStage(m_Stage, m_Set);
  }
  if (record) {
    CSD = *record;
  } else {
    CSD = BlankStage();
    if (notice_.empty()) notice_ = name + " did not load: editing a blank stage, nothing saved until Save";
    Util::Debug::LogWarning("editor: " + notice_);
  }
  ShowRecord();
}

void EditorManager::ShowRecord() {
  for (const auto& ref : m_ListEBoard)
    if (EBoard* c = ref.get()) c->Reset();
  if (CSD.DropDirs.empty()) CSD.DropDirs.assign(Stage::kCells, {DROP_DIR::U});
  if (CSD.DropDirs.size() < Stage::kCells) CSD.DropDirs.resize(Stage::kCells, {DROP_DIR::U});
  for (const auto& ref : m_ListEBoard) {
    EBoard* c = ref.get();
    if (!c) continue;
    const int i = c->INDEX;
    c->IninDropDir(CSD.DropDirs[i]);
    for (const PanelData& d : CSD.panels[i].listinfo) {
      PanelComp* entry = CompManager::GetPanelComp(d.paneltype, d.defence, d.value);
      if (d.paneltype == PanelType::Stele) c->m_SPanelValue = d.value;
      c->SetPanel(entry, false);
      if (d.paneltype == PanelType::ConveyerBelt && entry) {
        if (d.addData)
          if (auto info = DataManager::Deserialize<ConveyerBeltInfo>(*d.addData)) c->m_ConveyerBeltInfo = *info;
        c->ConveyerBeltUpdate(false);
      }
    }
    c->m_ItemComp.reset();
    c->Item_Img = {};
    c->SetItem(CompManager::GetItemComp(CSD.items[i], CSD.colors[i]), false);
    c->Etc_Img = {};
    if (std::find(CSD.focus.begin(), CSD.focus.end(), i) != CSD.focus.end())
      if (EtcComp* focus = CompManager::GetEtcComp(EtcType::Focus)) {
        c->Etc_Img = focus->m_Image;
        c->Etc_Img.shown = true;
      }
  }
  ToggleBoxLoad();
  TextInfoUpdate();
}

bool EditorManager::SaveStage() {
  ToggleBoxSave();
  bool gravity = false;
  for (const auto& list : CSD.DropDirs)
    for (DROP_DIR d : list) gravity = gravity || d != DROP_DIR::U;
  CSD.isUseGravity = gravity;
  if (!gravity) {
    for (auto& list : CSD.DropDirs) std::fill(list.begin(), list.end(), DROP_DIR::U);
    // Without gravity the row lines are unused; they go back to what an unset line reads as.
    Stage defaults;
    for (int g = 0; g < kToggleTypes; ++g) SpawnLine(CSD, g, false) = SpawnLine(defaults, g, false);
  }
  const std::string name = "stage " + std::to_string(m_Stage);
  if (!diskFault_.empty()) {
    SetNotice(name + " not saved: its file has a fault (" + diskFault_ + "); mend it or press New");
    return false;
  }
  std::string error;
  std::error_code ec;
  const auto text = DataManager::Serialize(CSD, &error);
  std::vector<std::string> faults = text ? StagePack::StageFaults(*text) : std::vector<std::string>{error};
  if (!faults.empty()) {
    SetNotice(name + " not saved: " + Reasons(faults));
    return false;
  }
  const auto file = StageFile();
  if (file) std::filesystem::create_directories(std::filesystem::path(*file).parent_path(), ec);
  if (!file || !DataManager::SaveStage(m_Stage, CSD, m_Set)) {
    SetNotice(name + " not saved: the file could not be written (see the log)");
    return false;
  }
  std::vector<std::string> errors;
  if (!StagePack::PackRecord(*file, PackedStage(m_Stage), errors)) {
    SetNotice(name + " saved but not packed: " + Reasons(errors));
    return false;
  }
  SetNotice("");
  return true;
}

void EditorManager::NewStage() {
  std::error_code ec;
  if (const auto file = StageFile()) std::filesystem::create_directories(std::filesystem::path(*file).parent_path(), ec);
  if (!DataManager::SaveStage(m_Stage, BlankStage(), m_Set)) {
    SetNotice("new stage not saved: the file could not be written (see the log)");
    return;
  }
  LoadStage();
}

bool EditorManager::PlayGame() {
  if (!SaveStage()) return false;
  Destory_Scene();
  SceneHandOver::Set(EditorToPlayKey, 1);
  SceneHandOver::Set(SaveStageKey, m_Stage);
  SceneHandOver::Set(DataSetKey, m_Set);
  host::SceneManager::LoadScene(kPlayScene);
  return true;
}

void EditorManager::ToggleBoxSave() {
  for (int g = 0; g < kToggleTypes; ++g) {
    Line& line = SpawnLine(CSD, g, ToggleOn);
    const auto& boxes = Toggles(static_cast<TOGGLE_TYPE>(g));
    for (std::size_t i = 0; i < boxes.size() && i < line.size(); ++i)
      if (boxes[i]) line[i] = boxes[i]->value();
  }
}

void EditorManager::ToggleBoxLoad() {
  ToggleBoxEmptyCheck();
  for (int g = 0; g < kToggleTypes; ++g) {
    const Line& line = SpawnLine(CSD, g, ToggleOn);
    const auto& boxes = Toggles(static_cast<TOGGLE_TYPE>(g));
    for (std::size_t i = 0; i < boxes.size() && i < line.size(); ++i)
      if (boxes[i]) boxes[i]->Set(line[i]);
  }
}

void EditorManager::ToggleBoxEmptyCheck() {
  // The record's lines are always nine long: a null or missing line (column or row) was read as its
  // default when the stage loaded, so there is nothing to fill here.
}

void EditorManager::clickAllCheckToggle(TOGGLE_TYPE idxType) {
  host::Transform* box = transform().Find(std::string("CheckGroups/AllCheckGroups/") + ToggleName(idxType));
  auto* all = box ? box->gameObject()->GetComponent<host::UIToggle>() : nullptr;
  if (!all) return;
  for (const auto& ref : Toggles(idxType))
    if (ref) ref->Set(all->value());
}

void EditorManager::TextInfoInit() {
  Dic_TextInfo_Item.clear();
  Dic_TextInfo_Panel.clear();
}

void EditorManager::SetTextInfo(ItemType type, int plus) {
  if (type == ItemType::Normal) return;
  Count(Dic_TextInfo_Item, type, plus);
}

void EditorManager::SetTextInfo(PanelType type, int plus) {
  if (type == PanelType::Default_Full) return;
  Count(Dic_TextInfo_Panel, type, plus);
}

void EditorManager::TextInfoUpdate() {
  TextInfoInit();
  for (const auto& ref : m_ListEBoard) {
    const EBoard* c = ref.get();
    if (!c) continue;
    if (c->m_ItemComp) SetTextInfo(c->m_ItemComp->m_ItemType, 1);
    for (const auto* layer : {&c->m_SPanelComp, &c->m_MPanelComp, &c->m_BPanelComp, &c->m_FPanelComp, &c->m_WPanelComp})
      if (const PanelComp* p = layer->get()) SetTextInfo(p->m_PanelType, 1);
  }
  DrawTextInfo();
}

void EditorManager::DrawTextInfo() {
  std::string text = notice_.empty() ? "" : notice_ + "\n";
  for (const auto& [kind, n] : Dic_TextInfo_Item)
    text += std::string(host::EnumToName(kind)) + "\n<color=yellow>" + std::to_string(n) + "</color>\n";
  for (const auto& [kind, n] : Dic_TextInfo_Panel)
    text += std::string(host::EnumToName(kind)) + "\n<color=yellow>" + std::to_string(n) + "</color>\n";
  text_ = text;
  if (TextInfo) TextInfo->SetText(text);
}

std::string EditorManager::countText() const { return text_; }

void EditorManager::Destory_Scene() { CompManager::Destory_Comp(); }

void EditorManager::Update() {
  isControl = host::Input::GetKey(host::KeyCode::LeftControl);
  if (ToggleSwitch && ToggleSwitch->value() != ToggleOn) {
    ToggleBoxSave();
    ToggleOn = ToggleSwitch->value();
    ToggleBoxLoad();
    if (ToggleSwitchText) ToggleSwitchText->SetText(ToggleOn ? "X" : "Y");
  }
}

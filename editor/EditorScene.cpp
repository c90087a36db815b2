#include "editor/EditorScene.h"

#include <functional>
#include <sstream>

#include "editor/CompManager.h"
#include "editor/EditorManager.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/Transform.h"
#include "host/io/Number.h"
#include "host/io/Resources.h"
#include "host/view/Collider2D.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIToggle.h"

namespace {

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> out;
  std::string field;
  for (char c : line) {
    if (c == '|') {
      out.push_back(field);
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  out.push_back(field);
  for (auto& f : out) {
    while (!f.empty() && f.front() == ' ') f.erase(f.begin());
    while (!f.empty() && f.back() == ' ') f.pop_back();
  }
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

host::GameObject* Make(const std::string& name, host::Transform* parent, host::Vector2 at) {
  host::GameObject* o = host::GameObject::Create(name, parent);
  if (parent) o->SetLayer(parent->gameObject()->layer());
  o->transform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

host::BoxCollider2D* Box(host::GameObject* o, float w, float h, int depth) {
  auto* box = o->AddComponent<host::BoxCollider2D>();
  box->SetSize({w, h});
  box->SetDepth(depth);
  return box;
}

constexpr float kPitch = 80;

}  // namespace

std::optional<std::vector<EditorScene::Row>> EditorScene::ParsePalette(std::string_view text, std::string& error) {
  std::vector<Row> rows;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const auto f = Split(line);
    const auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    if (f.size() != 6) return bad("needs 6 fields (button|kind|type|colour|defence|value), has " + std::to_string(f.size()));
    Row r;
    r.button = f[0];
    if (r.button.empty()) return bad("no button name");
    const auto kind = host::EnumFromName<CompType>(f[1]);
    if (!kind) return bad("kind \"" + f[1] + "\" is none of Item, Panel, Drop, Etc");
    r.kind = *kind;
    const auto defence = host::ParseNumber<int>(f[4]);
    const auto value = host::ParseNumber<int>(f[5]);
    if (!defence || !value) return bad("defence and value must be whole numbers");
    r.defence = *defence;
    r.value = *value;
    switch (r.kind) {
      case CompType::Item: {
        const auto t = host::EnumFromName<ItemType>(f[2]);
        const auto c = host::EnumFromName<ColorType>(f[3]);
        if (!t || !c) return bad("no piece kind \"" + f[2] + "\" in colour \"" + f[3] + "\"");
        r.item = *t;
        r.colour = *c;
        break;
      }
      case CompType::Panel: {
        const auto t = host::EnumFromName<PanelType>(f[2]);
        if (!t) return bad("no layer kind \"" + f[2] + "\"");
        r.panel = *t;
        break;
      }
      case CompType::Drop: {
        const auto t = host::EnumFromName<DROP_DIR>(f[2]);
        if (!t) return bad("no drop direction \"" + f[2] + "\"");
        r.drop = *t;
        break;
      }
      case CompType::Etc:
        if (!host::EnumFromName<EtcType>(f[2])) return bad("no mark \"" + f[2] + "\"");
        break;
    }
    rows.push_back(std::move(r));
  }
  if (rows.empty()) {
    error = "no entries";
    return std::nullopt;
  }
  return rows;
}

std::optional<std::vector<EditorScene::Row>> EditorScene::LoadPalette() {
  const auto text = host::Resources::LoadText("Editor/palette");
  if (!text) {
    Util::Debug::LogError("Editor/palette: not in the resource folder");
    return std::nullopt;
  }
  std::string error;
  auto rows = ParsePalette(*text, error);
  if (!rows) Util::Debug::LogError("Editor/palette: " + error);
  return rows;
}

std::string EditorScene::PictureOf(const Row& row) {
  switch (row.kind) {
    case CompType::Item: {
      std::string base;
      switch (row.item) {
        case ItemType::Normal: base = "piece"; break;
        case ItemType::Line_X: base = "line_x"; break;
        case ItemType::Line_Y: base = "line_y"; break;
        case ItemType::Line_C: base = "cross"; break;
        case ItemType::Bomb: base = "bomb"; break;
        case ItemType::Butterfly: base = "butterfly"; break;
        case ItemType::TimeBomb: base = "time_bomb"; break;
        case ItemType::Chameleon: base = "chameleon"; break;
        case ItemType::JellyBear: base = "jelly_bear"; break;
        case ItemType::Key: base = "key"; break;
        case ItemType::Mystery: base = "mystery"; break;
        case ItemType::Misson_Food1: return "food_strawberry_cake";
        case ItemType::Misson_Food2: return "food_chocolate";
        case ItemType::Misson_Food3: return "food_mint_cake";
        case ItemType::Misson_Food4: return "food_parfait";
        default: return Lower(std::string(host::EnumToName(row.item)));
      }
      if (row.colour == ColorType::None) return base;
      // A random colour shows as the piece's first colour.
      const ColorType c = row.colour == ColorType::Rnd ? ColorType::RED : row.colour;
      return base + "_" + Lower(std::string(host::EnumToName(c)));
    }
    case CompType::Panel:
      // The plain floor has no picture of its own on the board.
      if (row.panel == PanelType::Default_Full) return "mask_square";
      // "panel_<kind>_<hit points>" as the board draws it; a kind with one picture drops the number.
      return "panel_" + std::string(host::EnumToName(row.panel)) +
             (row.defence > 0 ? "_" + std::to_string(row.defence) : std::string());
    case CompType::Drop: return "gravity_arrow";
    case CompType::Etc: return "icon_position";
  }
  return "placeholder";
}

EditorManager* EditorScene::Build(host::Transform* parent, const std::vector<Row>& palette, int stage, int set) {
  host::GameObject* root = Make("EditorMode", parent, {0, 0});
  host::GameObject* info = Make("TextInfo", &root->transform(), {760, 60});
  info->AddComponent<host::UILabel>();
  host::GameObject* field = Make("EditorField", &root->transform(), {-960, 440});

  // The palette: one button per group, its entries in the list beside it.
  host::GameObject* buttons = Make("Palette", &root->transform(), {-160, 500});
  std::vector<std::string> order;
  for (const Row& r : palette)
    if (std::find(order.begin(), order.end(), r.button) == order.end()) order.push_back(r.button);
  for (std::size_t b = 0; b < order.size(); ++b) {
    const float bx = static_cast<float>(b % 10) * 70.f, by = -static_cast<float>(b / 10) * 70.f;
    host::GameObject* button = Make(order[b], &buttons->transform(), {bx, by});
    Box(button, 60, 60, 10);
    host::GameObject* list = Make("Extension", &button->transform(), {70, 0});
    int n = 0;
    for (const Row& r : palette) {
      if (r.button != order[b]) continue;
      host::GameObject* o = Make(order[b] + " " + std::to_string(n), &list->transform(), {0, -60.f * n});
      Box(o, 60, 60, 20);
      Comp* c = nullptr;
      switch (r.kind) {
        case CompType::Item: {
          auto* e = o->AddComponent<ItemComp>();
          e->m_ItemType = r.item;
          e->m_ColorType = r.colour;
          c = e;
          break;
        }
        case CompType::Panel: {
          auto* e = o->AddComponent<PanelComp>();
          e->m_PanelType = r.panel;
          e->Defence = r.defence;
          e->Value = r.value;
          c = e;
          break;
        }
        case CompType::Drop: {
          auto* e = o->AddComponent<DropComp>();
          e->m_DropDir = r.drop;
          c = e;
          break;
        }
        case CompType::Etc: c = o->AddComponent<EtcComp>(); break;
      }
      c->m_Image.sprite = PictureOf(r);
      c->m_Image.shown = true;
      ++n;
    }
    button->AddComponent<CompManager>();
  }

  // The spawn-line check boxes: the X/Y switch, one "all" box per group and nine per group.
  static constexpr const char* groups[] = {"DefaultDropSpawn", "FoodDropSpawn",   "SpiralDropSpawn",
                                           "DonutDropSpawn",   "TimeBombDropSpawn", "MysterytDropSpawn",
                                           "ChameleonDropSpawn", "KeyDropSpawn"};
  host::GameObject* checks = Make("CheckGroups", &root->transform(), {-40, 20});
  host::GameObject* sw = Make("ToggleSwitch", &checks->transform(), {0, 30});
  Box(sw, 30, 30, 10);
  auto* swToggle = sw->AddComponent<host::UIToggle>();
  host::GameObject* xy = Make("XroY", &sw->transform(), {30, 0});
  xy->AddComponent<host::UILabel>()->SetText("X");
  host::GameObject* all = Make("AllCheckGroups", &checks->transform(), {0, 0});
  for (int g = 0; g < EditorManager::kToggleTypes; ++g) {
    const auto type = static_cast<EditorManager::TOGGLE_TYPE>(g);
    host::GameObject* box = Make(EditorManager::ToggleName(type), &all->transform(), {0, -34.f * g});
    Box(box, 30, 30, 10);
    box->AddComponent<host::UIToggle>();
    host::GameObject* group = Make(groups[g], &checks->transform(), {40, -34.f * g});
    for (int i = 0; i < Stage::kLine; ++i) {
      host::GameObject* line = Make(std::to_string(i), &group->transform(), {34.f * i, 0});
      Box(line, 30, 30, 10);
      line->AddComponent<host::UIToggle>();
    }
  }

  auto* editor = root->AddComponent<EditorManager>();
  swToggle->Set(true);
  editor->m_Stage = stage;
  editor->m_Set = set;
  editor->EBoard_Prefab = host::Templates::Register("editor/EBoard", [](host::GameObject& cell) {
    auto* box = cell.AddComponent<host::BoxCollider2D>();
    box->SetSize({kPitch, kPitch});
    box->SetOffset({kPitch / 2, -kPitch / 2});
    box->SetDepth(5);
    cell.AddComponent<EBoard>();
  });
  (void)field;
  return editor;
}

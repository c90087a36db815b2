#include "frame/StageCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <type_traits>

#include "host/io/JsonForm.h"

namespace {

using nlohmann::json;

template <class T>
struct ElementOf {
  using type = void;
};
template <class V, class A>
struct ElementOf<std::vector<V, A>> {
  using type = V;
};
template <class V, std::size_t N>
struct ElementOf<std::array<V, N>> {
  using type = V;
};

// Edit distance, letters compared without case ("MystarySpawnLine" is one from "MysterySpawnLine").
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Where a member stands in the file ("panels[3].listinfo[0]"), spelt out only for a finding.
struct Where {
  const Where* parent = nullptr;
  std::string_view name;
  std::size_t index = 0;
  bool isIndex = false;

  std::string Text() const {
    std::string out = parent ? parent->Text() : std::string();
    if (isIndex) return out + "[" + std::to_string(index) + "]";
    if (name.empty()) return out;
    return out.empty() ? std::string(name) : out + "." + std::string(name);
  }
};

// Every member of `j` that record T does not declare, with its path and T's nearest name; the
// members holding records (or lists of them) are walked in turn. Only objects the reader accepted
// come here, so the shapes are T's.
template <host::JsonRecord T>
void UnknownKeys(const json& j, const Where& at, std::vector<StageCheck::Finding>& out) {
  if (!j.is_object()) return;
  const auto fields = T::JsonFields();
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const bool known = std::apply([&](const auto&... field) { return ((field.name == key) || ...); }, fields);
    if (!known) {
      std::string_view nearest;
      std::size_t best = std::string::npos;
      std::apply(
          [&](const auto&... field) {
            (([&] {
               const std::size_t d = Distance(key, field.name);
               if (d < best) best = d, nearest = field.name;
             }()),
             ...);
          },
          fields);
      const std::string path = Where{&at, key}.Text();
      out.push_back({path + ": unknown key (the nearest known key is \"" + std::string(nearest) + "\"); it is ignored"});
    }
  }
  std::apply(
      [&](const auto&... field) {
        (([&] {
           using M = std::remove_cvref_t<decltype(std::declval<T&>().*(field.member))>;
           if constexpr (host::JsonRecord<M> || host::JsonRecord<typename ElementOf<M>::type>) {
             const auto it = j.find(field.name);
             if (it == j.end()) return;
             const Where here{&at, field.name};
             if constexpr (host::JsonRecord<M>) {
               UnknownKeys<M>(*it, here, out);
             } else {
               if (!it->is_array()) return;
               for (std::size_t i = 0; i < it->size(); ++i)
                 UnknownKeys<typename ElementOf<M>::type>((*it)[i], Where{&here, {}, i, true}, out);
             }
           }
         }()),
         ...);
      },
      fields);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The whole-number settings of spawns: counts are of pieces on the board, intervals of moves.
void SpawnSettings(const Stage& s, std::vector<StageCheck::Finding>& out) {
  std::apply(
      [&](const auto&... field) {
        (([&] {
           using M = std::remove_cvref_t<decltype(s.*(field.member))>;
           if constexpr (std::is_same_v<M, int>) {
             const std::string_view name = field.name;
             const int value = s.*(field.member);
             const bool count = EndsWith(name, "Exist") || EndsWith(name, "SpawnCnt") || EndsWith(name, "SpawnCount");
             const bool moves = EndsWith(name, "Interval") || name == "TimeBomb_FirstCount";
             if (count && value > Stage::kCells) {
               out.push_back({std::string(name) + ": " + std::to_string(value) + " is more pieces than the " +
                              std::to_string(Stage::kCells) + " cells"});
             } else if (moves && value > StageCheck::kMaxMoves) {
               out.push_back({std::string(name) + ": " + std::to_string(value) + " is above " +
                              std::to_string(StageCheck::kMaxMoves) + " moves"});
             }
           }
         }()),
         ...);
      },
      Stage::JsonFields());
}

bool Gate(const Stage& s, MissionType type) {
  switch (type) {
    case MissionType::OrderN: return s.isOrderNMission;
    case MissionType::OrderS: return s.isOrderSMission;
    case MissionType::Wafer: return s.isWaferMission;
    case MissionType::Food: return s.isFoodMission;
    case MissionType::Bear: return s.isBearMission;
    case MissionType::IceCream: return s.isIceCreamMission;
    case MissionType::Jam: return s.isJamMission;
    case MissionType::Stele: return true;
  }
  return false;
}

// The goals whose count the goal manager takes from the layout at the start; their file count is
// not read.
bool CountFromLayout(const MissionInfo& m) {
  switch (m.type) {
    case MissionType::OrderN:
      switch (m.kind) {
        case MissionKind::Bread:
        case MissionKind::LollyCage:
        case MissionKind::IceCage:
        case MissionKind::Bulb:
        case MissionKind::Cracker:
        case MissionKind::Bottle:
        case MissionKind::S_Tree: return true;
        default: return false;
      }
    case MissionType::OrderS: return m.kind == MissionKind::TimeBomb;
    case MissionType::Wafer:
    case MissionType::IceCream:
    case MissionType::Jam:
    case MissionType::Stele: return true;
    default: return false;
  }
}

void Goals(const Stage& s, std::vector<StageCheck::Finding>& out) {
  if (s.limit_Move < 1) {
    out.push_back({"limit_Move: " + std::to_string(s.limit_Move) + " moves (1 to " +
                   std::to_string(StageCheck::kMaxMoves) + "; the stage would fail before any move)"});
  } else if (s.limit_Move > StageCheck::kMaxMoves) {
    out.push_back({"limit_Move: " + std::to_string(s.limit_Move) + " moves (1 to " +
                       std::to_string(StageCheck::kMaxMoves) + "; bonus time spends 0.1 s on every move left)",
                   true});
  }
  // Steles on the board bring their own goal when the file names none.
  int steles = 0;
  for (int cell = 0; cell < Stage::kCells; ++cell)
    for (const PanelData& p : s.panels[cell].listinfo) steles += p.paneltype == PanelType::Stele && p.value == cell;
  if (s.missionInfo.empty()) {
    if (steles == 0) out.push_back({"missionInfo: no goal (the stage would clear before any move)"});
    return;
  }
  bool typed = steles > 0 && s.missionType == MissionType::Stele;
  for (std::size_t i = 0; i < s.missionInfo.size(); ++i) {
    const MissionInfo& m = s.missionInfo[i];
    const std::string where = "missionInfo[" + std::to_string(i) + "]";
    typed = typed || m.type == s.missionType;
    if (!Gate(s, m.type)) {
      out.push_back({where + ".type: " + std::string(host::EnumToName(m.type)) + " goal on a stage whose is" +
                     std::string(host::EnumToName(m.type)) + "Mission is false (it would never be counted)"});
    }
    if (!CountFromLayout(m) && (m.count < 1 || m.count > StageCheck::kMaxGoalCount)) {
      out.push_back({where + ".count: " + std::to_string(m.count) + " " + std::string(host::EnumToName(m.kind)) +
                     " (1 to " + std::to_string(StageCheck::kMaxGoalCount) + ")"});
    }
  }
  if (!typed) {
    out.push_back({"missionType: " + std::string(host::EnumToName(s.missionType)) + ", which no goal of missionInfo is"});
  }
}

void Cells(const json& doc, const Stage& s, std::vector<StageCheck::Finding>& out) {
  if (!doc.contains("panels")) {
    out.push_back({"panels: missing (every cell would be a plain floor)"});
  } else {
    const bool any = std::any_of(s.panels.begin(), s.panels.end(), [](const Pannels& p) {
      return std::none_of(p.listinfo.begin(), p.listinfo.end(), [](const PanelData& d) {
        return d.paneltype == PanelType::Default_Empty || d.paneltype == PanelType::Creator_Empty;
      });
    });
    if (!any) out.push_back({"panels: no cell is on the board (every cell is empty)"});
  }
  for (int cell = 0; cell < Stage::kCells; ++cell) {
    const auto& list = s.panels[cell].listinfo;
    const std::string where = "panels[" + std::to_string(cell) + "] (cell " + std::to_string(cell % 9) + ", " +
                              std::to_string(cell / 9) + ")";
    if (list.size() > static_cast<std::size_t>(StageCheck::kMaxLayers)) {
      out.push_back({where + ": " + std::to_string(list.size()) + " layers (at most " +
                     std::to_string(StageCheck::kMaxLayers) + ")"});
      continue;
    }
    for (std::size_t k = 0; k < list.size(); ++k)
      for (std::size_t l = 0; l < k; ++l)
        if (list[l].paneltype == list[k].paneltype) {
          out.push_back({where + ": " + std::string(host::EnumToName(list[k].paneltype)) + " twice"});
          k = list.size();
          break;
        }
  }
  // Two boards' worth: a record saved after the game filled a stage's gravity holds the 81 it added.
  if (s.DropDirs.size() > 2u * Stage::kCells) {
    out.push_back({"DropDirs: " + std::to_string(s.DropDirs.size()) + " entries (81, or 162 with the game's own)"});
  } else {
    for (std::size_t i = 0; i < s.DropDirs.size(); ++i) {
      std::array<bool, 5> seen{};
      for (const DROP_DIR d : s.DropDirs[i]) {
        const auto side = static_cast<std::size_t>(d);
        if (side < seen.size() && seen[side]) {
          out.push_back({"DropDirs[" + std::to_string(i) + "]: " + std::string(host::EnumToName(d)) + " twice"});
          i = s.DropDirs.size();
          break;
        }
        if (side < seen.size()) seen[side] = true;
      }
    }
  }
  if (s.focus.size() > static_cast<std::size_t>(Stage::kCells)) {
    out.push_back({"focus: " + std::to_string(s.focus.size()) + " marks (at most one per cell)"});
  } else {
    std::array<bool, Stage::kCells> marked{};
    for (std::size_t i = 0; i < s.focus.size(); ++i) {
      if (marked[s.focus[i]]) {
        out.push_back({"focus[" + std::to_string(i) + "]: cell " + std::to_string(s.focus[i]) + " marked twice"});
        break;
      }
      marked[s.focus[i]] = true;
    }
  }
}

}  // namespace

bool StageCheck::Result::Hangs() const {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.hangs; });
}

StageCheck::Result StageCheck::Read(std::string_view text) {
  Result r;
  json doc;
  if (!host::jsonform_detail::ParseDocument(text, doc, r.error)) return r;
  Stage stage;
  if (!host::JsonForm::ReadJson(doc, stage, r.error)) return r;
  UnknownKeys<Stage>(doc, Where{}, r.findings);
  Cells(doc, stage, r.findings);
  Goals(stage, r.findings);
  const auto colours = std::count(stage.appearColor.begin(), stage.appearColor.end(), true);
  if (colours < kMinColors) {
    r.findings.push_back({"appearColor: " + std::to_string(colours) + (colours == 1 ? " colour" : " colours") +
                              " (at least " + std::to_string(kMinColors) + "; the board could never settle)",
                          true});
  }
  SpawnSettings(stage, r.findings);
  r.stage = std::move(stage);
  return r;
}

std::string StageCheck::Bounds() {
  return "  Every number fits its type (counts 32-bit, star scores 64-bit); cells are 0 to 80.\n"
         "  A stage file is refused (and loaded by the game with a warning) when:\n"
         "    a key is unknown (the nearest known key is named), or panels is missing;\n"
         "    no cell is on the board; missionInfo holds no goal (steles bring their own);\n"
         "    limit_Move is outside 1 to " + std::to_string(kMaxMoves) + ";\n"
         "    a goal's count is outside 1 to " + std::to_string(kMaxGoalCount) +
         " (layer, wafer, ice-cream, jam and stele goals\n"
         "      take theirs from the layout);\n"
         "    a goal's type is not switched on (is<Type>Mission), or missionType is no goal's type;\n"
         "    fewer than " + std::to_string(kMinColors) + " colours appear (appearColor);\n"
         "    DropDirs holds more than 162 entries, or an entry names a side twice;\n"
         "    focus marks a cell twice; a cell holds more than " + std::to_string(kMaxLayers) +
         " layers or one kind twice;\n"
         "    a spawn count (_MinExist, _MaxExist, _SpawnCnt) is above 81, an interval or\n"
         "      TimeBomb_FirstCount above " + std::to_string(kMaxMoves) + ".\n"
         "  The game refuses a stage outright when its move limit is above " + std::to_string(kMaxMoves) +
         " or fewer than " + std::to_string(kMinColors) + "\n"
         "  colours appear: such a board never settles or ends.\n";
}

// The map's 300 stage files: every kind the board has is met, first on a stage built around it,
// then mixed with others; the tables that name stages stay inside the map.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/BoardEnums.h"
#include "frame/DataManager.h"
#include "frame/Stage.h"
#include "host/io/EnumTable.h"

namespace {

constexpr int kStages = 300;

const std::vector<std::optional<Stage>>& Map() {
  static const std::vector<std::optional<Stage>> stages = [] {
    std::vector<std::optional<Stage>> v(kStages + 1);
    for (int n = 1; n <= kStages; ++n)
      v[n] = DataManager::LoadFromFile<Stage>(BRILLORA_SOURCE_DIR "/Assets/Data/Stage/A/" + std::to_string(n) + ".txt");
    return v;
  }();
  return stages;
}

bool Places(const Stage& s, ItemType t) {
  for (ItemType i : s.items)
    if (i == t) return true;
  return false;
}

bool Lays(const Stage& s, PanelType t) {
  for (const Pannels& p : s.panels)
    for (const PanelData& d : p.listinfo)
      if (d.paneltype == t) return true;
  return false;
}

bool Any(const std::array<bool, Stage::kLine>& line) {
  for (bool b : line)
    if (b) return true;
  return false;
}

// The families a stage is built from: the pieces, layer objects and gravity it uses, the parts of
// one kind (a cake's quarters, a warp's two ends, food with its creator and arrival) counted once.
std::set<std::string> Families(const Stage& s) {
  std::set<std::string> f;
  const std::map<ItemType, const char*> pieces = {
      {ItemType::Butterfly, "butterfly"}, {ItemType::Line_X, "line"},      {ItemType::Line_Y, "line"},
      {ItemType::Line_C, "cross"},        {ItemType::Bomb, "bomb"},        {ItemType::Rainbow, "rainbow"},
      {ItemType::Donut, "donut"},         {ItemType::Spiral, "spiral"},    {ItemType::JellyBear, "bear"},
      {ItemType::TimeBomb, "timebomb"},   {ItemType::Mystery, "mystery"},  {ItemType::Chameleon, "chameleon"},
      {ItemType::ZerevOzu, "zerevozu"},   {ItemType::Ghost, "ghost"},      {ItemType::Key, "key"},
      {ItemType::Misson_Food1, "food"},   {ItemType::Misson_Food2, "food"}, {ItemType::Misson_Food3, "food"},
      {ItemType::Misson_Food4, "food"}};
  for (ItemType i : s.items)
    if (auto it = pieces.find(i); it != pieces.end()) f.insert(it->second);
  for (const Pannels& p : s.panels)
    for (const PanelData& d : p.listinfo) {
      const std::string name(host::EnumToName(d.paneltype));
      if (name == "Default_Full") continue;
      if (name.rfind("Cake_", 0) == 0) f.insert("cake");
      else if (name.rfind("JewelTree_", 0) == 0) f.insert("jeweltree");
      else if (name.rfind("Warp_", 0) == 0) f.insert("warp");
      else if (name.rfind("Stele", 0) == 0) f.insert("stele");
      else if (name.rfind("IceCream", 0) == 0) f.insert("icecream");
      else if (name == "FoodArrive" || name == "Creator_Food") f.insert("food");
      else if (name == "JellyBearStart") f.insert("bear");
      else if (name == "Bottle_Cage" || name == "Creator_Key") f.insert("key");
      else if (name == "Creator_Sprial") f.insert("spiral");
      else if (name == "Creator_TimeBomb") f.insert("timebomb");
      else f.insert(name);
    }
  if (s.isUseGravity)
    for (const auto& dirs : s.DropDirs)
      for (DROP_DIR d : dirs)
        if (d != DROP_DIR::U) f.insert("gravity " + std::string(host::EnumToName(d)));
  return f;
}

TEST(StageMapTest, EveryStageOfTheMapIsThere) {
  for (int n = 1; n <= kStages; ++n) {
    ASSERT_TRUE(Map()[n]) << n;
    EXPECT_GT(Map()[n]->limit_Move, 0) << n;
    EXPECT_FALSE(Map()[n]->missionInfo.empty()) << n;
    EXPECT_LE(Map()[n]->scoreStar1, Map()[n]->scoreStar2) << n;
    EXPECT_LE(Map()[n]->scoreStar2, Map()[n]->scoreStar3) << n;
  }
}

TEST(StageMapTest, EveryKindOfTheBoardIsMet) {
  const std::set<ItemType> notPlaced = {ItemType::None, ItemType::Normal, ItemType::CondItem_Last,
                                        ItemType::BonusCross, ItemType::BonusBomb};
  for (const auto& e : host::TableOf<ItemType>().entries) {
    if (notPlaced.count(e.value)) continue;
    bool met = false;
    for (int n = 1; n <= kStages && !met; ++n) met = Places(*Map()[n], e.value);
    EXPECT_TRUE(met) << "no stage places " << e.name;
  }
  for (const auto& e : host::TableOf<PanelType>().entries) {
    bool met = false;
    for (int n = 1; n <= kStages && !met; ++n) met = Lays(*Map()[n], e.value);
    EXPECT_TRUE(met) << "no stage lays " << e.name;
  }
  for (const auto& e : host::TableOf<MissionKind>().entries) {
    if (e.value == MissionKind::None) continue;
    bool met = false;
    for (int n = 1; n <= kStages && !met; ++n)
      for (const MissionInfo& m : Map()[n]->missionInfo) met = met || m.kind == e.value;
    EXPECT_TRUE(met) << "no stage has the goal " << e.name;
  }
  for (const auto& e : host::TableOf<DROP_DIR>().entries) {
    bool met = false;
    for (int n = 1; n <= kStages && !met; ++n)
      if (Map()[n]->isUseGravity)
        for (const auto& dirs : Map()[n]->DropDirs)
          for (DROP_DIR d : dirs) met = met || d == e.value;
    EXPECT_TRUE(met) << "no stage with its own gravity uses " << e.name;
  }
  // The spawn line of every piece that spawns, with its spawn settings.
  const struct {
    const char* name;
    std::array<bool, Stage::kLine> Stage::*line;
    int Stage::*count;
  } spawns[] = {{"food", &Stage::foodSpawnLine, &Stage::food_SpawnCnt},
                {"Spiral", &Stage::SpiralSpawnLine, &Stage::Spiral_SpawnCnt},
                {"Donut", &Stage::DonutSpawnLine, &Stage::Donut_SpawnCnt},
                {"TimeBomb", &Stage::TimeBombSpawnLine, &Stage::TimeBomb_SpawnCnt},
                {"Mystery", &Stage::MysterySpawnLine, &Stage::Mystery_SpawnCnt},
                {"Chameleon", &Stage::ChameleonSpawnLine, &Stage::Chameleon_SpawnCnt},
                {"Key", &Stage::KeySpawnLine, &Stage::Key_SpawnCnt}};
  for (const auto& sp : spawns) {
    bool met = false;
    for (int n = 1; n <= kStages && !met; ++n) met = Any(Map()[n].value().*sp.line) && Map()[n].value().*sp.count > 0;
    EXPECT_TRUE(met) << "no stage spawns " << sp.name << " from its spawn line";
  }
  // Every row of the two weight tables, on a stage that draws from it.
  for (const auto& e : host::TableOf<MysterySettingType>().entries) {
    bool met = false;
    for (int n = 1; n <= kStages && !met; ++n) {
      const Stage& s = *Map()[n];
      met = s.Mystery_SettingType == e.value && (Places(s, ItemType::Mystery) || Any(s.MysterySpawnLine));
    }
    EXPECT_TRUE(met) << "no mystery stage draws from the row " << e.name;
  }
  for (const auto& e : host::TableOf<S_TreeSettingType>().entries) {
    bool met = false;
    for (int n = 1; n <= kStages && !met; ++n)
      met = Map()[n]->S_Tree_SettingType == e.value && Lays(*Map()[n], PanelType::S_Tree);
    EXPECT_TRUE(met) << "no tree stage draws from the row " << e.name;
  }
  int six = 0;
  for (int n = 1; n <= kStages; ++n) six += std::count(Map()[n]->appearColor.begin(), Map()[n]->appearColor.end(), true) == 6;
  EXPECT_GE(six, 10) << "six-colour stages";
}

// Each family is met on a stage built around it (at most two other families), first so from
// stage 23 on, and comes back later mixed with at least two others.
TEST(StageMapTest, EachKindIsBroughtOnItsOwnStageThenMixedIn) {
  // The hand-made stages 1 to 22 may bring several at once; from stage 23 on a family's first
  // stage is one built around it.
  constexpr int kHandMade = 22;
  std::map<std::string, int> first, intro, mixed;
  for (int n = 1; n <= kStages; ++n) {
    const std::set<std::string> f = Families(*Map()[n]);
    for (const std::string& k : f) {
      if (!first.count(k)) {
        first[k] = n;
        if (n > kHandMade) {
          EXPECT_LE(f.size(), 3u) << k << " is first met on stage " << n << " among others";
        }
      }
      if (!intro.count(k) && f.size() <= 3) intro[k] = n;
      if (intro.count(k) && intro[k] < n && f.size() >= 3 && !mixed.count(k)) mixed[k] = n;
    }
  }
  std::set<std::string> all;
  for (int n = 1; n <= kStages; ++n)
    for (const std::string& k : Families(*Map()[n])) all.insert(k);
  EXPECT_GE(all.size(), 35u);
  for (const std::string& k : all) {
    EXPECT_TRUE(intro.count(k)) << k << " is never on a stage built around it";
    EXPECT_TRUE(mixed.count(k)) << k << " never comes back mixed with two other kinds";
  }
}

// The gold boxes and the achievements name stages and stars inside the map.
TEST(StageMapTest, TheTablesThatNameStagesStayInsideTheMap) {
  std::ifstream gold(BRILLORA_SOURCE_DIR "/content/tables/2_goldbox.txt");
  int rows = 0;
  for (std::string line; std::getline(gold, line) && !line.empty(); ++rows) {
    const int stage = std::stoi(line.substr(line.find('|') + 1));
    EXPECT_GE(stage, 1) << line;
    EXPECT_LE(stage, kStages) << line;
  }
  EXPECT_GT(rows, 0);
  std::ifstream gpgs(BRILLORA_SOURCE_DIR "/content/tables/9_gpgs.txt");
  for (std::string line; std::getline(gpgs, line) && !line.empty();) {
    // index|point|type|value: type 0 counts cleared stages, type 2 stars (three a stage).
    std::vector<long> f;
    for (std::size_t at = 0; at != std::string::npos;) {
      const std::size_t bar = line.find('|', at);
      f.push_back(std::stol(line.substr(at, bar == std::string::npos ? bar : bar - at)));
      at = bar == std::string::npos ? bar : bar + 1;
    }
    ASSERT_EQ(f.size(), 4u) << line;
    const long most = f[2] == 0 ? kStages : f[2] == 2 ? 3 * kStages : f[3];
    EXPECT_LE(f[3], most) << line;
  }
}

}  // namespace

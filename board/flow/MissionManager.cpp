/*
 * Carries a stage's goals and moves from setup to the clear or fail verdict. MissionSetting must
 * run first: it fixes counts inside the record, then copies up to four goals into two lists with
 * matching indexes, List_MsInfo_PC for decisions and List_MsInfo_UI for display. Reports lower the
 * first at once and the second through a landing callback, so the verdict does not wait for
 * animations. List_MsInfo_Food counts pieces still to spawn, not to collect. Moves are spent and
 * added directly in the record's limit_Move.
 */
#include "board/flow/MissionManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/flow/BoardPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "host/core/Random.h"

namespace {

// A goal count grown by n; a file's absurd hit points make it unreachable, never wrap round.
int GrownCount(int count, int n) {
  // The sum is taken in 64 bits because two large ints would overflow before the clamp:
  // 2,000,000,000 + 2,000,000,000 ends as 2,147,483,647 with a 32-bit int.
  const std::int64_t sum = static_cast<std::int64_t>(count) + n;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The blocking-layer goals whose count the layout gives, and whether each layer counts once (a
// cracker breaks at once; a bulb always takes two hits and reports once, whatever the file says).
struct LayoutGoal {
  MissionKind kind;
  PanelType panel;
  bool once;
};
constexpr LayoutGoal kLayoutGoals[] = {
    {MissionKind::Bread, PanelType::Bread_Block, false}, {MissionKind::LollyCage, PanelType::Lolly_Cage, false},
    {MissionKind::IceCage, PanelType::Ice_Cage, false},  {MissionKind::Bulb, PanelType::Bulb, true},
    {MissionKind::Cracker, PanelType::Cracker, true},    {MissionKind::Bottle, PanelType::Bottle_Cage, false},
    {MissionKind::S_Tree, PanelType::S_Tree, false},
};

// Read both ways: from a goal to the piece to spawn, and from a piece back to the goal it serves.
constexpr std::pair<MissionKind, ItemType> kFoods[] = {
    {MissionKind::StrawberryCake, ItemType::Misson_Food1},
    {MissionKind::ChocolatePiece, ItemType::Misson_Food2},
    {MissionKind::MintCake, ItemType::Misson_Food3},
    {MissionKind::Parfait, ItemType::Misson_Food4},
};

bool IsFood(ItemType type) {
  return std::any_of(std::begin(kFoods), std::end(kFoods), [type](const auto& f) { return f.second == type; });
}

}  // namespace

void MissionManager::Awake() {
  // The first instance keeps the role; a later one leaves it alone, and OnDestroy clears it only
  // for its holder.
  if (!instance) instance = this;
  Matchmgr = MatchManager::Instance();
}

void MissionManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void MissionManager::MissionSetting(Stage& stage) {
  // Awake may have run before the match manager existed, so the lookup is repeated here.
  if (!Matchmgr) Matchmgr = MatchManager::Instance();
  m_FailType = FailType::None;
  IsTimeBombOver = false;
  TimeBombOver.reset();
  m_stage = &stage;
  m_Reports.clear();
  MoveLimitInit();
  MatchHooks::Call(MatchHooks::ScoreUIInit);

  auto& goals = stage.missionInfo;
  const bool hasStele =
      std::any_of(goals.begin(), goals.end(), [](const MissionInfo& m) { return m.type == MissionType::Stele; });
  if (!hasStele) {
    int anchors = 0;
    // A stele layer counts only in the cell whose index equals its value. If the layers in cells
    // 10, 11 and 12 all hold 10, they add one stele, not three.
    for (int i = 0; i < Stage::kCells; ++i)
      for (const PanelData& p : stage.panels[i].listinfo)
        if (p.paneltype == PanelType::Stele && p.value == i) ++anchors;
    // Inserted at the front because only the first four goals are played: added to a record that
    // already has four, it stays and the old fourth drops out.
    if (anchors > 0) goals.insert(goals.begin(), MissionInfo{MissionType::Stele, MissionKind::Stele, anchors});
  }

  for (MissionInfo& m : goals) {
    // The counts are written into the record before the lists below copy it. Two crackers with
    // defence 3 and 2 give 2, while two bread blocks with the same values give 5.
    if (stage.isOrderNMission && m.type == MissionType::OrderN)
      for (const LayoutGoal& g : kLayoutGoals)
        if (m.kind == g.kind) m.count = g.once ? CheckPanelCnt_NotDef(g.panel) : CheckPanelCnt(g.panel);
    if (stage.isOrderSMission && m.type == MissionType::OrderS && m.kind == MissionKind::TimeBomb)
      m.count = CheckItemCnt(ItemType::TimeBomb);
    if (stage.isWaferMission && m.type == MissionType::Wafer) m.count = CheckPanelCnt(PanelType::Wafer_floor);
  }

  List_MsInfo_Food.clear();
  if (stage.isFoodMission) {
    for (const MissionInfo& m : goals)
      if (m.type == MissionType::Food) List_MsInfo_Food.push_back(m);
    // Reset before the layout's food pieces are applied, so that those count as already spawned
    // and lower the remaining food counts.
    food_Spawn = false;
    food_Interval = 0;
    food_SpawnCnt = 0;
    for (ItemType t : stage.items)
      if (IsFood(t)) CreatFoodItemApply(t);
  }
  if (stage.isIceCreamMission)
    for (MissionInfo& m : goals)
      if (m.type == MissionType::IceCream) m.count = CheckIceCreamCnt();
  // Only the number of cells that can take jam is stored; the goal's own count stays as the record
  // gives it.
  if (stage.isJamMission)
    for (const MissionInfo& m : goals)
      if (m.type == MissionType::Jam) Jam_RemainCnt = CheckNotJamBoard();

  List_MsInfo_PC.clear();
  List_MsInfo_UI.clear();
  // Both lists are filled in step, so one slot number serves both and also fits the four entries
  // of oder_speed.
  for (std::size_t i = 0; i < goals.size() && i < MaxMissionCount; ++i) {
    List_MsInfo_PC.push_back(goals[i]);
    List_MsInfo_UI.push_back(goals[i]);
  }
  MatchHooks::Call(MatchHooks::MissionInit, List_MsInfo_UI);
  SequenceInit();
}

void MissionManager::ShowMoves() {
  if (m_stage) MatchHooks::Call(MatchHooks::MoveLimitSetting, m_stage->limit_Move);
}

void MissionManager::MoveLimitInit() { ShowMoves(); }

void MissionManager::MoveLimitApply() {
  // At 0 nothing is spent, so the counter cannot go negative here.
  if (!m_stage || m_stage->limit_Move <= 0) return;
  --m_stage->limit_Move;
  ShowMoves();
  // The equality makes the warning come on the step from 6 to 5 only, not on each lower count.
  if (m_stage->limit_Move == 5) MatchHooks::Call(MatchHooks::MoveWarning);
}

void MissionManager::MissionInterval() {
  if (!m_stage || !m_stage->isFoodMission) return;
  // A spawn since the last call restarts the wait and the per-interval spawn count. The increment
  // below still runs, so with an interval of 3 and room on the board, the third call after a spawn
  // allows the next.
  if (food_Spawn) {
    food_Spawn = false;
    food_Interval = 0;
    food_SpawnCnt = 0;
  }
  // The wait grows only while there is room for another food piece; a full board holds it where it
  // is.
  if (FoodItem::m_Count < m_stage->food_MaxExist) ++food_Interval;
}

bool MissionManager::IsTypeOpen(MissionType type) const {
  if (!m_stage) return false;
  switch (type) {
    case MissionType::OrderN: return m_stage->isOrderNMission;
    case MissionType::OrderS: return m_stage->isOrderSMission;
    case MissionType::Wafer: return m_stage->isWaferMission;
    case MissionType::Food: return m_stage->isFoodMission;
    case MissionType::Bear: return m_stage->isBearMission;
    case MissionType::IceCream: return m_stage->isIceCreamMission;
    case MissionType::Jam: return m_stage->isJamMission;
    // Types without a flag in the record, Stele among them, are open whenever a stage is set.
    default: return true;
  }
}

int MissionManager::FindGoal(MissionKind kind) const {
  // Goals already at 0 are passed over, so surplus reports do not push a count below 0, and a
  // second goal of the same kind would take over. The result is -1 when none is left.
  for (std::size_t i = 0; i < List_MsInfo_PC.size(); ++i)
    if (List_MsInfo_PC[i].kind == kind && List_MsInfo_PC[i].count > 0) return static_cast<int>(i);
  return -1;
}

void MissionManager::MissionApply(host::GameObject* target, MissionType type, MissionKind kind) {
  m_Reports.push_back({type, kind});
  if (!IsTypeOpen(type)) return;
  const int slot = FindGoal(kind);
  if (slot < 0) return;
  --List_MsInfo_PC[slot].count;
  // Jam has no flying copy, so both counts drop together.
  if (kind == MissionKind::Jam) {
    --List_MsInfo_UI[slot].count;
    MatchHooks::Call(MatchHooks::MissionUpdate, slot, List_MsInfo_UI[slot]);
    return;
  }
  // The callback may run after the lists were rebuilt with fewer goals, hence the check of the
  // slot.
  auto land = [this, slot] {
    if (slot >= static_cast<int>(List_MsInfo_UI.size())) return;
    --List_MsInfo_UI[slot].count;
    MatchHooks::Call(MatchHooks::MissionUpdate, slot, List_MsInfo_UI[slot]);
  };
  if (MatchHooks::GetMissionItemAnim)
    MatchHooks::GetMissionItemAnim(target, slot, kind, oder_speed[slot], type == MissionType::Food, -1, land);
  else
    land();
  // The order number passed to the animation runs 0 to 5 and then restarts; SequenceInit also sets
  // it back to 0 after a match burst.
  if (++oder_speed[slot] > 5) oder_speed[slot] = 0;
}

// Works like MissionApply but without the gate, and hands the stele type to the animation where
// the other passes -1.
void MissionManager::MissionApply_Stele(host::GameObject* target, MissionKind kind, int steletype) {
  m_Reports.push_back({MissionType::Stele, kind});
  const int slot = FindGoal(kind);
  if (slot < 0) return;
  --List_MsInfo_PC[slot].count;
  auto land = [this, slot] {
    if (slot >= static_cast<int>(List_MsInfo_UI.size())) return;
    --List_MsInfo_UI[slot].count;
    MatchHooks::Call(MatchHooks::MissionUpdate, slot, List_MsInfo_UI[slot]);
  };
  if (MatchHooks::GetMissionItemAnim)
    MatchHooks::GetMissionItemAnim(target, slot, kind, oder_speed[slot], true, steletype, land);
  else
    land();
  if (++oder_speed[slot] > 5) oder_speed[slot] = 0;
}

void MissionManager::MissionPlusCount(MissionType type, MissionKind kind, int cnt) {
  if (!IsTypeOpen(type)) return;
  for (std::size_t i = 0; i < List_MsInfo_PC.size(); ++i) {
    // Unlike FindGoal, this also takes a goal at 0, so a met goal opens again: 0 plus 3 leaves 3
    // to do.
    if (List_MsInfo_PC[i].kind != kind) continue;
    List_MsInfo_PC[i].count = GrownCount(List_MsInfo_PC[i].count, cnt);
    List_MsInfo_UI[i].count = GrownCount(List_MsInfo_UI[i].count, cnt);
    MatchHooks::Call(MatchHooks::MissionUpdate, static_cast<int>(i), List_MsInfo_UI[i]);
    return;
  }
}

// The type is ignored. A result of 0 means either a met goal or no such goal.
int MissionManager::GetMissionLeftCnt(MissionType, MissionKind kind) const {
  for (const MissionInfo& m : List_MsInfo_PC)
    if (m.kind == kind) return m.count;
  return 0;
}

bool MissionManager::CheckMissionClear() const {
  return std::none_of(List_MsInfo_PC.begin(), List_MsInfo_PC.end(), [](const MissionInfo& m) { return m.count > 0; });
}

// Also records the reason. The goals are not looked at, so the caller must test for clear first. A
// bomb that ran out fails the stage even with moves left.
bool MissionManager::CheckMissionFail() {
  if (IsTimeBombOver) {
    m_FailType = FailType::TimeBombOver;
    return true;
  }
  if (m_stage && m_stage->limit_Move > 0) return false;
  m_FailType = FailType::Limit_Move;
  return true;
}

void MissionManager::MissionFailAnimation(std::function<void()> complete) {
  StartCoroutine(Co_MissionFailAnimation(std::move(complete)));
}

host::Routine MissionManager::Co_MissionFailAnimation(std::function<void()> complete) {
  if (IsTimeBombOver && TimeBombOver) {
    // The position is copied before the waits, so the second effect does not need the bomb.
    const host::Vector3 at = TimeBombOver->transform().position();
    MatchHooks::Call(MatchHooks::BombEffect, at);
    co_await host::Seconds(0.8f);
    MatchHooks::Call(MatchHooks::BigBrustEffect, at);
    MatchHooks::Sound("timebomb_explode", 0.6f);
    co_await host::Seconds(1.0f);
  }
  if (complete) complete();
}

// The add type is not used. With the hook set, counting starts when the hook calls start.
void MissionManager::MoveAddCnt(MoveAddType, int add, std::function<void()> endAction) {
  auto start = [this, add, endAction] { StartCoroutine(Co_MoveAddCnt(add, endAction)); };
  if (MatchHooks::MoveCountAni)
    MatchHooks::MoveCountAni(add, start);
  else
    start();
}

// Moves arrive one at a time, 0.15 s apart, so 5 take 0.75 s; endAction follows the last wait.
// With add at 0 or below it runs at once.
host::Routine MissionManager::Co_MoveAddCnt(int add, std::function<void()> endAction) {
  for (int i = 0; i < add; ++i) {
    if (m_stage) ++m_stage->limit_Move;
    ShowMoves();
    co_await host::Seconds(0.15f);
  }
  if (endAction) endAction();
}

void MissionManager::ContinueBonus(GameContinueType continueType) {
  const int kind = static_cast<int>(continueType);
  if (kind < 0 || kind > 5 || !m_stage) return;
  auto after = [this, continueType] { StartCoroutine(Co_ContinueAfter(continueType)); };
  // Offers 0 to 2 add five moves. Offers 3 to 5 only fill up to five: 2 left gets 3 more, 7 left
  // gets none.
  if (kind <= 2) {
    MoveAddCnt(MoveAddType::Continue, 5, after);
  } else if (m_stage->limit_Move > 4) {
    after();
  } else {
    MoveAddCnt(MoveAddType::Continue, 5 - m_stage->limit_Move, after);
  }
}

host::Routine MissionManager::Co_ContinueAfter(GameContinueType continueType) {
  const int kind = static_cast<int>(continueType);
  // Cleared first, or the next fail check would still report the old bomb.
  IsTimeBombOver = false;
  TimeBombOver.reset();
  MatchManager* mm = Matchmgr ? Matchmgr : MatchManager::Instance();
  if (!mm) co_return;
  // Every bomb the time-bomb step reads, caged ones too: one left at 0 would fail the next move.
  for (Board* b : mm->m_ListBoard) {
    auto* bomb = b && b->m_item ? dynamic_cast<TimeBombItem*>(b->m_item) : nullptr;
    if (!bomb) continue;
    // Move offers lift low bombs to 5 and leave the rest, so 2 becomes 5 and 7 stays. Bomb offers
    // add 5 to each, so 0 becomes 5 and 3 becomes 8.
    if (kind <= 2) {
      if (bomb->m_Value <= 4) bomb->SetTimeBombCnt(5);
    } else {
      bomb->SetTimeBombCnt(bomb->m_Value + 5);
    }
  }
  // Offers 3 to 5 map to the same bonus numbers, 0 to 2, as the move offers. Play resumes only
  // once the bonus has finished.
  co_await mm->Co_Continue_BonusItem(kind <= 2 ? kind : kind - 3, nullptr);
  mm->SetMatchState(MatchState::Playing);
}

// Changes the shown number only; limit_Move is untouched.
void MissionManager::ApplyOfBonusTime(int remainmove) { MatchHooks::Call(MatchHooks::MoveLimitSetting, remainmove); }

int MissionManager::CheckItemCnt(ItemType type) const {
  if (!m_stage) return 0;
  return static_cast<int>(std::count(m_stage->items.begin(), m_stage->items.end(), type));
}

// Adds up hit points, not layers: defences 3, 2 and 0 give 5.
int MissionManager::CheckPanelCnt(PanelType type) const {
  if (!m_stage) return 0;
  int sum = 0;
  for (const Pannels& cell : m_stage->panels)
    for (const PanelData& p : cell.listinfo)
      if (p.paneltype == type && p.defence > 0) sum = GrownCount(sum, p.defence);
  return sum;
}

int MissionManager::CheckPanelCnt_NotDef(PanelType type) const {
  if (!m_stage) return 0;
  int n = 0;
  for (const Pannels& cell : m_stage->panels)
    for (const PanelData& p : cell.listinfo)
      if (p.paneltype == type) ++n;
  return n;
}

int MissionManager::CheckNotJamBoard() const {
  if (!m_stage) return 0;
  int n = 0;
  for (const Pannels& cell : m_stage->panels) {
    // A cell without layers is not counted.
    if (cell.listinfo.empty()) continue;
    bool ok = true;
    for (const PanelData& p : cell.listinfo) {
      if (p.paneltype == PanelType::Default_Empty || p.paneltype == PanelType::Jam) {
        ok = false;
        break;
      }
      // The kind's template flags: a piece may stand on it or it goes away, and it takes part in
      // goals or goes away.
      const Panel* info = PanelManager::Instance() ? PanelManager::Instance()->GetPanelInfo(p.paneltype) : nullptr;
      // This comes down to: PanelDestroy alone is enough, otherwise both ItemExist and
      // TogetherMission are needed. A layer without template data does not rule the cell out.
      if (info && !((info->ItemExist || info->PanelDestroy) && (info->TogetherMission || info->PanelDestroy))) {
        ok = false;
        break;
      }
    }
    if (ok) ++n;
  }
  return n;
}

Item* MissionManager::CreatFoodItem(Board* bd, bool istop) {
  if (!m_stage || !m_stage->isFoodMission || !bd) return nullptr;
  if (istop) {
    // A top spawn needs its column open, and under stage gravity its row as well.
    if (!m_stage->foodSpawnLine[bd->X]) return nullptr;
    if (m_stage->isUseGravity && !m_stage->foodSpawnLineY[bd->Y]) return nullptr;
  }
  // Three limits hold together: pieces on the board, the wait since the last spawn, and spawns
  // within this interval.
  if (FoodItem::m_Count >= m_stage->food_MaxExist || food_Interval < m_stage->food_Interval ||
      food_SpawnCnt >= m_stage->food_SpawnCnt)
    return nullptr;
  // Collects the goals that still have pieces to spawn, so the random pick gives each of them one
  // entry however many it lacks.
  fool_indexlist.clear();
  for (std::size_t i = 0; i < List_MsInfo_Food.size(); ++i)
    if (List_MsInfo_Food[i].count > 0) fool_indexlist.push_back(static_cast<int>(i));
  if (fool_indexlist.empty()) return nullptr;
  const MissionKind kind =
      List_MsInfo_Food[fool_indexlist[host::Random::Range(0, static_cast<int>(fool_indexlist.size()))]].kind;
  for (const auto& [k, type] : kFoods) {
    if (k != kind) continue;
    Item* food = bd->GenItem(type, ColorType::None, true, false);
    CreatFoodItemApply(type);
    return food;
  }
  return nullptr;
}

// Books one spawn, for pieces of the starting layout as well as new ones. It lowers only the food
// list; the goal itself waits for MissionApply.
void MissionManager::CreatFoodItemApply(ItemType type) {
  food_Spawn = true;
  ++food_SpawnCnt;
  for (const auto& [kind, food] : kFoods) {
    if (food != type) continue;
    for (MissionInfo& m : List_MsInfo_Food)
      if (m.kind == kind) {
        --m.count;
        return;
      }
  }
}

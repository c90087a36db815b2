#pragma once
// MissionManager: the goals of the stage being played and its move counter. At stage start it builds
// the goal list from the record, taking the counts the layout fixes (hit points of blocking layers,
// time bombs, cells that can take jam) and adding a stele goal when the layout has steles but no
// stele goal. Pieces and layer objects report themselves when they leave the board: the logic count
// drops at once, the shown count when the flying copy reaches the heads-up display. It spends and
// adds moves, decides clear or fail, plays the time-bomb explosion before a fail, applies the
// continue bonus and spawns the food pieces of food goals. The goals in play are the first four.

#include <array>
#include <functional>
#include <vector>

#include "board/flow/MatchDefine.h"
#include "frame/BoardEnums.h"
#include "frame/MissionInfo.h"
#include "frame/Stage.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"

class Board;
class Item;
class MatchManager;

// The continue offers of the continue window.
enum class GameContinueType : int {
  MovePlus = 0,
  MovePlus_Item1 = 1,
  MovePlus_Item2 = 2,
  Bomb_MovePlus = 3,
  Bomb_MovePlus_Item1 = 4,
  Bomb_MovePlus_Item2 = 5,
};

class MissionManager : public host::Component {
 public:
  enum class MoveAddType : int { None = 0, Continue = 1 };

  static MissionManager* Instance() { return instance.get(); }

  MatchManager* Matchmgr = nullptr;
  // The record being played (the controller's copy): its limit_Move is the live move counter.
  Stage* m_stage = nullptr;
  std::vector<MissionInfo> List_MsInfo_PC;
  std::vector<MissionInfo> List_MsInfo_UI;
  std::vector<MissionInfo> List_MsInfo_Food;
  std::array<int, 4> oder_speed{};
  bool IsTimeBombOver = false;
  host::Ref<Item> TimeBombOver;
  FailType m_FailType = FailType::None;
  int Jam_RemainCnt = 0;
  static constexpr int MaxMissionCount = 4;
  std::vector<int> fool_indexlist;
  bool food_Spawn = false;
  int food_Interval = 0;
  int food_SpawnCnt = 0;

  // Every report received, in order, before any gate (so the counting can be checked).
  struct Report {
    MissionType type;
    MissionKind kind;
  };
  std::vector<Report> m_Reports;

  void Awake() override;
  void OnDestroy() override;

  void MissionSetting(Stage& stage);
  void MoveLimitInit();
  void MoveLimitApply();
  void MissionInterval();
  void MissionApply(host::GameObject* target, MissionType type, MissionKind kind);
  void MissionApply_Stele(host::GameObject* target, MissionKind kind, int steletype);
  void MissionAplly_Zero(host::GameObject*, MissionKind, int) {}
  void MissionPlusCount(MissionType type, MissionKind kind, int cnt);
  int GetMissionLeftCnt(MissionType type, MissionKind kind) const;
  bool CheckMissionClear() const;
  bool CheckMissionFail();
  void MissionFailAnimation(std::function<void()> complete);
  void ContinueBonus(GameContinueType continueType);
  void MoveAddCnt(MoveAddType type, int add, std::function<void()> endAction);
  void ApplyOfBonusTime(int remainmove);
  void SequenceInit() { oder_speed.fill(0); }
  int CheckItemCnt(ItemType type) const;
  int CheckPanelCnt(PanelType type) const;
  int CheckPanelCnt_NotDef(PanelType type) const;
  int CheckIceCreamCnt() const { return CheckPanelCnt(PanelType::IceCream_Block); }
  int CheckNotJamBoard() const;
  // Spawns a food piece in the cell when the food rule allows one (`istop`: a spawn from the top).
  Item* CreatFoodItem(Board* bd, bool istop);
  void CreatFoodItemApply(ItemType type);

  // Whether the record opens the gate of a goal type.
  bool IsTypeOpen(MissionType type) const;

 private:
  static inline host::Ref<MissionManager> instance;
  host::Routine Co_MissionFailAnimation(std::function<void()> complete);
  host::Routine Co_MoveAddCnt(int add, std::function<void()> endAction);
  host::Routine Co_ContinueAfter(GameContinueType continueType);
  void ShowMoves();
  int FindGoal(MissionKind kind) const;
};

#pragma once
// MissionManager: the goals and moves of a stage (the scene's one manager).
//
// For now only what the board calls: the goal reports of pieces and layers, and the food spawn
// rule, which makes no food until the goals come with their own work.

#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"

class Board;
class Item;

class MissionManager : public host::Component {
 public:
  static MissionManager* Instance() { return instance.get(); }

  // One goal report (kept in order, so the counting can be checked).
  struct Report {
    MissionType type;
    MissionKind kind;
  };
  std::vector<Report> m_Reports;

  void Awake() override;
  void OnDestroy() override;

  void MissionApply(host::GameObject* obj, MissionType type, MissionKind kind);
  // A food piece for the cell when the food rule holds (`istop`: a spawn from the top); null else.
  Item* CreatFoodItem(Board* bd, bool istop);

 private:
  static inline host::Ref<MissionManager> instance;
};

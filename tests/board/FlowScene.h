#pragma once
// FlowScene: a play scene with the match controller, the goal manager, the pool and 81 cells on the
// headless driver, and the flow's hooks recorded (windows opened, events logged, sounds, continue
// offers). Cells are plain cells from a test template; a test lays out pieces or records itself.

#include <string>
#include <vector>

#include "board/flow/BoardPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/testing/Driver.h"

struct FlowEvent {
  std::string name;
  int stage;
  int value;
};

class FlowScene {
 public:
  FlowScene() {
    MatchHooks::Reset();
    root = host::GameObject::Create("Match");
    root->SetActive(false);
    root->AddComponent<ObjectPool>();
    field = host::GameObject::Create("GameField", &root->transform());
    mission = root->AddComponent<MissionManager>();
    match = root->AddComponent<MatchManager>();
    match->m_gameField = field;
    match->Board_Prefab = host::Templates::Register("test/cell", [](host::GameObject& cell) { cell.AddComponent<Board>(); });
    MatchHooks::OpenWindow = [this](FlowWindow w) { windows.push_back(w); };
    MatchHooks::ContinueSetUI = [this](int kind, int count) { offers.push_back({kind, count}); };
    MatchHooks::LogEvent = [this](std::string_view name, int stage, int value) {
      events.push_back({std::string(name), stage, value});
    };
    MatchHooks::PlayEffect = [this](std::string_view name, float) { sounds.emplace_back(name); };
    root->SetActive(true);
  }
  ~FlowScene() { MatchHooks::Reset(); }

  // The value of the last event of that name, or -1.
  int Event(std::string_view name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return it->value;
    return -1;
  }

  host::testing::Driver driver;
  host::GameObject* root = nullptr;
  host::GameObject* field = nullptr;
  MatchManager* match = nullptr;
  MissionManager* mission = nullptr;
  std::vector<FlowWindow> windows;
  std::vector<std::pair<int, int>> offers;
  std::vector<FlowEvent> events;
  std::vector<std::string> sounds;
};

// A stage of five colours with one goal, ready for MissionSetting.
inline Stage PlainStage(int moves = 20) {
  Stage s;
  s.appearColor = {true, true, true, true, true, false};
  s.limit_Move = moves;
  s.isOrderNMission = true;
  s.missionInfo = {MissionInfo{MissionType::OrderN, MissionKind::Red, 10}};
  for (auto& cell : s.panels) cell.listinfo = {PanelData{PanelType::Default_Full, -1, 0, std::nullopt}};
  return s;
}

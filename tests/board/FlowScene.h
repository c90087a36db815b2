#pragma once
// FlowScene: a play scene with the match controller, the goal manager, the pool and 81 cells on the
// headless driver, and the flow's hooks recorded (windows opened, events logged, sounds, continue
// offers). Cells are plain cells from a test template; a test lays out pieces or records itself.

#include <array>
#include <string>
#include <vector>

#include "board/flow/BoardPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/layers/PanelManager.h"
#include "board/pieces/ItemManager.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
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
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json");
    root = host::GameObject::Create("Match");
    root->SetActive(false);
    root->AddComponent<ObjectPool>();
    root->AddComponent<PanelManager>()->List_Panel = PanelManager::RegisterTemplates();
    items = root->AddComponent<ItemManager>();
    items->List_Item = ItemManager::RegisterTemplates();
    field = host::GameObject::Create("GameField", &root->transform());
    mission = root->AddComponent<MissionManager>();
    match = root->AddComponent<MatchManager>();
    match->m_gameField = field;
    match->Board_Prefab = Board::RegisterTemplates();
    MatchHooks::OpenWindow = [this](FlowWindow w) { windows.push_back(w); };
    MatchHooks::ContinueSetUI = [this](int kind, int count) { offers.push_back({kind, count}); };
    MatchHooks::LogEvent = [this](std::string_view name, int stage, int value) {
      events.push_back({std::string(name), stage, value});
    };
    MatchHooks::PlayEffect = [this](std::string_view name, float) { sounds.emplace_back(name); };
    root->SetActive(true);
  }
  ~FlowScene() { MatchHooks::Reset(); }

  // Starts a stage record and plays it once the first pieces are placed, as the goals window's close
  // button does.
  void Start(const Stage& stage) {
    match->StartGame(stage);
    driver.Step(2);
    match->MissionPopupClosed();
  }

  // Steps frames until the board waits for the player (or the frame budget ends); true when waiting.
  bool SettleToWait(int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (match->m_StepType == StepType::Wait && match->m_MatchState == MatchState::Playing && !match->isSwitching)
        return true;
      driver.Step();
    }
    return false;
  }

  // Gives the pieces the colours of a picture of nine rows of nine (1 to 6 a colour, '.' leaves
  // the piece as it is).
  void Paint(const std::array<const char*, 9>& rows) {
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const char c = rows[y][x];
        Board* b = match->GetBoard(x, y);
        if (c >= '1' && c <= '6' && b && b->m_item) b->m_item->SetColor(static_cast<ColorType>(c - '0'));
      }
  }

  // A picture without any line: colour 1 + (x + 2y) mod 5 (colour 6 is free for the cases), with
  // one move in the bottom row (5 5 4 5: the 4 and the last 5 swap).
  static std::array<const char*, 9> Background() {
    static char rows[9][10];
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) rows[y][x] = static_cast<char>('1' + (x + 2 * y) % 5);
      rows[y][9] = 0;
    }
    rows[8][0] = rows[8][1] = '5';
    return {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8]};
  }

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
  ItemManager* items = nullptr;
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
  s.colors.fill(ColorType::Rnd);
  s.defaultSpawnLine.fill(true);
  for (auto& cell : s.panels) cell.listinfo = {PanelData{PanelType::Default_Full, -1, 0, std::nullopt}};
  return s;
}

#pragma once
// Cheat: the makers' panel, shown only in cheat mode (GameManager::isCheatMode, the scene setting).
// It gives gold and boosters, jumps between stages, speeds the game up and fires a board-clearing
// blast. Stage texts are whole numbers: an optional sign and decimal digits that fit an int.

#include <optional>
#include <string_view>
#include <vector>

#include "host/core/Component.h"

namespace host {
class GameObject;
}

class Cheat : public host::Component {
 public:
  host::GameObject* button = nullptr;
  std::vector<host::GameObject*> list;
  bool isactive = true;
  bool isBoom = false;

  void Start() override;

  void PlusCashItem();
  void ToggleList();
  void SpeedUpDown();
  void NextStage();
  void PreviousStage();
  void StartStage(std::string_view text);
  void SetStage(std::string_view text);
  void StageItemSet();
  void ShowCheatUI();
  void Boom();

  // The whole number a text holds, or none.
  static std::optional<int> WholeNumber(std::string_view text);
};

// The panel's objects under a UI parent: the opening button and a column of action buttons.
class CheatTemplate {
 public:
  static Cheat* Build(host::GameObject* parent);
};

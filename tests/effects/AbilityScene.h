#pragma once
// AbilityScene: a picture board with the effect and ability managers added, for the routines' tests.

#include <string>
#include <string_view>
#include <vector>

#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "host/core/GameObject.h"
#include "tests/fixtures/BoardPicture.h"

struct AbilityScene {
  explicit AbilityScene(std::string_view picture) : board(picture) {
    fx = host::GameObject::Create("effects")->AddComponent<EffectManager>();
    ability = host::GameObject::Create("ability")->AddComponent<AbilityManager>();
    board.driver.Step();
  }

  // Cells as "x,y" names, in order.
  static std::string Names(const std::vector<Board*>& cells) {
    std::string out;
    for (const Board* b : cells) out += (out.empty() ? "" : " ") + std::to_string(b->X) + "," + std::to_string(b->Y);
    return out;
  }

  BoardPicture board;
  EffectManager* fx = nullptr;
  AbilityManager* ability = nullptr;
};

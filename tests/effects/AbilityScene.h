#pragma once
// AbilityScene: a text-fixture board with the effect and ability managers and a burst recorder;
// gravity is held (SpecialEffect set) unless the test lets it run.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "host/audio/AudioClip.h"
#include "host/core/GameObject.h"
#include "tests/fixtures/BoardPicture.h"
#include "tests/fixtures/BurstRecorder.h"

// A picture of an empty board but for the cells given as (index, token).
inline std::string Sparse(const std::vector<std::pair<int, std::string>>& cells, const char* fill = ".") {
  std::vector<std::string> tokens(81, fill);
  for (const auto& [i, t] : cells) tokens[i] = t;
  std::string s;
  for (const auto& t : tokens) s += t + " ";
  return s;
}

inline int Cell(int x, int y) { return x + y * 9; }

struct AbilityScene {
  explicit AbilityScene(const std::string& picture, bool hold = true) : board(picture) {
    for (const char* clip : {"line", "bomb", "crossbomb", "ghost_sound", "RainbowEffectSound", "lightning_loop",
                             "swish", "rainXrain", "rainXrain_01", "defense_destroy", "spiral_destroy"})
      host::AudioClips::Register(clip, 0.1f);
    effects = host::GameObject::Create("effects")->AddComponent<EffectManager>();
    ability = host::GameObject::Create("ability")->AddComponent<AbilityManager>();
    board.match->SpecialEffect = hold;
    board.driver.Step();  // the managers start
    rec.Restart();
  }
  Board* At(int i) const { return board.match->m_ListBoard[i]; }
  template <class R>
  void Run(R routine) {
    ability->StartCoroutine(std::move(routine));
  }

  BoardPicture board;
  EffectManager* effects = nullptr;
  AbilityManager* ability = nullptr;
  BurstRecorder rec{board};
};

#pragma once
// UI_WorldMap: the world-map screen root. Each entry shows at most one entry popup, the first that
// is due: the daily reward (which also starts the bank timer), the hot-time reward, the ad-free
// offer, the rate prompt (at most 99 cleared stages). None while isNextLevel is set (the player came
// through the result window's next-stage button). Then it refreshes the map: the list scrolled to
// the player's stage, the map music, the star reveal of the stage just played and the labels.

#include "frame/UI_Base.h"
#include "host/core/Object.h"

class UI_WorldMap : public UI_Base {
 public:
  static UI_WorldMap* Instance() { return instance.get(); }
  // Set by the result window's next-stage button, cleared by the map's instant star reveal.
  static inline bool isNextLevel = false;

  UI_WorldMap() { m_GameState = GAMESTATE::WorldMap; }

  void StartUI() override;
  void EndUI() override {}
  void MyDataSetting();

  void Awake() override { instance = this; }

 private:
  static inline host::Ref<UI_WorldMap> instance;
};

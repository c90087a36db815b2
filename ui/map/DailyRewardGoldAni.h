#pragma once
// dailyrewardgoldani: on the map's flying-gold picture; the end event of its clip
// ("rewardgoldaniend") starts the heads-up's count-up.

#include <string_view>

#include "host/core/Component.h"
#include "host/core/Object.h"

class WorldMapUI;

class dailyrewardgoldani : public host::Component {
 public:
  static constexpr std::string_view kEndEvent = "rewardgoldaniend";
  host::Ref<WorldMapUI> m_worldmap;

  void OnAnimationEvent(std::string_view name) override;
};

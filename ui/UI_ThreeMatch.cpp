#include "ui/UI_ThreeMatch.h"

#include "frame/GameData.h"

void UI_ThreeMatch::Awake() {
  instance = this;
  GameData::DisplayCoverCount = []() -> std::optional<int> {
    if (const UI_ThreeMatch* display = Instance()) return static_cast<int>(display->m_cashItemCovers.size());
    return std::nullopt;
  };
}

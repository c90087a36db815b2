#include "frame/Stage.h"

#include <algorithm>
#include <type_traits>

#include "frame/ConveyerBeltInfo.h"
#include "host/io/JsonForm.h"

namespace {

bool OnBoard(int cell) { return cell >= 0 && cell < Stage::kCells; }

}  // namespace

void Stage::CreateGravity() {
  for (int i = 0; i < kCells; ++i) DropDirs.push_back({DROP_DIR::U});
}

bool Stage::JsonCheck(std::string& error) const {
  // Every whole-number member of a stage is a count, an interval or a score: none is below zero.
  bool negative = false;
  std::apply(
      [&](const auto&... field) {
        (([&] {
           using M = std::remove_cvref_t<decltype(this->*(field.member))>;
           if constexpr (std::is_same_v<M, int> || std::is_same_v<M, std::int64_t>) {
             if (!negative && this->*(field.member) < 0) {
               negative = true;
               error = std::string(field.name) + ": " + std::to_string(this->*(field.member)) + " is below zero";
             }
           }
         }()),
         ...);
      },
      JsonFields());
  if (negative) return false;
  for (std::size_t i = 0; i < missionInfo.size(); ++i) {
    if (missionInfo[i].count < 0) {
      error =
          "missionInfo[" + std::to_string(i) + "].count: " + std::to_string(missionInfo[i].count) + " is below zero";
      return false;
    }
  }
  if ((isUseGravity || !DropDirs.empty()) && DropDirs.size() < static_cast<std::size_t>(kCells)) {
    error = "DropDirs: expected at least 81 entries, got " + std::to_string(DropDirs.size());
    return false;
  }
  for (std::size_t i = 0; i < focus.size(); ++i) {
    if (!OnBoard(focus[i])) {
      error = "focus[" + std::to_string(i) + "]: cell " + std::to_string(focus[i]) + " is off the board";
      return false;
    }
  }
  for (std::size_t cell = 0; cell < panels.size(); ++cell) {
    const auto& list = panels[cell].listinfo;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const PanelData& panel = list[k];
      const std::string where = "panels[" + std::to_string(cell) + "].listinfo[" + std::to_string(k) + "]";
      if (panel.paneltype == PanelType::Stele && !OnBoard(panel.value)) {
        error = where + ".value: stele anchor " + std::to_string(panel.value) + " is off the board";
        return false;
      }
      if (panel.paneltype != PanelType::ConveyerBelt) continue;
      if (!panel.addData) {
        error = where + ".addData: a conveyor belt needs its chain record";
        return false;
      }
      std::string reason;
      const auto info = host::JsonForm::Parse<ConveyerBeltInfo>(*panel.addData, &reason);
      if (!info) {
        error = where + ".addData: " + reason;
        return false;
      }
      if (!OnBoard(info->WaropIndex)) {
        error = where + ".addData: WaropIndex " + std::to_string(info->WaropIndex) + " is off the board";
        return false;
      }
    }
  }
  // New pieces draw their colour from these; a stage offering none could not fill its board.
  if (std::none_of(appearColor.begin(), appearColor.end(), [](bool on) { return on; })) {
    error = "appearColor: names no colour";
    return false;
  }
  return true;
}

#include "frame/Stage.h"

#include "frame/ConveyerBeltInfo.h"
#include "host/io/JsonForm.h"

namespace {

bool OnBoard(int cell) { return cell >= 0 && cell < Stage::kCells; }

}  // namespace

void Stage::CreateGravity() {
  for (int i = 0; i < kCells; ++i) DropDirs.push_back({DROP_DIR::U});
}

bool Stage::JsonCheck(std::string& error) const {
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
  return true;
}

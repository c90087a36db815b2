#include "host/widgets/WidgetRegistry.h"

namespace host::detail {

std::vector<UIWidget*>& EnabledWidgets() {
  static std::vector<UIWidget*> list;
  return list;
}

std::vector<UIPanel*>& EnabledPanels() {
  static std::vector<UIPanel*> list;
  return list;
}

std::vector<UICutout*>& EnabledCutouts() {
  static std::vector<UICutout*> list;
  return list;
}

std::uint64_t NextWidgetOrder() {
  static std::uint64_t next = 0;
  // Numbers start at 1.
  return ++next;
}

std::uint64_t& PanelGeneration() {
  static std::uint64_t generation = 0;
  return generation;
}

std::uint64_t& AlphaChanges() {
  static std::uint64_t changes = 0;
  return changes;
}

std::uint64_t& PanelChanges() {
  static std::uint64_t changes = 0;
  return changes;
}

std::uint64_t& WidgetChanges() {
  static std::uint64_t changes = 0;
  return changes;
}

}  // namespace host::detail

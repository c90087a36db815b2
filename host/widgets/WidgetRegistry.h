#pragma once
// WidgetRegistry: the lists of enabled widgets, panels and cut-outs that drawing, hit-testing and
// depth changes walk, kept by the components themselves. Internal to host/widgets.

#include <cstdint>
#include <vector>

namespace host {
class UIWidget;
class UIPanel;
class UICutout;
}  // namespace host

namespace host::detail {

std::vector<UIWidget*>& EnabledWidgets();
std::vector<UIPanel*>& EnabledPanels();
std::vector<UICutout*>& EnabledCutouts();
// A counter that orders components enabled at the same depth (later draws on top).
std::uint64_t NextWidgetOrder();
// Counts panels enabled and disabled, so widgets know to look for their panel again.
std::uint64_t& PanelGeneration();
// Counts changes that reach other widgets than the changed one, for what the draw list keeps per
// widget: an alpha of a widget or panel (or a widget coming or going), and a panel's depth or clip.
std::uint64_t& AlphaChanges();
std::uint64_t& PanelChanges();
// Counts every change of what the draw list reads from a widget, panel or cut-out (a value set to
// another, one coming or going): while it stays, nothing under the interface changed but places.
std::uint64_t& WidgetChanges();

}  // namespace host::detail

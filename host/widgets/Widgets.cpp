/*
 * Shifts a whole object tree by one amount, through its panels if it has one and otherwise widget
 * by widget, so the depth differences among the parts moved stay the same.
 */
#include "host/widgets/Widgets.h"

#include "host/core/GameObject.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIWidget.h"

namespace host {

int Widgets::AdjustDepth(GameObject* root, int adjustment) {
  if (!root) return 0;
  const auto panels = root->GetComponentsInChildren<UIPanel>(true);
  if (!panels.empty()) {
    for (UIPanel* p : panels) p->SetDepth(p->depth() + adjustment);
    return 1;
  }
  const auto widgets = root->GetComponentsInChildren<UIWidget>(true);
  for (UIWidget* w : widgets) w->SetDepth(w->depth() + adjustment);
  return widgets.empty() ? 0 : 2;
}

}  // namespace host

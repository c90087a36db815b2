#include "ui/screens/FitController.h"

#include <cmath>

#include "host/view/Screen.h"
#include "host/widgets/UIRoot.h"

bool FitController::FitsHeight(int width, int height, const std::vector<host::Vector2>& ratios) {
  if (static_cast<long>(width) * host::UIRoot::kManualHeight > static_cast<long>(height) * host::UIRoot::kManualWidth)
    return true;
  for (const host::Vector2& r : ratios) {
    const long x = std::lround(r.x), y = std::lround(r.y);
    if (static_cast<long>(width) * y == static_cast<long>(height) * x) return true;
  }
  return false;
}

void FitController::Awake() {
  if (!uiroot) uiroot = GetComponent<host::UIRoot>();
  Apply();
}

void FitController::LateUpdate() {
  if (host::Screen::width() == width_ && host::Screen::height() == height_) return;
  if (OnResize) OnResize();
  Apply();
}

void FitController::Apply() {
  width_ = host::Screen::width();
  height_ = host::Screen::height();
  if (!uiroot) return;
  const bool height = FitsHeight(width_, height_, m_ListPPI_Ratio);
  uiroot->SetFitWidth(!height);
  uiroot->SetFitHeight(height);
  uiroot->UpdateScale();
}

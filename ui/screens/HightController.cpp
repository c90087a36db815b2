#include "ui/screens/HightController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "frame/GameManager.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UIWidget.h"
#include "services/AdManager.h"

namespace {

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

void LogSizes(const char* who) {
  Util::Debug::Log(std::string("X_DEV - ") + who + " safeArea: " + std::to_string(HightController::SafeHeight()));
  Util::Debug::Log(std::string("X_DEV - ") + who + " screen: " + std::to_string(host::Screen::height()));
}

}  // namespace

int HightController::SafeHeight() { return RoundHalfEven(host::Screen::safeArea().height); }

bool HightController::HasInset() { return SafeHeight() < host::Screen::height(); }

int HightController::InsetPixels() {
  if (!HasInset()) return 0;
  return host::Screen::height() - SafeHeight() - RoundHalfEven(host::Screen::safeArea().y);
}

float HightController::InsetUnits() {
  const int h = host::Screen::height();
  if (h <= 0) return 0;
  const host::Camera* ui = host::Camera::ui();
  const float size = ui ? ui->orthographicSize() : 1.f;
  return static_cast<float>(host::UIRoot::kManualHeight) / static_cast<float>(h) * static_cast<float>(InsetPixels()) *
         size;
}

void HightController::Apply() {
  host::UIWidget* target = m_target.get();
  if (!target) return;
  if (!m_init) {
    m_bottomAnchorAbsolute = static_cast<int>(target->bottomAnchor.absolute);
    m_init = true;
  }
  LogSizes("HightController");
  if (!HasInset()) return;
  const int absolute = -(std::abs(m_bottomAnchorAbsolute) + RoundHalfEven(InsetUnits()));
  target->bottomAnchor.absolute = static_cast<float>(absolute);
  target->UpdateAnchors();
  Util::Debug::Log("X_DEV - HightController absolute: " + std::to_string(absolute));
}

void TopHightController::Apply() {
  LogSizes("AdsHightController");
  transform().SetLocalPosition({0, HightController::HasInset() ? -HightController::InsetUnits() : 0.f, 0});
}

void AdsHightController::Awake() {
  // Taller than 1.8: height · 10 > width · 18, in whole numbers.
  if (static_cast<long>(host::Screen::height()) * 10 > static_cast<long>(host::Screen::width()) * 18)
    transform().SetLocalPosition({0, -50, 0});
}

void AdsMediumHightController::Apply() {
  LogSizes("AdsMediumHightController");
  const float g = HightController::HasInset() ? HightController::InsetUnits() : 0.f;
  const GameManager* game = GameManager::Instance();
  if (game && game->m_GameData.AdsFreeChk) {
    transform().SetLocalPosition({0, 0, 0});
    return;
  }
  const float m = AdManager::Instance()->AdMob_Medium_Height();
  float offset = 0;
  if (m > heightHalf) offset = std::min(m - heightHalf, heightHalf - g);
  transform().SetLocalPosition({0, offset, 0});
}

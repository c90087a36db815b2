#include "host/view/Screen.h"

#include <optional>

namespace host {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 1136;

struct ScreenState {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::optional<Rect> safeArea;
  bool neverSleep = false;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

Rect Screen::safeArea() {
  const ScreenState& s = State();
  // Computed on each call while unset, so after SetSize(800, 600) it reads 0, 0, 800, 600.
  return s.safeArea ? *s.safeArea : Rect{0, 0, float(s.width), float(s.height)};
}

void Screen::SetSize(int width, int height) {
  // A zero size would make every aspect and conversion divide by zero.
  State().width = width > 0 ? width : 1;
  State().height = height > 0 ? height : 1;
}

// Kept as given: later size changes do not rescale it, and Reset removes it.
void Screen::SetSafeArea(Rect area) { State().safeArea = area; }

bool Screen::neverSleep() { return State().neverSleep; }
void Screen::SetNeverSleep(bool neverSleep) { State().neverSleep = neverSleep; }

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace host

// The Driver's pointer, back key, screen and sound methods, and the reset of view, input and audio
// state between drivers.

#include "host/audio/AudioBackend.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/NullAudioBackend.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/testing/Driver.h"
#include "host/testing/DriverDetail.h"
#include "host/view/Camera.h"
#include "host/view/Collider2D.h"
#include "host/view/Input.h"
#include "host/view/Screen.h"
#include "host/view/ViewRegistry.h"
#include "host/widgets/TextMeasure.h"

namespace host::testing {
namespace {

// The pointer's last position, so Release lands where the pointer is.
Vector2 pointer{};

// The screen point that hits the centre of the object's collider (or its origin) through the
// camera that sees it; false, with an error line, when no camera sees it.
bool Aim(GameObject* object, Vector2& screen) {
  if (!object) {
    Log::Error("Driver: no object to aim at");
    return false;
  }
  Camera* camera = Camera::ForObject(*object);
  if (!camera) {
    Log::Error("Driver: no camera sees " + object->name());
    return false;
  }
  const Collider2D* collider = object->GetComponent<Collider2D>();
  const Vector3 world = collider ? collider->worldCenter() : object->transform().position();
  const Vector3 p = camera->WorldToScreenPoint(world);
  screen = {p.x, p.y};
  return true;
}

}  // namespace

void Driver::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

void Driver::SetSafeArea(Rect safeArea) { Screen::SetSafeArea(safeArea); }

void Driver::Press(GameObject* object, int button) {
  Vector2 screen;
  if (Aim(object, screen)) {
    pointer = screen;
    Input::QueuePointerDown(screen, button);
  }
  Step();
}

void Driver::PressAt(Vector2 screenPosition, int button) {
  pointer = screenPosition;
  Input::QueuePointerDown(screenPosition, button);
  Step();
}

void Driver::MoveTo(GameObject* object) {
  Vector2 screen;
  if (Aim(object, screen)) {
    pointer = screen;
    Input::QueuePointerMove(screen);
  }
  Step();
}

void Driver::MoveToAt(Vector2 screenPosition) {
  pointer = screenPosition;
  Input::QueuePointerMove(screenPosition);
  Step();
}

void Driver::Release() {
  // Every button goes up; a button that is not held changes nothing.
  for (int button = 0; button < 3; ++button)
    if (Input::GetMouseButton(button)) Input::QueuePointerUp(pointer, button);
  Step();
}

void Driver::Click(GameObject* object, int button) {
  Press(object, button);
  Release();
}

void Driver::KeyDown(KeyCode key) {
  Input::QueueKeyDown(key);
  Step();
}

void Driver::KeyUp(KeyCode key) {
  Input::QueueKeyUp(key);
  Step();
}

void Driver::Scroll(float steps) {
  Input::QueueScroll({0, steps});
  Step();
}

void Driver::PressBack() {
  // A tap of the key: down and up in the same frame.
  Input::QueueKeyDown(KeyCode::Escape);
  Input::QueueKeyUp(KeyCode::Escape);
  Step();
}

std::vector<std::string> Driver::soundsPlayed() const {
  if (auto* null = dynamic_cast<NullAudioBackend*>(&AudioBackend::Current())) return null->played();
  return {};
}

namespace detail {

void ResetViewInputAudio() {
  Screen::Reset();
  Input::Reset();
  Input::Install();
  host::detail::Cameras().clear();
  host::detail::Colliders().clear();
  AudioBackend::Install(std::make_unique<NullAudioBackend>());
  AudioMixer::Reset();
  TextMeasure::Reset();
  pointer = {};
}

}  // namespace detail
}  // namespace host::testing

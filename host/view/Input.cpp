#include "host/view/Input.h"

#include <bitset>
#include <vector>

#include "host/core/Application.h"
#include "host/core/Frame.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/view/Camera.h"
#include "host/view/Collider2D.h"
#include "host/view/InFront.h"
#include "host/view/ViewRegistry.h"

namespace host {
namespace {

struct Event {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerLeave, KeyDown, KeyUp, Scroll, Text } kind;
  Vector2 position;
  int button = 0;
  KeyCode key = KeyCode::None;
  std::string text{};
};

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
  std::vector<Event> queue;
  std::bitset<kKeyCount> held, down, up;
  Vector2 mouse{};
  Vector2 scroll{};
  std::string typed;
  bool textInput = false;
  bool pointerHeld = false;
  int pointerButton = 0;
  Vector2 lastPointer{};
  Ref<GameObject> pressed;
  Ref<Camera> pressCamera;
  Ref<GameObject> hover;
  Ref<Camera> hoverCamera;
  // The object the pointer is over with no button held (hover).
  Ref<GameObject> over;
  // Counting presses of one button on one object in quick succession.
  int clicks = 0;
  double lastPressTime = -1;
  int lastPressButton = -1;
  Ref<GameObject> lastPressObject;
};

InputState& State() {
  static InputState state;
  return state;
}

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

// Every bitset access depends on this check, because an index of kKeyCount or more would be out of
// range.
bool ValidKey(KeyCode key) { return key != KeyCode::None && Index(key) < kKeyCount; }

// Relies on the three mouse keys being consecutive: button 2 gives the key two past Mouse0. Other
// buttons give None, which KeyChange and the getters ignore.
KeyCode MouseKey(int button) {
  return button >= 0 && button <= 2 ? static_cast<KeyCode>(Index(KeyCode::Mouse0) + button) : KeyCode::None;
}

// Records an edge only when the held state really changes, so a repeated press sets no second
// down. A press and release in one Dispatch leave down and up both set and held false.
void KeyChange(KeyCode key, bool pressed) {
  if (!ValidKey(key)) return;
  InputState& s = State();
  if (pressed) {
    if (!s.held[Index(key)]) s.down[Index(key)] = true;
    s.held[Index(key)] = true;
  } else {
    if (s.held[Index(key)]) s.up[Index(key)] = true;
    s.held[Index(key)] = false;
  }
}

using Hook = void (Component::*)(const PointerEvent&);

// Calls the hook on every enabled component of the object; a handler may destroy or deactivate it.
void Send(GameObject* object, Camera* camera, Hook hook, Vector2 screen, Vector2 delta, int button) {
  if (!object) return;
  PointerEvent e;
  e.screenPosition = screen;
  e.delta = delta;
  e.button = button;
  e.clickCount = State().clicks > 0 ? State().clicks : 1;
  const Ref<GameObject> alive(object);
  if (camera) {
    const float z = object->transform().position().z - camera->gameObject()->transform().position().z;
    e.worldPosition = camera->ScreenToWorldPoint({screen.x, screen.y, z});
  }
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components()) targets.emplace_back(c.get());
  for (const Ref<Component>& c : targets) {
    if (!alive) return;
    if (c && !c->IsDestroying() && c->isActiveAndEnabled()) (c.get()->*hook)(e);
  }
}

void SendHover(GameObject* object, bool isOver) {
  if (!object) return;
  const Ref<GameObject> alive(object);
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components()) targets.emplace_back(c.get());
  for (const Ref<Component>& c : targets) {
    if (!alive) return;
    if (c && !c->IsDestroying() && c->isActiveAndEnabled()) c->OnHover(isOver);
  }
}

// Moves the hover to the object under the pointer (null: none).
void SetOver(GameObject* now) {
  InputState& s = State();
  if (now == s.over.get()) return;
  const Ref<GameObject> left = s.over;
  s.over = now;
  SendHover(left.get(), false);
  SendHover(now, true);
}

void PointerDown(const Event& ev) {
  InputState& s = State();
  KeyChange(MouseKey(ev.button), true);
  s.mouse = ev.position;
  if (s.pointerHeld) return;  // a second button while one is held
  s.pointerHeld = true;
  s.pointerButton = ev.button;
  s.lastPointer = ev.position;
  const std::optional<PointerHit> hit = Input::HitTest(ev.position);
  GameObject* object = hit ? hit->collider->gameObject() : nullptr;
  Camera* camera = hit ? hit->camera : nullptr;
  const double now = Time::unscaledTimeAsDouble();
  const bool again = s.lastPressObject && s.lastPressObject.get() == object && s.lastPressButton == ev.button &&
                     now - s.lastPressTime <= PointerEvent::kMultiClickSeconds;
  s.clicks = again ? s.clicks + 1 : 1;
  s.lastPressTime = now;
  s.lastPressButton = ev.button;
  s.lastPressObject = object;
  s.pressed = object;
  s.pressCamera = camera;
  s.hover = object;
  s.hoverCamera = camera;
  // A press over another object than the hovered one ends the hover.
  if (object != s.over.get()) SetOver(nullptr);
  Send(object, camera, &Component::OnPointerDown, ev.position, {}, ev.button);
}

void PointerMove(const Event& ev) {
  InputState& s = State();
  s.mouse = ev.position;
  if (!s.pointerHeld) {
    const std::optional<PointerHit> hit = Input::HitTest(ev.position);
    SetOver(hit ? hit->collider->gameObject() : nullptr);
    return;
  }
  const Vector2 delta = ev.position - s.lastPointer;
  s.lastPointer = ev.position;
  Send(s.pressed.get(), s.pressCamera.get(), &Component::OnPointerDrag, ev.position, delta, s.pointerButton);
  const std::optional<PointerHit> hit = Input::HitTest(ev.position);
  GameObject* now = hit ? hit->collider->gameObject() : nullptr;
  if (now == s.hover.get()) return;
  const Ref<GameObject> left = s.hover;
  const Ref<Camera> leftCamera = s.hoverCamera;
  s.hover = now;
  s.hoverCamera = hit ? hit->camera : nullptr;
  Send(left.get(), leftCamera.get(), &Component::OnPointerExit, ev.position, delta, s.pointerButton);
  if (now && hit) Send(now, hit->camera, &Component::OnPointerEnter, ev.position, delta, s.pointerButton);
}

void Release(const Event& ev) {
  InputState& s = State();
  KeyChange(MouseKey(ev.button), false);
  s.mouse = ev.position;
  if (!s.pointerHeld || ev.button != s.pointerButton) return;
  const Vector2 delta = ev.position - s.lastPointer;
  const Ref<GameObject> pressed = s.pressed;
  const Ref<Camera> camera = s.pressCamera;
  s.pointerHeld = false;
  s.pressed.reset();
  s.pressCamera.reset();
  s.hover.reset();
  s.hoverCamera.reset();
  if (!pressed) return;
  Send(pressed.get(), camera.get(), &Component::OnPointerUp, ev.position, delta, ev.button);
  if (!pressed) return;
  const std::optional<PointerHit> hit = Input::HitTest(ev.position);
  if (hit && hit->collider->gameObject() == pressed.get())
    Send(pressed.get(), camera.get(), &Component::OnPointerClick, ev.position, delta, ev.button);
}

void PointerUp(const Event& ev) {
  const bool releases = State().pointerHeld && ev.button == State().pointerButton;
  Release(ev);
  if (!releases) return;
  // The click may have opened or closed what lies under the pointer.
  const std::optional<PointerHit> after = Input::HitTest(ev.position);
  SetOver(after ? after->collider->gameObject() : nullptr);
}

}  // namespace

bool Input::GetKey(KeyCode key) { return ValidKey(key) && State().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && State().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && State().up[Index(key)]; }
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 Input::mousePosition() { return State().mouse; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
const std::string& Input::inputString() { return State().typed; }
void Input::SetTextInput(bool on) { State().textInput = on; }
bool Input::textInput() { return State().textInput; }

void Input::QueuePointerDown(Vector2 p, int button) {
  State().queue.push_back({Event::Kind::PointerDown, p, button, KeyCode::None});
}
void Input::QueuePointerMove(Vector2 p) { State().queue.push_back({Event::Kind::PointerMove, p, 0, KeyCode::None}); }
void Input::QueuePointerUp(Vector2 p, int button) {
  State().queue.push_back({Event::Kind::PointerUp, p, button, KeyCode::None});
}
void Input::QueuePointerLeave() { State().queue.push_back({Event::Kind::PointerLeave, {}, 0, KeyCode::None}); }
void Input::QueueKeyDown(KeyCode key) { State().queue.push_back({Event::Kind::KeyDown, {}, 0, key}); }
void Input::QueueKeyUp(KeyCode key) { State().queue.push_back({Event::Kind::KeyUp, {}, 0, key}); }
void Input::QueueScroll(Vector2 delta) { State().queue.push_back({Event::Kind::Scroll, delta, 0, KeyCode::None}); }
void Input::QueueText(std::string utf8) {
  State().queue.push_back({Event::Kind::Text, {}, 0, KeyCode::None, std::move(utf8)});
}

void Input::Dispatch() {
  InputState& s = State();
  s.down.reset();
  s.up.reset();
  s.scroll = {};
  s.typed.clear();
  // Events queued by a handler wait for the next frame.
  std::vector<Event> events;
  events.swap(s.queue);
  for (const Event& ev : events) {
    switch (ev.kind) {
      case Event::Kind::PointerDown: PointerDown(ev); break;
      case Event::Kind::PointerMove: PointerMove(ev); break;
      case Event::Kind::PointerUp: PointerUp(ev); break;
      case Event::Kind::PointerLeave:
        if (!s.pointerHeld) SetOver(nullptr);
        break;
      case Event::Kind::KeyDown:
        if (ev.key == KeyCode::Escape && !s.held[Index(KeyCode::Escape)]) Application::NotifyBackKey();
        KeyChange(ev.key, true);
        break;
      case Event::Kind::KeyUp: KeyChange(ev.key, false); break;
      case Event::Kind::Scroll: s.scroll = s.scroll + ev.position; break;
      case Event::Kind::Text: s.typed += ev.text; break;
    }
  }
}

// When called from a handler, this does not drop the events that Dispatch has already taken out of
// the queue.
void Input::Reset() { State() = InputState{}; }

void Input::Install() { Frame::SetInputHook(&Input::Dispatch); }

namespace {

// The front-most collider the camera sees under the point; with `front`, only those of objects in
// front whose marker takes presses there.
Collider2D* Best(Camera* camera, Vector2 screen, Vector3 world, bool front, float& bestZ) {
  const bool byDepth = camera->role() == Camera::Role::UI;
  Collider2D* best = nullptr;
  for (Collider2D* c : detail::Colliders()) {
    GameObject* object = c->gameObject();
    // An object on its way out (Destroy during this frame) takes no more input.
    if (object->IsDestroying() || !camera->Sees(*object) || !c->OverlapPoint({world.x, world.y})) continue;
    if (front) {
      const InFront* marker = InFront::Of(*object);
      if (!marker || !marker->Accepts(screen)) continue;
    }
    const float z = object->transform().position().z;
    // Later colliders win ties, so each comparison keeps the newcomer unless it is strictly behind.
    bool better = !best;
    if (best) {
      if (byDepth)
        better = c->depth() != best->depth() ? c->depth() > best->depth() : z <= bestZ;
      else
        better = z != bestZ ? z < bestZ : c->depth() >= best->depth();
    }
    if (better) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace

std::optional<PointerHit> Input::HitTest(Vector2 screen) {
  const std::vector<Camera*> cameras = Camera::all();
  // What an overlay lifted in front takes the press before anything else.
  for (const bool front : {true, false}) {
    if (front && InFront::enabled().empty()) continue;
    for (Camera* camera : cameras) {
      const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
      float z = 0;
      if (Collider2D* best = Best(camera, screen, world, front, z)) return PointerHit{best, camera, {world.x, world.y, z}};
    }
  }
  return std::nullopt;
}

GameObject* Input::pressedObject() { return State().pressed.get(); }

}  // namespace host

#pragma once
// Input: the queue of pointer and key events, their dispatch to objects, and the polled state.
//
// Events are queued from anywhere on the frame thread (the headless driver, the window build) and
// dispatched in step 2 of the next frame, in queue order, by the hook Install() puts on the frame.
//
// Pointer dispatch: a press is hit-tested through every camera, highest depth first (so the UI
// camera before the play field), against the colliders that camera sees (see Collider2D.h for the
// order inside one camera); colliders of objects lifted in front (InFront.h) are tried first, through
// every camera, before the rest. The object hit gets OnPointerDown. While the button is held, each move
// sends OnPointerDrag to the pressed object, then OnPointerExit to the object the pointer left and
// OnPointerEnter to the one it moved onto (the pressed object included, whether or not the press
// hit anything). The release sends OnPointerUp to the pressed object and then OnPointerClick when
// the pointer is still over it. Moves with no button held send OnHover(false) to the object the
// pointer left and OnHover(true) to the one it came over (hover); a press elsewhere ends the hover,
// a press on the hovered object keeps it, and a release hovers what is then under the pointer.
// Hooks go to every enabled component of the object; the world
// position in the event is through the camera that hit that object. Only the first button pressed
// drives this (left, right or middle, as the event's button says); other buttons only change the
// polled state. The event's clickCount counts presses of the same button on the same object in
// quick succession (2 for a double click).
//
// Polled state (as on the platform): GetKeyDown/GetKeyUp hold for the frame in which the event was
// dispatched, GetKey while the key is held; inputString holds the text typed (UTF-8) in that frame,
// which the window asks the platform for only while SetTextInput(true) holds (an input field has
// the focus); mouse buttons are also Mouse0..Mouse2 keys. A press of
// Escape (the back key) also raises the application's back-key notice, which Application.h
// delivers in step 1 of the following frame. Feed the queue from the frame thread only.

#include <optional>
#include <string>

#include "host/core/Math.h"
#include "host/view/KeyCode.h"

namespace host {

class Camera;
class Collider2D;
class GameObject;

// What the pointer is over at a screen point.
struct PointerHit {
  Collider2D* collider = nullptr;
  Camera* camera = nullptr;
  Vector3 worldPosition;  // the screen point through that camera, at the collider's z
};

class Input {
 public:
  // Polled state.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, origin lower left.
  static Vector2 mousePosition();
  // Scroll wheel movement dispatched this frame.
  static Vector2 mouseScrollDelta();
  // Text typed, dispatched this frame.
  static const std::string& inputString();
  // Whether a text field wants typed text; the window turns the platform's text input on and off.
  static void SetTextInput(bool on);
  static bool textInput();

  // Feeding the queue.
  static void QueuePointerDown(Vector2 screenPosition, int button = 0);
  static void QueuePointerMove(Vector2 screenPosition);
  static void QueuePointerUp(Vector2 screenPosition, int button = 0);
  // The pointer left the window: the hover ends (a held press goes on).
  static void QueuePointerLeave();
  static void QueueKeyDown(KeyCode key);
  static void QueueKeyUp(KeyCode key);
  static void QueueScroll(Vector2 delta);
  static void QueueText(std::string utf8);

  // Puts Dispatch on the frame's input step.
  static void Install();
  // Dispatches every queued event; the frame calls it in step 2.
  static void Dispatch();
  // Empties the queue and forgets every key, button and press.
  static void Reset();

  // The front-most collider under the screen point, or nothing.
  static std::optional<PointerHit> HitTest(Vector2 screenPosition);
  // The object that got the current press, or null.
  static GameObject* pressedObject();
};

}  // namespace host

#pragma once
// WindowManager: the only opener and closer of popup windows (scene singleton of the play, map and
// title scenes).
//
// A window is built from its template ("ui/<id name>") the first time it opens, kept under the
// window root and reused: a close hides it. Back-stack windows (BackBaseWindow) are stacked by a
// rising depth: the first open gets 10, each next one the highest depth in the stack plus 10, and
// every toolkit depth inside the window is shifted by the change. The dimmer sits one below the
// top window's panel. The back key (Escape) goes to the top window; on an empty stack it opens the
// quit window on the title and the map, the pause window in play while the board waits. On resume
// in the middle of play (no ad showing) the pause window opens.
//
// Open and close run the windows' OpenCall/CloseCall inside the (de)activation: those actions may
// open and close other windows, and what they open stacks above the window being closed.
//
// Awake sets the window hooks of MatchHooks (OpenWindow, CloseWindow, CloseAllWindows,
// MissioninfoSetting, ContinueSetUI); OnDestroy unsets the ones it set.
//
// When the preference store refuses a save (a folder or an unreadable file in its place, a full
// disk), a notice (text kSaveRefusedText) tells the player once a run, at the next frame; play
// goes on.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowIds.h"

namespace host {
class GameObject;
class Transform;
}  // namespace host

class WindowManager : public host::Component {
 public:
  static constexpr int kSaveRefusedText = 620;

  static WindowManager* Instance() { return instance.get(); }

  // Set with the scene: the parent of every window copy, and the dimmer (an object with a panel
  // and a full-screen sprite). Awake makes either when the scene gave none.
  host::Ref<host::GameObject> m_windowRoot;
  host::Ref<host::GameObject> m_background;

  // The back stack, the last entry on top.
  std::vector<host::Ref<BackBaseWindow>> m_backWindowList;
  // Every window loaded so far.
  std::map<WindowIds, host::Ref<BaseWindow>> m_windowList;
  bool isPause = false;

  // Opens the window of the id (building it the first time); null when its template is missing or
  // carries no window component, or when it is not a T.
  template <class T>
  T* Open(WindowIds id) {
    return dynamic_cast<T*>(Open(id));
  }
  BaseWindow* Open(WindowIds id);

  // Closes the loaded window of the id (nothing when it was never loaded), or the window itself.
  void Close(WindowIds id);
  void Close(BaseWindow* window);
  // Hides every loaded, active window at once (but `keep`): CloseCall runs, no sound, no banner
  // change.
  void CloseAll(BaseWindow* keep = nullptr);

  BaseWindow* GetWindow(WindowIds id) const;
  template <class T>
  T* GetWindow(WindowIds id) const {
    BaseWindow* w = GetWindow(id);
    return w ? w->gameObject()->GetComponent<T>() : nullptr;
  }
  bool IsActive(WindowIds id) const;
  bool isLastWindow() const { return m_backWindowList.size() == 1; }

  // Places the dimmer just below the top window, or hides it on an empty stack.
  void BackgroundSetting();

  // Changes the object's active state only when it differs; null is ignored.
  static void SetActive(host::GameObject* object, bool active);
  // A copy of the template at `path` under the window root, or null when there is none.
  host::GameObject* Load(std::string_view path);
  // A copy of the template under `parent` at the template's own local position, named as the
  // template, on the parent's layer (layer -1), on `layer` (0 to 31) or its own, scale 1, active.
  static host::GameObject* AddChild_No_Position(host::Transform* parent, std::string_view path, int layer);

  // The back key's routine (the host's back-key notice calls it once per press).
  void BackKey();
  // The resume rule (the host's pause notices call it).
  void OnPause(bool paused);

  // What the back key asks of a running tutorial: skip it (set by the tutorial when it starts).
  static inline std::function<void()> TutorialSkip;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Shifts every panel depth of the window (every widget depth when its root has no panel).
  static void ShiftDepth(host::GameObject* window, int by);
  void SetHooks();

  static inline host::Ref<WindowManager> instance;
  // A refused save waits for the next frame; the notice shows once a run.
  static inline bool saveRefused_ = false, saveNoticeShown_ = false;
  std::uint64_t backListener_ = 0, pauseListener_ = 0;
};

#pragma once
// TutorialManager: the tutorial overlay of a stage. The match flow reaches it only through
// MatchHooks and BoardHooks, which it sets while it exists: the tutorial check at play start, every
// swap while a tutorial runs, a piece press, and leaving the stage. Pages come from the tutorial book
// (content/tutorial/tutorial.json); the overlay's objects from TutorialTemplate.
//
// The display (UI_ThreeMatch) answers two hooks here: the elements a page may point at
// (`List_Tutorial_Target`) and uncovering a booster (`TutorialCashItemInit`). Unset, no display
// hole is shown and uncovering hides the display's cover object k.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "frame/TutorialBook.h"
#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "host/core/Tween.h"

class Item;
class MatchManager;
namespace host {
class GameObject;
class UILabel;
class UISprite;
class UIBoxCollider;
}  // namespace host

// An element of the display a page can point at.
struct TutorialTarget {
  int Stage = 0;
  int Page = 0;
  int Index = 0;
  host::GameObject* Obj = nullptr;
};

class TutorialManager : public host::Component {
 public:
  static constexpr float kCell = 70.3f;
  static constexpr float kHalfCell = 35.15f;

  static TutorialManager* Instance() { return instance.get(); }

  // Set by the display.
  static inline std::function<std::vector<TutorialTarget>()> List_Tutorial_Target;
  static inline std::function<void(int)> TutorialCashItemInit;

  MatchManager* MatchMgr = nullptr;
  std::vector<TutorialInfo> List_TutoInfo;
  std::vector<int> TutorialItemUnlockStage;
  std::optional<TutorialInfo> CurrentInfo;
  std::vector<TutorialInfo> List_CurrentInfo;
  int CurrentInfoIndex = 0;
  bool isTutorial = false;
  bool isDirty = false;
  int TouchedCount = 0;

  // The overlay's parts (TutorialTemplate sets them).
  host::GameObject* Root = nullptr;
  host::UISprite* Finger = nullptr;
  host::GameObject* Arrow = nullptr;
  host::UISprite* TalkBox = nullptr;
  host::UILabel* TalkLabel = nullptr;
  host::GameObject* Btn_Next = nullptr;
  host::UILabel* Btn_NextLabel = nullptr;
  host::GameObject* Btn_Skip = nullptr;
  host::UISprite* Character = nullptr;
  host::UIBoxCollider* BGCollider = nullptr;
  host::GameObject* BGCollider2 = nullptr;
  std::vector<host::GameObject*> List_Mask;

  void Awake() override;
  void OnDestroy() override;

  bool Tutorial_Start(int stage, int start_page, int end_page);
  void Tutorial_Start(const TutorialInfo& info);
  void SwitchingApply(Item* a, Item* b);
  void Tutorial_End();
  void OnClick_Next();
  void OnClick_Skip();
  void OnClickBg();
  void Tutorial_Init(bool pageinit);
  void ApplyItemCover(int stage, bool data, bool effect);

  // The page shown, or none.
  const TutorialInfo* Page() const { return CurrentInfo ? &*CurrentInfo : nullptr; }
  // The finger's points for the page shown.
  const std::vector<host::Vector3>& FingerPoints() const { return fingerPoints_; }
  // True while a page end runs.
  bool PageEnding() const { return pageEnd_.IsRunning(); }

 private:
  struct Fronted {
    host::Ref<host::GameObject> obj;
    float z = 0;
  };

  void Tutorial_Set();
  host::Routine Co_Tutorial_End();
  host::GameObject* TakeMask();
  void BringToFront(host::GameObject* obj);
  void Finish(bool ended);

  std::vector<host::Vector3> fingerPoints_;
  std::vector<host::GameObject*> spareMasks_;
  std::vector<Fronted> fronted_;
  std::vector<std::pair<int, int>> touchCells_;
  host::TweenPtr fingerSeq_;
  host::TweenPtr arrowBob_;
  host::RoutineHandle pageEnd_;
  static inline host::Ref<TutorialManager> instance;
};

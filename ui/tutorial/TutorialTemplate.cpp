#include "ui/tutorial/TutorialTemplate.h"

#include <functional>

#include "frame/TutorialBook.h"
#include "host/core/GameObject.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UIWidget.h"
#include "ui/screens/WidgetMaker.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/windows/WindowManager.h"

namespace {
// A press on a touch area of the overlay. Not a button: a button's look would recolour the dim.
struct OverlayPress : host::Component {
  std::function<void()> run;
  void OnPointerClick(const host::PointerEvent&) override {
    if (run) run();
  }
};
}  // namespace

TutorialManager* TutorialTemplate::Build(host::GameObject* parent, const TutorialBook& book) {
  using W = WidgetMaker;
  host::GameObject* go = W::Object("Tutorial", parent);
  go->SetActive(false);
  go->AddComponent<host::UIPanel>()->SetDepth(kDepth);
  auto* tm = go->AddComponent<TutorialManager>();
  tm->List_TutoInfo = book.List_TutoInfo;
  tm->TutorialItemUnlockStage = book.TutorialItemUnlockStage;

  tm->Root = W::Object("Root", go);
  // The dim: covers the whole screen and is cut by the holes; a press on it is Next or Skip.
  // A plain fill, not a stretched picture: it covers the screen every frame.
  auto* dim = W::Object("BGCollider", tm->Root)->AddComponent<host::UIWidget>();
  dim->SetDimensions(1000, 1600);
  dim->SetDepth(0);
  dim->SetDrawsFill(true);
  dim->SetColor({0, 0, 0, 0.6f});
  dim->SetCutByCutouts(true);
  dim->gameObject()->AddComponent<host::UIBoxCollider>();
  dim->SetAutoResizeBoxCollider(true);
  dim->gameObject()->AddComponent<OverlayPress>()->run = [tm] { tm->OnClickBg(); };
  tm->BGCollider = dim->gameObject()->GetComponent<host::UIBoxCollider>();

  // Booster pages: a touch area beside the booster (its x comes from the page), transparent.
  host::UISprite* bg2 = W::Sprite("BGCollider2", tm->Root, {0, -560, 0}, "ui_white", 640, 200, 1);
  bg2->SetAlpha(0.01f);
  bg2->gameObject()->AddComponent<host::UIBoxCollider>();
  bg2->SetAutoResizeBoxCollider(true);
  bg2->gameObject()->AddComponent<OverlayPress>()->run = [tm] { tm->OnClickBg(); };
  tm->BGCollider2 = bg2->gameObject();
  tm->BGCollider2->SetActive(false);

  tm->TalkBox = W::Sprite("TalkBox", tm->Root, {0, 0, 0}, "ui_window", 560, 220, 10);
  tm->TalkLabel = W::Label("Label", tm->TalkBox->gameObject(), {0, 20, 0}, "", 500, 120, 30, 12);
  tm->Character = W::Sprite("Character", tm->TalkBox->gameObject(), {200, 260, 0}, "character", 225, 320, 11);
  tm->Btn_Next = W::Button("Btn_Next", tm->TalkBox->gameObject(), {110, -90, 0}, "ui_button_green", 200, 70, 13,
                           "NEXT", -1, [tm] { tm->OnClick_Next(); })
                     ->gameObject();
  tm->Btn_NextLabel = tm->Btn_Next->GetComponentInChildren<host::UILabel>(true);
  tm->Btn_Skip = W::Button("Btn_Skip", tm->TalkBox->gameObject(), {-130, -90, 0}, "ui_button_grey", 200, 70, 13,
                           "SKIP", -1, [tm] { tm->OnClick_Skip(); })
                     ->gameObject();
  tm->Finger = W::Sprite("Finger", tm->Root, {0, 0, -10}, "icon_position2", 56, 56, 20);
  tm->Finger->gameObject()->SetActive(false);
  tm->Arrow = W::Sprite("Arrow", tm->Root, {0, 0, 0}, "icon_position", 80, 80, 20)->gameObject();
  tm->Arrow->SetActive(false);
  tm->Btn_Next->SetActive(false);
  tm->Btn_Skip->SetActive(false);
  tm->Root->SetActive(false);
  go->SetActive(true);
  return tm;
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Application.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/Collider2D.h"
#include "host/view/Input.h"

namespace {

using host::BoxCollider2D;
using host::Camera;
using host::CircleCollider2D;
using host::GameObject;
using host::Input;
using host::KeyCode;
using host::PointerEvent;
using host::Vector2;
using host::Vector3;

// Writes "<object> <hook>" for each pointer hook it gets.
class Recorder : public host::Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
  void OnPointerDrag(const PointerEvent& e) override { Add("drag", e); }
  void OnPointerEnter(const PointerEvent& e) override { Add("enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Add("exit", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Add("click", e); }
  // The latest event, kept by value so a test can read its fields after the dispatch has returned.
  PointerEvent last;

 private:
  void Add(const char* what, const PointerEvent& e) {
    last = e;
    log_->push_back(gameObject()->name() + " " + what);
  }
  // Points at the fixture's log and is not owned. Sharing one log is what makes the order across
  // different objects testable.
  std::vector<std::string>* log_;
};

class InputTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the driver exists by the time the first
  // object is created.
  InputTest() {
    GameObject* field = GameObject::Create("field camera");
    field->transform().SetPosition({0, 0, -10});
    field->AddComponent<Camera>();
    GameObject* ui = GameObject::Create("ui camera");
    ui->transform().SetPosition({0, 0, -1});
    ui->AddComponent<Camera>(Camera::Role::UI);
    uiRoot_ = GameObject::Create("ui root");
    uiRoot_->SetLayer(Camera::kUiLayer);
    // With this scale on the root, children are placed and sized in virtual pixels while the UI
    // camera still works in world units.
    const float s = Camera::UiRootScale();
    uiRoot_->transform().SetLocalScale({s, s, s});
  }

  // A play-field piece: a unit box at (x, y, z).
  GameObject* Piece(const std::string& name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider2D>();
    o->AddComponent<Recorder>(&log_);
    return o;
  }
  // A UI widget of w x h virtual pixels centred at (x, y) of the UI root.
  GameObject* Widget(const std::string& name, Vector2 at, Vector2 size, int depth) {
    GameObject* o = GameObject::Create(name, &uiRoot_->transform());
    o->SetLayer(Camera::kUiLayer);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({1, 1, 1});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetDepth(depth);
    o->AddComponent<Recorder>(&log_);
    return o;
  }
  // Turns a miss into the word "nothing", so hits and misses compare as plain strings. No test
  // object may carry that name.
  std::string HitName(Vector2 screen) {
    const auto hit = Input::HitTest(screen);
    return hit ? hit->collider->gameObject()->name() : "nothing";
  }

  host::testing::Driver driver_;
  GameObject* uiRoot_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(InputTest, UiBeforePlayFieldThenFrontMostByZ) {
  const Vector2 centre{320, 568};
  GameObject* back = Piece("back", {0, 0, 0});
  // The camera sits at z -10, so the smaller z is the nearer one: -1 wins over 0.
  Piece("front", {0, 0, -1});
  EXPECT_EQ(HitName(centre), "front");

  GameObject* low = Widget("low", {0, 0}, {200, 200}, 1);
  GameObject* high = Widget("high", {0, 0}, {100, 100}, 5);
  // Depth decides among widgets even when the lower one is nearer by z.
  low->transform().SetLocalPosition({0, 0, -50});
  EXPECT_EQ(HitName(centre), "high");
  // The point lies 75 units right of the centre, past the half-width 50 of "high" but within the
  // half-width 100 of "low".
  EXPECT_EQ(HitName({320 + 75 * 640.f / 640, 568}), "low") << "outside the small widget";

  // Takes both widgets out by different means, one by its object and one by its collider, so the
  // hit falls through to the play field.
  high->SetActive(false);
  low->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(HitName(centre), "front") << "inactive or disabled colliders are not hit";
  // At z -2 this piece is now nearer than "front" at -1, which shows that creation order does not
  // decide.
  back->transform().SetPosition({0, 0, -2});
  EXPECT_EQ(HitName(centre), "back");
  EXPECT_EQ(HitName({5, 5}), "nothing");

  // A circle follows the object's scale and turn.
  GameObject* coin = GameObject::Create("coin");
  coin->transform().SetPosition({2, 2, -5});
  coin->transform().SetLocalScale({2, 2, 1});
  // The offset of 0.25 doubles to 0.5 under the scale, and the 90 degree turn points it up, so the
  // circle's centre lands at (2, 2.5). The probes below at 0.9 and 1.1 above that centre bracket
  // its scaled radius.
  coin->AddComponent<CircleCollider2D>()->SetOffset({0.25f, 0});
  coin->transform().SetLocalEulerAngles({0, 0, 90});
  Camera* field = Camera::main();
  auto screenOf = [&](Vector3 w) {
    const Vector3 p = field->WorldToScreenPoint(w);
    return Vector2{p.x, p.y};
  };
  EXPECT_EQ(HitName(screenOf({2, 2.5f + 0.9f, 0})), "coin") << "offset turned to +y and scaled";
  EXPECT_EQ(HitName(screenOf({2, 2.5f + 1.1f, 0})), "nothing");
}

// Follows one press at a time. Drag, up and click go to the object that was pressed, while enter
// and exit follow whatever lies under the pointer.
TEST_F(InputTest, PressDragEnterExitReleaseReachTheRightObjects) {
  GameObject* a = Piece("a", {-1, 0, 0});
  GameObject* b = Piece("b", {1, 0, 0});
  Widget("button", {0, 400}, {100, 60}, 0);

  driver_.Press(a);
  EXPECT_EQ(Input::pressedObject(), a);
  driver_.MoveTo(b);
  driver_.MoveTo(a);
  driver_.Release();
  // Each move sends the drag to the pressed object first, then the exit, then the enter. Leaving
  // and coming back does not lose the click, because the release happens over the pressed object.
  EXPECT_EQ(log_, (std::vector<std::string>{"a down", "a drag", "a exit", "b enter", "a drag", "b exit", "a enter",
                                            "a up", "a click"}));

  log_.clear();
  driver_.Press(a);
  driver_.MoveTo(b);
  driver_.Release();
  // The up still goes to "a", although the pointer is over "b" by then.
  EXPECT_EQ(log_, (std::vector<std::string>{"a down", "a drag", "a exit", "b enter", "a up"}))
      << "no click when released over another object";

  log_.clear();
  driver_.PressAt({5, 5});
  driver_.MoveTo(b);
  driver_.Release();
  // With no pressed object there is nobody to receive a drag, an up or a click.
  EXPECT_EQ(log_, (std::vector<std::string>{"b enter"})) << "a press on nothing still enters objects";

  log_.clear();
  driver_.MoveTo(a);
  EXPECT_TRUE(log_.empty()) << "moving without a press sends nothing";
  GameObject* button = uiRoot_->transform().Find("button")->gameObject();
  driver_.Click(button);
  EXPECT_EQ(log_, (std::vector<std::string>{"button down", "button up", "button click"}));
}

TEST_F(InputTest, EventCarriesScreenWorldAndDelta) {
  GameObject* a = Piece("a", {1, 2, -3});
  auto* rec = a->GetComponent<Recorder>();
  driver_.Press(a);
  const Vector3 centre = Camera::main()->WorldToScreenPoint({1, 2, -3});
  // The world position checked below carries the object's own z of -3, not the camera's plane.
  EXPECT_NEAR(rec->last.screenPosition.x, centre.x, 1e-3);
  EXPECT_NEAR(rec->last.worldPosition.x, 1, 1e-4);
  EXPECT_NEAR(rec->last.worldPosition.y, 2, 1e-4);
  EXPECT_NEAR(rec->last.worldPosition.z, -3, 1e-4);
  driver_.MoveToAt({centre.x + 10, centre.y - 4});
  // The delta is in screen pixels and counts from the previous pointer position, here the press at
  // the object's centre.
  EXPECT_EQ(rec->last.delta, (Vector2{10, -4}));
}

TEST_F(InputTest, QuickPressesOfOneButtonOnOneObjectCountUp) {
  GameObject* a = Piece("a", {0, 0, 0});
  GameObject* b = Piece("b", {3, 0, 0});
  auto* rec = a->GetComponent<Recorder>();
  struct Step {
    GameObject* object;
    int button;
    float waitBefore;
    int count;  // clickCount of the click on `a`, 0 when the press is elsewhere
  };
  const Step steps[] = {
      {a, 0, 0, 1}, {a, 0, 0, 2}, {a, 0, 0, 3},      // a triple click
      {a, 0, 0.5f, 1},                               // too slow
      {a, 1, 0, 1}, {a, 1, 0, 2},                    // the right button counts its own
      {b, 1, 0, 0}, {a, 1, 0, 1},                    // another object in between
  };
  for (const Step& s : steps) {
    if (s.waitBefore > 0) driver_.Advance(s.waitBefore);
    log_.clear();
    driver_.Click(s.object, s.button);
    if (s.count == 0) continue;
    ASSERT_EQ(log_, (std::vector<std::string>{"a down", "a up", "a click"}));
    EXPECT_EQ(rec->last.clickCount, s.count);
    EXPECT_EQ(rec->last.button, s.button);
  }
}

// With its camera off, the widget has no screen point to press. The driver logs the problem and
// leaves the button up, so no hook runs.
TEST_F(InputTest, PressOnAnObjectNoCameraSeesIsAnError) {
  GameObject* widget = Widget("hidden", {0, 0}, {50, 50}, 0);
  Camera::ui()->SetEnabled(false);
  driver_.Press(widget);
  EXPECT_TRUE(driver_.HasLog("no camera sees hidden"));
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// A handler that ends its own object mid-dispatch must not crash the dispatcher.
class SelfDestroyer : public host::Component {
 public:
  void OnPointerDown(const PointerEvent&) override { host::Object::DestroyImmediate(gameObject()); }
};

// The object ends up with three components in the order recorder, destroyer, recorder. The first
// recorder writes its line before the destroyer runs, and the second must stay silent, so exactly
// one entry is expected.
TEST_F(InputTest, ObjectDestroyedInItsOwnHandlerGetsNothingMore) {
  GameObject* a = Piece("a", {0, 0, 0});
  a->AddComponent<SelfDestroyer>();
  a->AddComponent<Recorder>(&log_);
  driver_.Press(a);
  EXPECT_EQ(log_, (std::vector<std::string>{"a down"}));
  // The press must not keep hold of the destroyed object, or the move and release below would be
  // sent to it.
  EXPECT_EQ(Input::pressedObject(), nullptr);
  driver_.MoveToAt({10, 10});
  driver_.Release();
  EXPECT_EQ(log_.size(), 1u);
}

// Down and up read true only in the frame of the change, while the held state lasts from press to
// release. The driver's press and release each run a frame themselves, so the checks follow them
// directly.
TEST_F(InputTest, PolledKeysAndButtonsHoldForTheirFrame) {
  driver_.PressAt({100, 200}, 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
  driver_.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  driver_.Release();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));

  // Queued input becomes visible at the next step. Both scrolls fall into one frame and add up: 2
  // + 1 = 3.
  Input::QueueKeyDown(KeyCode::LeftControl);
  Input::QueueKeyDown(KeyCode::S);
  Input::QueueScroll({0, 2});
  Input::QueueScroll({0, 1});
  driver_.Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
  Input::QueueKeyUp(KeyCode::S);
  driver_.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
  // The scroll amount belongs to one frame and falls back to zero without new input, unlike the
  // control key, which stays held.
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));

  int backNotices = 0;
  host::Application::AddBackKeyListener([&] { ++backNotices; });
  driver_.PressBack();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // The back key goes down and up within one frame, so the down edge is seen although the key is
  // no longer held.
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(backNotices, 1) << "the back key also raises the notice, heard in the same frame";
  driver_.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(backNotices, 1);
}

}  // namespace

// An overlay with holes over a play field and a heads-up display: what it lifts in front takes the
// presses in its hole, whichever camera shows it; a hole with nothing lifted takes them itself; the dim
// takes the rest, a lifted object outside every hole included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "host/view/Collider2D.h"
#include "host/view/InFront.h"
#include "host/view/Input.h"
#include "host/widgets/UICutout.h"

namespace {

using host::GameObject;
using host::Vector2;
using host::Vector3;

struct Pressed : host::Component {
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const host::PointerEvent&) override { log->push_back(gameObject()->name()); }
};

class InFrontRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* cam = GameObject::Create("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    field = cam->AddComponent<host::Camera>(host::Camera::Role::PlayField);
    hud = ui.Panel("hud", 1);
    overlay = ui.Panel("overlay", 20);
    auto* dim = ui.Widget("dim", overlay->gameObject(), {}, 640, 1136, 0, true);
    dim->SetDrawsFill(true);
    dim->SetCutByCutouts(true);
    Listen(dim->gameObject());
  }

  void Listen(GameObject* go) { go->AddComponent<Pressed>()->log = &log; }

  GameObject* Piece(std::string name, Vector3 at) {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().SetPosition(at);
    go->AddComponent<host::BoxCollider2D>();
    Listen(go);
    return go;
  }

  // The root-unit point over a world point of the play field.
  Vector3 Over(Vector3 world) const {
    const Vector3 s = field->WorldToScreenPoint(world);
    return ui.rootObject->transform().InverseTransformPoint(ui.camera->ScreenToWorldPoint({s.x, s.y, 0}));
  }

  // A hole `size` units square centred on a root-unit point, with its own collider (as a page's holes).
  GameObject* Hole(std::string name, Vector3 centre, float size) {
    GameObject* go = ui.Make(std::move(name), overlay->gameObject(), centre - Vector3{size / 2, size / 2, 0});
    go->AddComponent<host::UICutout>()->SetSize({size, size});
    auto* box = go->AddComponent<host::UIBoxCollider>();
    box->SetOffset({size / 2, size / 2});
    box->SetSize({size, size});
    Listen(go);
    return go;
  }

  static void Lift(GameObject* go) { go->AddComponent<host::InFront>()->area = &host::UICutout::AnyContainsScreen; }

  std::string Receiver(Vector3 rootUnits) {
    log.clear();
    ui.driver.PressAt(ui.Screen(rootUnits));
    ui.driver.Release();
    return log.size() == 1 ? log[0] : "(" + std::to_string(log.size()) + " receivers)";
  }

  brillora_test::UiScene ui;
  host::Camera* field = nullptr;
  host::UIPanel* hud = nullptr;
  host::UIPanel* overlay = nullptr;
  std::vector<std::string> log;
};

TEST_F(InFrontRouting, PressesThroughHolesReachOnlyWhatIsLifted) {
  GameObject* shown = Piece("shown", {0, 0, 0});
  Piece("kept", {0, 3, 0});
  GameObject* stray = Piece("stray", {0, -3, 0});
  auto* button = ui.Widget("button", hud->gameObject(), {200, 400, 0}, 100, 100, 5, true);
  Listen(button->gameObject());
  Hole("hole_shown", Over({0, 0, 0}), 160);
  Hole("hole_kept", Over({0, 3, 0}), 160);
  Hole("hole_button", {200, 400, 0}, 120);
  Lift(shown);
  Lift(stray);  // lifted, but no hole over it
  Lift(button->gameObject());
  ui.driver.Step();

  const struct {
    Vector3 at;
    const char* receiver;
  } presses[] = {
      {Over({0, 0, 0}), "shown"},
      {Over({0, 0, 0}) + Vector3{70, 70, 0}, "hole_shown"},  // in the hole, beside the piece
      {Over({0, 3, 0}), "hole_kept"},
      {Over({0, -3, 0}), "dim"},
      {{200, 400, 0}, "button"},
      {{-250, 0, 0}, "dim"},
  };
  for (const auto& p : presses) EXPECT_EQ(Receiver(p.at), p.receiver) << p.at.x << "," << p.at.y;

  // Put back, the piece no longer takes the press through its hole.
  host::Object::Destroy(shown->GetComponent<host::InFront>());
  ui.driver.Step();
  EXPECT_EQ(Receiver(Over({0, 0, 0})), "hole_shown");
  // A drag from the shown piece enters the next lifted one through its hole.
  GameObject* second = Piece("second", {1, 0, 0});
  Lift(second);
  Lift(shown);
  Hole("hole_second", Over({1, 0, 0}), 90);
  ui.driver.Step();
  struct Entered : host::Component {
    int* n = nullptr;
    void OnPointerEnter(const host::PointerEvent&) override { ++*n; }
  };
  int entered = 0;
  second->AddComponent<Entered>()->n = &entered;
  ui.driver.PressAt(ui.Screen(Over({0, 0, 0})));
  ui.driver.MoveToAt(ui.Screen(Over({1, 0, 0})));
  ui.driver.Release();
  EXPECT_EQ(entered, 1);
}

}  // namespace

#include <gtest/gtest.h>

#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"

namespace {

using host::Camera;
using host::GameObject;
using host::Vector3;

// One tolerance serves for both pixels and world units.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(CameraTest, WorldAndScreenConversionsOfBothCameras) {
  struct Case {
    const char* name;
    Camera::Role role;
    int width, height;
    Vector3 cameraAt;
    Vector3 world;
    Vector3 screen;
  };
  // Play field, size 5.8 on 640 x 1136: 1136 / 11.6 pixels per unit.
  const float ppu = 1136.f / 11.6f;
  // The size is half the visible height, so y 5.8 is the top edge whatever the width, and the
  // right edge is 5.8 * 640 / 1136 = 3.27. Screen z is the distance from the camera: -1 - (-10) =
  // 9. The UI camera has size 1, which on 1136 pixels makes 568 per unit; 100 virtual pixels cover
  // 100 real ones there, so UiRootScale must be 1/568.
  const Case cases[] = {
      {"play field centre", Camera::Role::PlayField, 640, 1136, {0, 0, -10}, {0, 0, 0}, {320, 568, 10}},
      {"play field top right",
       Camera::Role::PlayField,
       640,
       1136,
       {0, 0, -10},
       {5.8f * 640 / 1136, 5.8f, 0},
       {640, 1136, 10}},
      {"play field moved camera",
       Camera::Role::PlayField,
       640,
       1136,
       {1, -2, -10},
       {1.5f, -2, -1},
       {320 + 0.5f * ppu, 568, 9}},
      {"play field wide screen", Camera::Role::PlayField, 1136, 640, {0, 0, -10}, {0, -5.8f, 0}, {568, 0, 10}},
      {"UI top edge", Camera::Role::UI, 640, 1136, {0, 0, -1}, {0, 1, 0}, {320, 1136, 1}},
      {"UI virtual pixel",
       Camera::Role::UI,
       640,
       1136,
       {0, 0, -1},
       {100 * Camera::UiRootScale(), -284 * Camera::UiRootScale(), 0},
       {420, 284, 1}},
      {"UI tall phone", Camera::Role::UI, 1080, 2340, {0, 0, -1}, {-1080.f / 2340, -1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::Driver driver;
    driver.SetScreenSize(c.width, c.height);
    GameObject* eye = GameObject::Create("eye");
    eye->transform().SetPosition(c.cameraAt);
    auto* camera = eye->AddComponent<Camera>(c.role);
    EXPECT_FLOAT_EQ(camera->aspect(), float(c.width) / float(c.height));
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    // Screen z has to be part of the input, since it is what gives the world z back.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST(CameraTest, RolesGiveDefaultsAndAreFoundWhileCounting) {
  host::testing::Driver driver;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* ui = GameObject::Create("ui");
  auto* uiCamera = ui->AddComponent<Camera>(Camera::Role::UI);
  GameObject* field = GameObject::Create("field");
  auto* fieldCamera = field->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(fieldCamera->orthographicSize(), 5.8f);
  EXPECT_FLOAT_EQ(uiCamera->orthographicSize(), 1.f);
  EXPECT_EQ(Camera::main(), fieldCamera);
  EXPECT_EQ(Camera::ui(), uiCamera);
  // The list follows the order in which the cameras were added, not their roles.
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{uiCamera, fieldCamera}));

  GameObject* button = GameObject::Create("button");
  button->SetLayer(Camera::kUiLayer);
  GameObject* piece = GameObject::Create("piece");
  // The layer alone decides: an object on kUiLayer gets the UI camera and the piece, left on its
  // default layer, the play field one.
  EXPECT_EQ(Camera::ForObject(*button), uiCamera);
  EXPECT_EQ(Camera::ForObject(*piece), fieldCamera);

  field->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // With the play field camera inactive the piece gets null, although the UI camera is still on;
  // there is no fallback to the other role.
  EXPECT_EQ(Camera::ForObject(*piece), nullptr);
  uiCamera->SetEnabled(false);
  EXPECT_EQ(Camera::ui(), nullptr);
  // The UI camera is destroyed while disabled and must not return to the list, whereas the field
  // camera is found again once its object is active.
  host::Object::DestroyImmediate(ui);
  field->SetActive(true);
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{fieldCamera}));
}

// The sorted list is kept between calls: each change after it was read must show in the next one.
TEST(CameraTest, AllFollowsEveryDepthAndListChangeAfterItWasRead) {
  host::testing::Driver driver;
  auto* a = GameObject::Create("a")->AddComponent<Camera>();
  auto* b = GameObject::Create("b")->AddComponent<Camera>(Camera::Role::UI);
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{b, a}));
  a->SetDepth(2);
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{a, b}));
  b->SetDepth(2);  // equal depths: in order of enabling
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{a, b}));
  auto* c = GameObject::Create("c")->AddComponent<Camera>();
  c->SetDepth(3);
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{c, a, b}));
  a->SetEnabled(false);
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{c, b}));
  a->SetEnabled(true);  // enabled again: last among equals
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{c, b, a}));
}

TEST(CameraTest, SafeAreaIsTheWholeScreenUntilSet) {
  host::testing::Driver driver;
  EXPECT_EQ(host::Screen::width(), 640);
  EXPECT_EQ(host::Screen::height(), 1136);
  driver.SetScreenSize(1080, 2340);
  // Read after the size change, so the default area must follow the new screen and not the 640 x
  // 1136 start.
  const host::Rect whole = host::Screen::safeArea();
  EXPECT_EQ(whole.width, 1080.f);
  EXPECT_EQ(whole.height, 2340.f);
  // Of the 2340 rows this leaves out 60 on one side and 2340 - 60 - 2200 = 80 on the other.
  driver.SetSafeArea({0, 60, 1080, 2200});
  EXPECT_EQ(host::Screen::safeArea().y, 60.f);
  EXPECT_EQ(host::Screen::safeArea().height, 2200.f);
}

}  // namespace

#pragma once
// A headless user interface for widget tests: a UI camera, a root 1136 units tall and helpers that
// make objects on the UI layer under it.

#include <string>

#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UIWidget.h"

namespace brillora_test {

class UiScene {
 public:
  UiScene() {
    auto* cam = host::GameObject::Create("UI Camera");
    cam->SetLayer(host::Camera::kUiLayer);
    cam->transform().SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<host::Camera>(host::Camera::Role::UI);
    rootObject = Make("UI Root", nullptr);
    root = rootObject->AddComponent<host::UIRoot>();
  }

  // A UI-layer object under `parent` (the root when null) at a local position.
  host::GameObject* Make(std::string name, host::GameObject* parent, host::Vector3 at = {}) {
    host::GameObject* go = host::GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    if (!parent && rootObject) go->transform().SetParent(&rootObject->transform(), false);
    go->SetLayer(host::Camera::kUiLayer);
    go->transform().SetLocalPosition(at);
    return go;
  }

  host::UIPanel* Panel(std::string name, int depth, host::GameObject* parent = nullptr) {
    auto* p = Make(std::move(name), parent)->AddComponent<host::UIPanel>();
    p->SetDepth(depth);
    return p;
  }

  // A widget of type T with a size and depth; with `press`, a collider that follows its size.
  template <class T = host::UIWidget>
  T* Widget(std::string name, host::GameObject* parent, host::Vector3 at, int w, int h, int depth, bool press = false) {
    host::GameObject* go = Make(std::move(name), parent, at);
    if (press) go->AddComponent<host::UIBoxCollider>();
    T* widget = go->template AddComponent<T>();
    widget->SetDimensions(w, h);
    widget->SetDepth(depth);
    if (press) widget->SetAutoResizeBoxCollider(true);
    return widget;
  }

  // Screen pixel of a point in root units.
  host::Vector2 Screen(host::Vector3 rootUnits) const {
    const host::Vector3 p = camera->WorldToScreenPoint(rootObject->transform().TransformPoint(rootUnits));
    return {p.x, p.y};
  }

  host::testing::Driver driver;
  host::Camera* camera = nullptr;
  host::GameObject* rootObject = nullptr;
  host::UIRoot* root = nullptr;
};

}  // namespace brillora_test

#include "services/GameServicesOverlay.h"

#include "host/clients/GameServicesClient.h"
#include "host/core/GameObject.h"
#include "host/view/Camera.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UISprite.h"

namespace {

host::GameObject* UiObject(const char* name, host::GameObject* parent, host::Vector3 at) {
  host::GameObject* go = host::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  go->SetLayer(host::Camera::kUiLayer);
  go->transform().SetLocalPosition(at);
  return go;
}

host::UILabel* Text(const char* name, host::GameObject* parent, host::Vector3 at, int w, int h, int size, int depth,
                    host::UILabel::Alignment alignment) {
  auto* l = UiObject(name, parent, at)->AddComponent<host::UILabel>();
  l->SetDimensions(w, h);
  l->SetFontSize(size);
  l->SetDepth(depth);
  l->SetOverflow(host::UILabel::Overflow::ShrinkContent);
  l->SetAlignment(alignment);
  return l;
}

}  // namespace

GameServicesOverlay* GameServicesOverlay::Create() {
  return UiObject("GameServicesOverlay", nullptr, {})->AddComponent<GameServicesOverlay>();
}

void GameServicesOverlay::Build() {
  host::GameObject* holder = gameObject();
  holder->AddComponent<host::UIRoot>();
  holder->AddComponent<host::UIPanel>()->SetDepth(940);
  GameServicesOverlay* overlay = this;

  host::GameObject* panel = UiObject("List", holder, {});
  // The backdrop takes every press, as the phone's own list screen does.
  panel->AddComponent<host::UIBoxCollider>();
  auto* back = panel->AddComponent<host::UISprite>();
  back->SetSpriteName("ui_white");
  back->SetColor({0.1f, 0.12f, 0.2f, 0.97f});
  back->SetDimensions(2000, 2400);
  back->SetAutoResizeBoxCollider(true);
  overlay->title_ = Text("Title", panel, {0, 440, 0}, 560, 70, 44, 2, host::UILabel::Alignment::Center);
  overlay->rows_ = Text("Rows", panel, {0, -20, 0}, 540, 800, 28, 2, host::UILabel::Alignment::Left);

  host::GameObject* close = UiObject("Close", panel, {0, -480, 0});
  close->AddComponent<host::UIBoxCollider>();
  auto* button = close->AddComponent<host::UISprite>();
  button->SetSpriteName("ui_button_grey");
  button->SetDimensions(220, 64);
  button->SetDepth(3);
  button->SetAutoResizeBoxCollider(true);
  close->AddComponent<host::UIButton>()->AddOnClick(
      [](host::GameObject*) { host::GameServicesClient::CloseOverlay(); });
  Text("Label", close, {}, 200, 48, 30, 4, host::UILabel::Alignment::Center)->SetText("Close");
  overlay->panel_ = panel;
  overlay->close_ = close;
}

std::string GameServicesOverlay::title() const { return title_ ? title_->text() : std::string(); }
std::string GameServicesOverlay::rows() const { return rows_ ? rows_->text() : std::string(); }

void GameServicesOverlay::LateUpdate() {
  const auto overlay = host::GameServicesClient::CurrentOverlay();
  // Made the first time a list opens, so a scene that never opens one carries no widgets.
  if (!panel_ && overlay) Build();
  host::GameObject* panel = panel_.get();
  if (!panel) return;
  panel->SetActive(overlay.has_value());
  if (!overlay) return;
  std::string text;
  for (const auto& [name, value] : overlay->rows) text += name + (value.empty() ? "" : "   " + value) + "\n";
  if (text.empty()) text = "(none yet)";
  else text.pop_back();
  if (title_) title_->SetText(overlay->title);
  if (rows_) rows_->SetText(text);
}

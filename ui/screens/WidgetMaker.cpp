#include "ui/screens/WidgetMaker.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/view/Camera.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/screens/FontManager.h"
#include "ui/screens/TextLocalization.h"

host::GameObject* WidgetMaker::Object(std::string name, host::GameObject* parent, host::Vector3 at) {
  host::GameObject* go = host::GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
  go->SetLayer(host::Camera::kUiLayer);
  go->transform().SetLocalPosition(at);
  return go;
}

host::UISprite* WidgetMaker::Sprite(std::string name, host::GameObject* parent, host::Vector3 at, std::string sprite,
                                    int w, int h, int depth) {
  host::UISprite* s = Object(std::move(name), parent, at)->AddComponent<host::UISprite>();
  s->SetSpriteName(std::move(sprite));
  s->SetDimensions(w, h);
  s->SetDepth(depth);
  return s;
}

host::UILabel* WidgetMaker::Label(std::string name, host::GameObject* parent, host::Vector3 at, std::string text, int w,
                                  int h, int size, int depth, int textId) {
  host::GameObject* go = Object(std::move(name), parent, at);
  host::UILabel* l = go->AddComponent<host::UILabel>();
  l->SetFont(std::string(FontManager::kLatin));
  l->SetFontSize(size);
  l->SetOverflow(host::UILabel::Overflow::ShrinkContent);
  l->SetDimensions(w, h);
  l->SetDepth(depth);
  l->SetOutline(true, {0.12f, 0.1f, 0.25f, 1}, 2);
  l->SetText(std::move(text));
  if (textId >= 0) go->AddComponent<TextLocalization>()->TextIndex = textId;
  go->AddComponent<FontManager>();
  return l;
}

host::UIButton* WidgetMaker::Button(std::string name, host::GameObject* parent, host::Vector3 at, std::string sprite,
                                    int w, int h, int depth, std::string text, int textId,
                                    std::function<void()> click) {
  host::UISprite* s = Sprite(std::move(name), parent, at, std::move(sprite), w, h, depth);
  host::GameObject* go = s->gameObject();
  go->AddComponent<host::UIBoxCollider>();
  s->SetAutoResizeBoxCollider(true);
  host::UIButton* b = go->AddComponent<host::UIButton>();
  if (click) b->AddOnClick([click = std::move(click)](host::GameObject*) { click(); });
  if (!text.empty() || textId >= 0)
    Label("Label", go, {0, 0, 0}, std::move(text), w - 24, h - 16, h / 2, depth + 1, textId);
  return b;
}

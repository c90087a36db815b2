#include "ui/windows/WindowLook.h"

#include <utility>

#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/view/Animator.h"
#include "host/view/Camera.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UIWidget.h"
#include "ui/screens/TextLocalization.h"

host::GameObject* WindowLook::Child(host::GameObject* parent, std::string name, host::Vector3 at) {
  host::GameObject* o = host::GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
  o->SetLayer(host::Camera::kUiLayer);
  o->transform().SetLocalPosition(at);
  return o;
}

host::UISprite* WindowLook::Sprite(host::GameObject* parent, std::string name, std::string sprite, host::Vector3 at,
                                   int w, int h, int depth) {
  auto* s = Child(parent, std::move(name), at)->AddComponent<host::UISprite>();
  s->SetSpriteName(std::move(sprite));
  s->SetType(host::UISprite::Type::Sliced);
  s->SetDimensions(w, h);
  s->SetDepth(depth);
  return s;
}

host::UILabel* WindowLook::Label(host::GameObject* parent, std::string name, host::Vector3 at, int w, int h, int depth,
                                 int size, bool title) {
  auto* l = Child(parent, std::move(name), at)->AddComponent<host::UILabel>();
  l->SetFont(title ? kTitleFont : kBodyFont);
  l->SetFontSize(size);
  l->SetDimensions(w, h);
  l->SetDepth(depth);
  l->SetOverflow(host::UILabel::Overflow::ShrinkContent);
  if (title) {
    l->SetOutline(true, {0.25f, 0.12f, 0.16f, 1}, 2);
  } else {
    l->SetColor({0.36f, 0.25f, 0.2f, 1});
  }
  return l;
}

host::GameObject* WindowLook::Frame(host::GameObject* root, int w, int h) {
  root->SetLayer(host::Camera::kUiLayer);
  if (!root->GetComponent<host::UIPanel>()) root->AddComponent<host::UIPanel>();
  host::GameObject* body = Child(root, "Body");
  Sprite(body, "Back", "ui_window", {}, w, h, 0);
  Sprite(body, "Ribbon", "ui_ribbon", {0, h / 2.f - 8, 0}, w * 3 / 4, 84, 1);
  // The body takes presses, so nothing under the window is pressed through it.
  auto* hit = Child(body, "Hit")->AddComponent<host::UIWidget>();
  hit->SetDimensions(w, h);
  hit->SetDepth(0);
  hit->gameObject()->AddComponent<host::UIBoxCollider>();
  hit->SetAutoResizeBoxCollider(true);
  return body;
}

host::UILabel* WindowLook::Title(host::GameObject* body, int h) {
  return Label(body, "Title", {0, h / 2.f - 4, 0}, 380, 52, 2, 34, true);
}

host::UIButton* WindowLook::Button(host::GameObject* parent, std::string name, const char* sprite, host::Vector3 at,
                                   int w, int h, int depth, std::function<void()> click) {
  host::UISprite* s = Sprite(parent, std::move(name), sprite, at, w, h, depth);
  s->gameObject()->AddComponent<host::UIBoxCollider>();
  s->SetAutoResizeBoxCollider(true);
  auto* b = s->gameObject()->AddComponent<host::UIButton>();
  if (click) b->AddOnClick([click = std::move(click)](host::GameObject*) { click(); });
  host::UILabel* caption = Label(s->gameObject(), "Label", {}, w - 24, h - 16, depth + 1, 30, true);
  caption->SetColor(host::Color::white());
  caption->SetMaxLineCount(1);
  return b;
}

host::UILabel* WindowLook::Caption(host::UIButton* button) {
  host::Transform* t = button ? button->transform().Find("Label") : nullptr;
  return t ? t->gameObject()->GetComponent<host::UILabel>() : nullptr;
}

host::Animator* WindowLook::CloseClip(host::GameObject* root, const std::string& flag, const std::string& endEvent,
                                      host::Vector3 move) {
  auto* ani = root->AddComponent<host::Animator>();
  ani->AddBool(flag);
  host::AnimatorState idle;
  idle.name = "Idle";
  idle.loop = true;
  // The idle pose puts the body back in place when the window shows again.
  idle.tracks.push_back({host::AnimationTrack::Property::LocalPosition, "Body", {{0, {}}}});
  idle.tracks.push_back({host::AnimationTrack::Property::LocalScale, "Body", {{0, {1, 1, 1}}}});
  idle.transitions.push_back({"Close", {{flag, host::AnimatorCondition::Mode::If, 0}}, false});
  host::AnimatorState close;
  close.name = "Close";
  close.length = 0.2f;
  close.tracks.push_back({host::AnimationTrack::Property::LocalPosition, "Body", {{0, {}}, {0.2f, move}}});
  close.tracks.push_back({host::AnimationTrack::Property::LocalScale, "Body", {{0, {1, 1, 1}}, {0.2f, {0.7f, 0.7f, 1}}}});
  close.events.push_back({0.2f, endEvent});
  close.transitions.push_back({"Idle", {{flag, host::AnimatorCondition::Mode::IfNot, 0}}, false});
  ani->AddState(std::move(idle));
  ani->AddState(std::move(close));
  return ani;
}

host::GameObject* WindowLook::Dimmer(host::GameObject* parent) {
  host::GameObject* dim = Child(parent, "Background");
  dim->AddComponent<host::UIPanel>()->SetDepth(10);
  auto* fill = dim->AddComponent<host::UIWidget>();
  fill->SetDimensions(4000, 4000);
  fill->SetDrawsFill(true);
  fill->SetColor({0, 0, 0, 0.6f});
  dim->AddComponent<host::UIBoxCollider>();
  fill->SetAutoResizeBoxCollider(true);
  dim->SetActive(false);
  return dim;
}

void WindowLook::Localize(host::UILabel* label, int id) {
  if (!label) return;
  label->SetText(Text(id));
  label->gameObject()->AddComponent<TextLocalization>()->TextIndex = id;
}

std::string WindowLook::Text(int id) {
  if (id < 0) return {};
  return TableDataManager::Instance()->GetLocalizeText(id);
}

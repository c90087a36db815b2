#include "app/editor/EditorMode.h"

#include <vector>

#include "board/layers/PanelManager.h"
#include "editor/CompManager.h"
#include "editor/EditorManager.h"
#include "editor/EditorScene.h"
#include "frame/SceneHandOver.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/core/Transform.h"
#include "host/view/Camera.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UIToggle.h"
#include "ui/screens/WidgetMaker.h"

namespace {

using W = WidgetMaker;

int stage_ = 1;
int set_ = 0;

// Shows one picture of the model on a sprite.
void Show(host::UISprite* sprite, const EPicture& p, host::Vector2 base) {
  if (!sprite) return;
  // Only what changed is set, so a still editor is a still picture the renderer keeps.
  const bool shown = p.shown && !p.sprite.empty();
  if (sprite->gameObject()->activeSelf() != shown) sprite->gameObject()->SetActive(shown);
  if (!shown) return;
  const std::string name = EditorMode::Resolve(p.sprite);
  if (sprite->spriteName() != name) sprite->SetSpriteName(name);
  host::Transform& t = sprite->transform();
  const host::Vector3 turn{p.flipped ? 180.f : 0.f, 0, p.angle};
  if (t.localEulerAngles() != turn) t.SetLocalEulerAngles(turn);
  const host::Vector3 at = (p.at.x != 0 || p.at.y != 0) ? host::Vector3{p.at.x, p.at.y, 0} : host::Vector3{base.x, base.y, 0};
  if (t.localPosition() != at) t.SetLocalPosition(at);
}

void ShowText(host::UILabel* label, const EPicture& p) {
  if (!label) return;
  if (label->gameObject()->activeSelf() != p.shown) label->gameObject()->SetActive(p.shown);
  if (p.shown && label->text() != p.text) label->SetText(p.text);
}

// The widgets of one cell, kept in step with its model every frame.
class EBoardView : public host::Component {
 public:
  host::Ref<EBoard> cell;
  std::vector<host::Ref<host::UISprite>> sprites;
  host::Ref<host::UILabel> sText, wText;

  void Build() {
    host::GameObject* o = gameObject();
    const host::Vector3 mid{40, -40, 0};
    int depth = 2;
    for (const char* name : {"D", "M", "S", "B", "BSub", "Item", "F", "W", "Etc", "DropU", "DropD", "DropL", "DropR", "DropLast"})
      sprites.emplace_back(W::Sprite(name, o, mid, "placeholder", 76, 76, depth++));
    for (std::size_t i = 9; i < sprites.size(); ++i) sprites[i]->SetDimensions(36, 36);
    sprites[4]->SetDimensions(30, 60);
    sText = W::Label("SText", o, {40, -40, 0}, "", 70, 30, 22, 30);
    wText = W::Label("WText", o, {40, -14, 0}, "", 70, 30, 22, 30);
  }
  void LateUpdate() override {
    const EBoard* c = cell.get();
    if (!c || sprites.size() < 14) return;
    const host::Vector2 mid{40, -40};
    const EPicture* pics[] = {&c->DPanel_Img, &c->MPanel_Img, &c->SPanel_Img, &c->BPanel_Img, &c->BPanel_Img_Sub,
                              &c->Item_Img,   &c->FPanel_Img, &c->WPanel_Img, &c->Etc_Img};
    for (int i = 0; i < 9; ++i) Show(sprites[i].get(), *pics[i], mid);
    const DropEBoard& d = c->Drop_EBoard;
    const EPicture* arrows[] = {&d.Drop_U(), &d.Drop_D(), &d.Drop_L(), &d.Drop_R(), &d.Drop_Last()};
    const host::Vector2 at[] = {{40, -16}, {40, -64}, {16, -40}, {64, -40}, {64, -64}};
    const float turn[] = {0, 180, 90, -90, 0};
    for (int i = 0; i < 5; ++i) {
      EPicture p = *arrows[i];
      p.shown = p.shown && d.layerShown;
      p.sprite = i == 4 ? "icon_position" : "gravity_arrow";
      p.angle = turn[i];
      Show(sprites[9 + i].get(), p, at[i]);
    }
    ShowText(sText.get(), c->SPanel_Text);
    EPicture w = c->WPanel_Text;
    if (const host::Vector3 at{40, w.at.y > 0.5f ? -66.f : -14.f, 0}; wText && w.shown && wText->transform().localPosition() != at)
      wText->transform().SetLocalPosition(at);
    ShowText(wText.get(), w);
  }
};

// The palette button's picture and tick, and its entries' pictures.
class PaletteView : public host::Component {
 public:
  host::Ref<CompManager> button;
  host::Ref<host::UISprite> picture, tick;
  void LateUpdate() override {
    const CompManager* b = button.get();
    if (!b) return;
    Show(picture.get(), b->m_ToggleImage, {0, 0});
    if (tick && tick->gameObject()->activeSelf() != b->ticked()) tick->gameObject()->SetActive(b->ticked());
  }
};

// The count text drawn line by line: a line in <color=yellow>...</color> shows yellow, without the
// tags, while the label itself keeps the text as written.
class CountView : public host::Component {
 public:
  host::Ref<host::UILabel> source;
  std::vector<host::Ref<host::UILabel>> lines;
  std::string shown;
  void LateUpdate() override {
    const host::UILabel* label = source.get();
    if (!label || label->text() == shown) return;
    shown = label->text();
    std::vector<std::string> parts;
    std::string line;
    for (char ch : shown + "\n") {
      if (ch != '\n') {
        line += ch;
        continue;
      }
      parts.push_back(line);
      line.clear();
    }
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    static const std::string open = "<color=yellow>", close = "</color>";
    for (std::size_t i = 0; i < parts.size(); ++i) {
      std::string text = parts[i];
      bool yellow = false;
      if (auto at = text.find(open); at != std::string::npos) {
        text.erase(at, open.size());
        yellow = true;
      }
      if (auto at = text.find(close); at != std::string::npos) text.erase(at, close.size());
      if (i >= lines.size())
        lines.emplace_back(W::Label("Line" + std::to_string(i), gameObject(), {0, -26.f * static_cast<float>(i), 0}, "",
                                    420, 26, 22, 30));
      host::UILabel* l = lines[i].get();
      l->gameObject()->SetActive(true);
      l->SetText(text);
      l->SetColor(yellow ? host::Color{1, 0.9f, 0.2f, 1} : host::Color::white());
    }
    for (std::size_t i = parts.size(); i < lines.size(); ++i) lines[i]->gameObject()->SetActive(false);
  }
};

// Makes views once the editor has made its cells (in its Start).
class EditorView : public host::Component {
 public:
  host::Ref<EditorManager> editor;
  bool built = false;
  void LateUpdate() override {
    EditorManager* e = editor.get();
    if (built || !e || e->m_ListEBoard.empty()) return;
    built = true;
    for (const auto& ref : e->m_ListEBoard) {
      EBoard* c = ref.get();
      if (!c) continue;
      auto* view = c->gameObject()->AddComponent<EBoardView>();
      view->cell = c;
      view->Build();
    }
  }
};

void Decorate(EditorManager* editor) {
  // Palette buttons and their entries.
  host::Transform* palette = editor->transform().Find("Palette");
  for (int i = 0; palette && i < palette->childCount(); ++i) {
    host::GameObject* b = palette->GetChild(i)->gameObject();
    auto* view = b->AddComponent<PaletteView>();
    view->button = b->GetComponent<CompManager>();
    W::Sprite("Back", b, {}, "ui_button_grey", 64, 64, 40);
    view->tick = W::Sprite("Tick", b, {}, "ui_button_green", 68, 68, 39);
    view->picture = W::Sprite("Picture", b, {}, "placeholder", 54, 54, 41);
    host::Transform* list = b->transform().Find("Extension");
    for (int k = 0; list && k < list->childCount(); ++k) {
      host::GameObject* entry = list->GetChild(k)->gameObject();
      W::Sprite("Back", entry, {}, "ui_button_grey", 60, 60, 60);
      if (const Comp* c = entry->GetComponent<Comp>())
        W::Sprite("Picture", entry, {}, EditorMode::Resolve(c->m_Image.sprite), 50, 50, 61);
      if (const auto* p = entry->GetComponent<PanelComp>())
        W::Label("N", entry, {18, -18, 0}, std::to_string(p->Defence), 30, 24, 18, 62);
    }
  }
  // Check boxes: a box with its mark.
  std::vector<host::GameObject*> boxes;
  host::Transform* checks = editor->transform().Find("CheckGroups");
  for (int g = 0; checks && g < checks->childCount(); ++g) {
    host::Transform* group = checks->GetChild(g);
    if (group->gameObject()->GetComponent<host::UIToggle>()) boxes.push_back(group->gameObject());
    for (int i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i)->gameObject()->GetComponent<host::UIToggle>()) boxes.push_back(group->GetChild(i)->gameObject());
  }
  for (host::GameObject* o : boxes) {
    W::Sprite("Box", o, {}, "ui_button_grey", 28, 28, 10);
    auto* mark = W::Sprite("Mark", o, {}, "ui_button_green", 20, 20, 11);
    auto* toggle = o->GetComponent<host::UIToggle>();
    toggle->SetActiveSprite(mark);
  }
  static constexpr const char* names[] = {"Default", "Food", "Spiral", "Donut", "TimeBomb", "Mystery", "Chameleon", "Key"};
  for (int g = 0; g < EditorManager::kToggleTypes; ++g)
    W::Label(std::string("Name") + names[g], checks->gameObject(), {-90, -34.f * g, 0}, names[g], 140, 30, 22, 12);
  W::Label("XYLabel", checks->gameObject(), {-90, 30, 0}, "X / Y", 140, 30, 22, 12);
  // The "all" boxes set their group.
  host::Transform* all = checks ? checks->Find("AllCheckGroups") : nullptr;
  for (int g = 0; all && g < all->childCount(); ++g) {
    auto* toggle = all->GetChild(g)->gameObject()->GetComponent<host::UIToggle>();
    if (!toggle) continue;
    toggle->onChange.push_back([g](bool) {
      if (EditorManager* e = EditorManager::Instance.get()) e->clickAllCheckToggle(static_cast<EditorManager::TOGGLE_TYPE>(g));
    });
  }
  // The count label and the switch's label.
  if (host::UILabel* info = editor->TextInfo.get()) {
    info->SetAlpha(0);
    host::GameObject* counts = W::Object("Counts", editor->gameObject(), {760, 500, 0});
    counts->AddComponent<CountView>()->source = info;
  }
  if (host::UILabel* xy = editor->ToggleSwitchText.get()) {
    xy->SetDimensions(40, 30);
    xy->SetFontSize(22);
  }
  host::GameObject* root = editor->gameObject();
  const auto button = [&](const char* name, float x, std::function<void()> click) {
    W::Button(name, root, {x, -500, 0}, "ui_button_orange", 180, 70, 50, name, -1, std::move(click));
  };
  button("Save", -900, [] { if (auto* e = EditorManager::Instance.get()) e->SaveStage(); });
  button("Load", -700, [] { if (auto* e = EditorManager::Instance.get()) e->LoadStage(); });
  button("New", -500, [] { if (auto* e = EditorManager::Instance.get()) e->NewStage(); });
  button("Play", -300, [] { if (auto* e = EditorManager::Instance.get()) e->PlayGame(); });
  W::Label("StageName", root, {-50, -500, 0},
           "stage " + std::to_string(editor->m_Stage) + ", set " + std::string(1, static_cast<char>('A' + editor->m_Set)),
           300, 60, 30, 50);
}

void BuildEditor() {
  host::GameObject* cam = host::GameObject::Create("UICamera");
  cam->SetLayer(host::Camera::kUiLayer);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<host::Camera>(host::Camera::Role::UI);
  host::GameObject* root = W::Object("UI Root", nullptr);
  root->AddComponent<host::UIRoot>();
  root->AddComponent<host::UIPanel>()->SetDepth(0);
  host::GameObject* panels = host::GameObject::Create("PanelManager");
  auto* catalogue = panels->AddComponent<PanelManager>();
  catalogue->List_Panel = PanelManager::RegisterTemplates();
  catalogue->FillPanelInfo();
  const auto rows = EditorScene::LoadPalette();
  const int stage = SceneHandOver::Take(EditorManager::SaveStageKey).value_or(stage_);
  const int set = SceneHandOver::Take(EditorManager::DataSetKey).value_or(set_);
  EditorManager* editor = EditorScene::Build(&root->transform(), rows.value_or(std::vector<EditorScene::Row>{}), stage, set);
  root->AddComponent<EditorView>()->editor = editor;
  Decorate(editor);
}

}  // namespace

void EditorMode::Register(int stage, int set) {
  stage_ = stage;
  set_ = set;
  host::SceneManager::RegisterScene(kScene, BuildEditor);
}

std::string EditorMode::Resolve(const std::string& name) {
  if (!SpriteExists || SpriteExists(name)) return name;
  const auto cut = name.find_last_of('_');
  if (cut != std::string::npos && cut + 1 < name.size() && std::isdigit(static_cast<unsigned char>(name[cut + 1]))) {
    if (SpriteExists(name.substr(0, cut))) return name.substr(0, cut);
    if (SpriteExists(name.substr(0, cut) + "_1")) return name.substr(0, cut) + "_1";
  }
  for (const char* suffix : {"_1", "_01", "_red"})
    if (SpriteExists(name + suffix)) return name + suffix;
  return "placeholder";
}

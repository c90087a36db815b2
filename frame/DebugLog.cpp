#include "frame/DebugLog.h"

#include <string_view>

#include "frame/GameManager.h"
#include "host/core/GameObject.h"
#include "host/view/Camera.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UITextList.h"

namespace {

const char* LevelName(host::LogType type) {
  switch (type) {
    case host::LogType::Error: return "Error";
    case host::LogType::Assert: return "Assert";
    case host::LogType::Warning: return "Warning";
    case host::LogType::Log: return "Log";
    case host::LogType::Exception: return "Exception";
  }
  return "Log";
}

host::GameObject* UiObject(const char* name, host::Transform* parent, host::Vector3 at) {
  host::GameObject* go = host::GameObject::Create(name, parent);
  go->SetLayer(host::Camera::kUiLayer);
  go->transform().SetLocalPosition(at);
  return go;
}

// A pill button with a label, calling `press`.
host::GameObject* Button(const char* name, std::string_view text, host::Transform* parent, host::Vector3 at, int w,
                         const char* sprite, std::function<void()> press) {
  host::GameObject* go = UiObject(name, parent, at);
  go->AddComponent<host::UIBoxCollider>();
  auto* back = go->AddComponent<host::UISprite>();
  back->SetSpriteName(sprite);
  back->SetDimensions(w, 56);
  back->SetDepth(2);
  back->SetAutoResizeBoxCollider(true);
  go->AddComponent<host::UIButton>()->AddOnClick([press = std::move(press)](host::GameObject*) { press(); });
  auto* label = UiObject("Label", &go->transform(), {})->AddComponent<host::UILabel>();
  label->SetDimensions(w - 16, 44);
  label->SetDepth(3);
  label->SetFontSize(24);
  label->SetOverflow(host::UILabel::Overflow::ShrinkContent);
  label->SetAlignment(host::UILabel::Alignment::Center);
  label->SetText(std::string(text));
  return go;
}

}  // namespace

DebugLog* DebugLog::Create(host::Transform* parent) {
  host::GameObject* holder = UiObject("DebugLog", parent, {});
  if (!parent) holder->AddComponent<host::UIRoot>();
  // Over everything else of the scene's user interface.
  holder->AddComponent<host::UIPanel>()->SetDepth(900);
  auto* log = holder->AddComponent<DebugLog>();
  host::Ref<DebugLog> self(log);
  auto call = [self](void (DebugLog::*method)()) {
    return [self, method] {
      if (DebugLog* d = self.get()) (d->*method)();
    };
  };

  log->but = Button("OnOff", "LOG", &holder->transform(), {-250, -525, 0}, 110, "ui_button_grey",
                    call(&DebugLog::OnClickOnOff));
  log->but->SetActive(false);

  // Over the board, clear of the text at the top; its backdrop takes the presses on it.
  host::GameObject* root = UiObject("Root", &holder->transform(), {0, -40, 0});
  root->AddComponent<host::UIBoxCollider>();
  auto* back = root->AddComponent<host::UISprite>();
  back->SetSpriteName("ui_white");
  back->SetColor({0.05f, 0.06f, 0.1f, 0.85f});
  back->SetDimensions(600, 600);
  back->SetDepth(0);
  back->SetAutoResizeBoxCollider(true);
  auto* label = UiObject("Text", &root->transform(), {0, 30, 0})->AddComponent<host::UILabel>();
  label->SetDimensions(570, 500);
  label->SetDepth(1);
  label->SetFontSize(18);
  label->SetAlignment(host::UILabel::Alignment::Left);
  label->SetOverflow(host::UILabel::Overflow::ClampContent);
  auto* list = label->gameObject()->AddComponent<host::UITextList>();
  list->SetTextLabel(label);
  list->paragraphHistory = 200;
  log->Text = list;
  Button("Clear", "Clear", &root->transform(), {-150, -260, 0}, 200, "ui_button_orange", call(&DebugLog::OnClickClear));
  Button("TestReport", "Test report", &root->transform(), {150, -260, 0}, 200, "ui_button_green",
         call(&DebugLog::OnClickTestReport));
  log->Root = root;
  root->SetActive(false);
  return log;
}

bool DebugLog::CheatMode() {
  const GameManager* game = GameManager::Instance();
  return game && game->isCheatMode;
}

void DebugLog::Start() {
  if (but) but->SetActive(CheatMode());
}

void DebugLog::OnDisable() { Show(false); }

host::UITextList* DebugLog::textList() const { return static_cast<host::UITextList*>(Text.get()); }

bool DebugLog::shown() const { return Root && Root->activeSelf(); }

void DebugLog::OnClickOnOff() {
  if (!CheatMode()) return;
  Show(!shown());
}

void DebugLog::OnClickClear() {
  myLogQueue.clear();
  if (host::UITextList* list = textList()) list->Clear();
}

void DebugLog::OnClickTestReport() {
  if (onTestReport) onTestReport();
}

void DebugLog::Show(bool show) {
  if (Root) Root->SetActive(show);
  if (!show) {
    if (token_) host::Log::UnsubscribeOnFrame(token_);
    token_ = 0;
    return;
  }
  if (!token_) token_ = host::Log::SubscribeOnFrame([this](const host::LogMessage& m) { HandleLog(m); });
  // The whole queue once, oldest first.
  if (host::UITextList* list = textList()) {
    list->Clear();
    for (const std::string& line : myLogQueue) list->Add(line.substr(1));
  }
}

// Each message's lines go to the list once: adding the whole queue again on every message would
// show the first line n times after n messages.
void DebugLog::HandleLog(const host::LogMessage& m) {
  myLog = "\n [" + std::string(LevelName(m.type)) + "] : " + m.message;
  myLogQueue.push_back(myLog);
  host::UITextList* list = textList();
  if (list) list->Add(myLog.substr(1));
  if (m.type == host::LogType::Exception) {
    myLogQueue.push_back("\n" + m.stackTrace);
    if (list) list->Add(m.stackTrace);
  }
}

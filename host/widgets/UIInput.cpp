#include "host/widgets/UIInput.h"

#include <utility>

#include "host/core/GameObject.h"
#include "host/view/Collider2D.h"
#include "host/view/Input.h"
#include "host/widgets/UILabel.h"

namespace host {
namespace {

// Bytes of the characters in `text` up to `limit` characters (UTF-8).
std::size_t Utf8Prefix(const std::string& text, std::size_t limit) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars++ == limit) return i;
  }
  return text.size();
}


}  // namespace

UIInput::~UIInput() {
  if (focus_.get() == this) {
    focus_.reset();
    Input::SetTextInput(false);
  }
}

void UIInput::SetValue(std::string value) {
  // One line: control characters (a pasted line break) are dropped.
  std::erase_if(value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  if (characterLimit > 0) value.resize(Utf8Prefix(value, characterLimit));
  value_ = std::move(value);
  Show();
}

void UIInput::SetLabel(UILabel* label) {
  label_ = label;
  Show();
}

UIInput* UIInput::selected() { return focus_.get(); }

UILabel* UIInput::label() const { return label_.get(); }

void UIInput::Select() {
  if (focus_.get() == this) return;
  UIInput* before = focus_.get();
  focus_ = this;
  if (before) before->Show();
  Input::SetTextInput(true);
  Show();
}

void UIInput::Deselect() {
  if (focus_.get() != this) return;
  focus_.reset();
  Input::SetTextInput(false);
  Show();
}

void UIInput::Submit() {
  Deselect();
  if (onSubmit) {
    const std::string value = value_;
    onSubmit(value);
  }
}

void UIInput::OnDisable() { Deselect(); }

void UIInput::OnPointerClick(const PointerEvent&) { Select(); }

void UIInput::Update() {
  if (!isSelected()) return;
  // A press on anything else takes the focus away.
  if (Input::GetMouseButtonDown(0)) {
    const std::optional<PointerHit> hit = Input::HitTest(Input::mousePosition());
    if (!hit || hit->collider->gameObject() != gameObject()) {
      Deselect();
      return;
    }
  }
  std::string value = value_;
  bool changed = false;
  if (Input::GetKeyDown(KeyCode::Backspace) && !value.empty()) {
    std::size_t cut = value.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    value.resize(cut);
    changed = true;
  }
  if (!Input::inputString().empty()) {
    value += Input::inputString();
    changed = true;
  }
  if (changed) SetValue(std::move(value));
  if (Input::GetKeyDown(KeyCode::Return)) Submit();
}

void UIInput::Show() {
  if (UILabel* l = label_.get()) l->SetText(isSelected() ? value_ + "|" : value_);
}

}  // namespace host

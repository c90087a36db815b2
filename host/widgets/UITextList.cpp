/*
 * Keeps a queue of paragraphs and writes the label's whole text again whenever the paragraphs, the
 * scroll value or the label change. Wrapped lines are not stored: each rebuild wraps the full
 * history at the label's current width, so a resized label gets its new layout at the next
 * rebuild.
 */
#include "host/widgets/UITextList.h"

#include <cmath>

#include "host/widgets/UILabel.h"

namespace host {
namespace {

std::vector<std::string> AllLines(const UILabel& label, const std::deque<std::string>& paragraphs) {
  std::vector<std::string> out;
  for (const auto& p : paragraphs)
    for (auto& l : label.Wrap(p, float(label.width()))) out.push_back(std::move(l));
  return out;
}

}  // namespace

void UITextList::SetTextLabel(UILabel* label) {
  label_ = label;
  Rebuild();
}

void UITextList::SetScrollValue(float value) {
  scroll_ = Mathf::Clamp01(value);
  Rebuild();
}

void UITextList::Add(std::string text) {
  paragraphs_.push_back(std::move(text));
  while (paragraphHistory > 0 && int(paragraphs_.size()) > paragraphHistory) paragraphs_.pop_front();
  Rebuild();
}

void UITextList::Clear() {
  paragraphs_.clear();
  Rebuild();
}

int UITextList::totalLines() const { return label_ ? int(AllLines(*label_, paragraphs_).size()) : 0; }

int UITextList::visibleLines() const {
  if (!label_) return 0;
  const float pitch = label_->linePitch();
  // The last line needs no spacing after it, so one spacing is added to the height: height 100,
  // spacing 4 and pitch 24 give floor(104 / 24) = 4.
  return pitch > 0 ? std::max(1, int(std::floor((float(label_->height()) + label_->spacingY()) / pitch))) : 1;
}

void UITextList::Rebuild() {
  UILabel* label = label_.get();
  if (!label) return;
  const std::vector<std::string> lines = AllLines(*label, paragraphs_);
  const int visible = visibleLines();
  const int hidden = std::max(0, int(lines.size()) - visible);
  // scroll 0: the newest lines; 1: the oldest.
  const int first = hidden - static_cast<int>(std::lround(scroll_ * float(hidden)));
  std::string text;
  for (int i = first; i < std::min(int(lines.size()), first + visible); ++i) {
    if (i > first) text += '\n';
    text += lines[std::size_t(i)];
  }
  label->SetOverflow(UILabel::Overflow::ClampContent);
  label->SetText(std::move(text));
}

}  // namespace host

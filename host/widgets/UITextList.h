#pragma once
// UITextList: a scrolling log shown in a label. Add appends a paragraph (kept up to
// paragraphHistory, oldest dropped first); paragraphs wrap at the label's width. The label shows
// as many lines as its height holds; scrollValue 0 shows the newest lines at the bottom, 1 the
// oldest at the top.

#include <deque>
#include <string>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UILabel;

class UITextList : public Component {
 public:
  int paragraphHistory = 100;

  UILabel* textLabel() const { return label_.get(); }
  void SetTextLabel(UILabel* label);
  float scrollValue() const { return scroll_; }
  void SetScrollValue(float value);

  void Add(std::string text);
  void Clear();
  int paragraphCount() const { return static_cast<int>(paragraphs_.size()); }
  // Lines of every paragraph, wrapped, oldest first.
  int totalLines() const;
  // Lines the label has room for.
  int visibleLines() const;

 private:
  void Rebuild();

  Ref<UILabel> label_;
  std::deque<std::string> paragraphs_;
  float scroll_ = 0;
};

}  // namespace host

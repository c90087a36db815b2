#pragma once
// TextMesh: a line of text shown in the play field at its object's place (state only; the window
// build draws it centred, `size` world units high, in its colour, sorted with the sprites by its
// sorting order and depth).

#include <string>

#include "host/core/Component.h"

namespace host {

class TextMesh : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float size() const { return size_; }
  void SetSize(float size) { size_ = size; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  std::string text_;
  Color color_ = Color::white();
  float size_ = 0.3f;
  int sortingOrder_ = 0;
};

}  // namespace host

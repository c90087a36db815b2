#pragma once
// TextStyle: how a text is drawn by the window build (font name, size, colours, outline, alignment).
//
// The font name is the game's own ("Font/Cafe24Ohsquare", "Font/CookieRun Bold"); it picks the
// weight, while the glyphs come from the installed font that covers each character's script
// (FontBook.h), so a line that mixes scripts draws whole.

#include <string>

#include "host/core/Math.h"

namespace host::sdl {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "Font/Cafe24Ohsquare";
  int size = 32;  // pixels
  Color color = Color::white();
  // Outline width in pixels (0: none), drawn round every glyph in outlineColor.
  int outline = 0;
  Color outlineColor = {0.11f, 0.12f, 0.23f, 1.f};
  TextAlign align = TextAlign::Center;
  float rotation = 0;  // degrees, counter-clockwise (the glyphs of bent labels)
};

}  // namespace host::sdl

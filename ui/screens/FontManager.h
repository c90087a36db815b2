#pragma once
// FontManager: gives the label on its object the font of the current text language: Korean, English,
// German, French and Spanish use "Cafe24Ohsquare", Japanese, the two Chinese and Russian use
// "CookieRun Bold". It runs when its object is shown and when asked (a language change, the map's
// label). The renderer loads each font once, by name.

#include <string_view>

#include "host/core/Component.h"

class FontManager : public host::Component {
 public:
  static constexpr std::string_view kLatin = "Font/Cafe24Ohsquare";
  static constexpr std::string_view kOther = "Font/CookieRun Bold";

  void OnEnable() override { FontSetting(); }
  void FontSetting();
};

#pragma once
// FontManager: gives the label on its object the font of the current text language: Korean, English,
// German, French and Spanish use "Cafe24Ohsquare", Japanese, the two Chinese and Russian use
// "CookieRun Bold". It runs when its object is shown and when asked (a language change, the map's
// label). Fonts holds each font taken, by name, once; the label gets its resource path.

#include <map>
#include <string>
#include <string_view>

#include "host/core/Component.h"

class FontManager : public host::Component {
 public:
  static constexpr std::string_view kLatinName = "Cafe24Ohsquare";
  static constexpr std::string_view kOtherName = "CookieRun Bold";
  static constexpr std::string_view kLatin = "Font/Cafe24Ohsquare";
  static constexpr std::string_view kOther = "Font/CookieRun Bold";

  // Font name to its resource path, filled as fonts are first taken.
  static inline std::map<std::string, std::string, std::less<>> Fonts;
  // The font of a name, taken into Fonts the first time.
  static const std::string& Font(std::string_view name);

  void OnEnable() override { FontSetting(); }
  void FontSetting();
};

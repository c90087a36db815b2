#include "ui/screens/FontManager.h"

#include <string>

#include "frame/TableDataManager.h"
#include "host/widgets/UILabel.h"

const std::string& FontManager::Font(std::string_view name) {
  if (auto found = Fonts.find(name); found != Fonts.end()) return found->second;
  return Fonts.emplace(std::string(name), "Font/" + std::string(name)).first->second;
}

void FontManager::FontSetting() {
  host::UILabel* label = GetComponent<host::UILabel>();
  if (!label) return;
  using L = TableDataManager::Language;
  std::string_view name;
  switch (TableDataManager::Instance()->CurrentLanguage()) {
    case L::KO:
    case L::EN:
    case L::DE:
    case L::FR:
    case L::ES: name = kLatinName; break;
    case L::JA:
    case L::ZH_TW:
    case L::ZH_CN:
    case L::RU: name = kOtherName; break;
    default: return;
  }
  if (label->font() == "Font/" + std::string(name)) return;
  label->SetFont(Font(name));
}

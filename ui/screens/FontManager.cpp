#include "ui/screens/FontManager.h"

#include <string>

#include "frame/TableDataManager.h"
#include "host/widgets/UILabel.h"

void FontManager::FontSetting() {
  host::UILabel* label = GetComponent<host::UILabel>();
  if (!label) return;
  using L = TableDataManager::Language;
  std::string_view font;
  switch (TableDataManager::Instance()->CurrentLanguage()) {
    case L::KO:
    case L::EN:
    case L::DE:
    case L::FR:
    case L::ES: font = kLatin; break;
    case L::JA:
    case L::ZH_TW:
    case L::ZH_CN:
    case L::RU: font = kOther; break;
    default: return;
  }
  if (label->font() != font) label->SetFont(std::string(font));
}

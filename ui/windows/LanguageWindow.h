#pragma once
// LanguageWindow: the nine text languages. A choice takes effect at once: the texts and fonts of
// every open window and of the map (its stage label and heads-up) change in the same frame.

#include <vector>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class LanguageWindow : public BackBaseWindow {
 public:
  // Check marks indexed by the language value.
  std::vector<host::Ref<host::GameObject>> m_languageList;
  int m_nowLanguageindex = 0;
  host::Ref<host::UILabel> m_titletxt;

  void OnInit() override;
  void ko_Click();
  void en_Click();
  void ja_Click();
  void ch_tw_Click();
  void ch_cn_Click();
  void de_Click();
  void fr_Click();
  void ru_Click();
  void es_Click();
  // Re-runs the options window's opening when it exists.
  void Change();
  void ExitClick();
  void BackButtonClick() override;
  void Awake() override {}

  // Every text and font shown anywhere redrawn in the current language.
  static void RefreshShownTexts();

 private:
  void Choose(const char* code);
};

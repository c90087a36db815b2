#include "ui/windows/LanguageWindow.h"

#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/FontManager.h"
#include "ui/screens/TextLocalization.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void LanguageWindow::OnInit() {
  m_nowLanguageindex = static_cast<int>(TableDataManager::Instance()->CurrentLanguage());
  for (std::size_t i = 0; i < m_languageList.size(); ++i)
    if (host::GameObject* mark = m_languageList[i].get()) mark->SetActive(static_cast<int>(i) == m_nowLanguageindex);
  for (FontManager* f : gameObject()->GetComponentsInChildren<FontManager>(true)) f->FontSetting();
  if (host::UILabel* title = m_titletxt.get()) title->SetText(WindowLook::Text(184));
  if (StageItemManager* map = StageItemManager::Instance()) map->stageStart();
}

void LanguageWindow::RefreshShownTexts() {
  for (TextLocalization* t : host::FindObjectsOfType<TextLocalization>()) t->Refresh();
  for (FontManager* f : host::FindObjectsOfType<FontManager>()) f->FontSetting();
}

void LanguageWindow::Choose(const char* code) {
  TableDataManager::Instance()->LocalTextSetting(code);
  RefreshShownTexts();
  OnInit();
  Change();
}

void LanguageWindow::Change() {
  WindowManager* windows = WindowManager::Instance();
  if (!windows) return;
  if (auto* options = windows->GetWindow<OptionWindow>(WindowIds::option_window)) options->OnInit();
}

void LanguageWindow::ko_Click() { Choose("ko"); }
void LanguageWindow::en_Click() { Choose("en"); }
void LanguageWindow::ja_Click() { Choose("ja"); }
void LanguageWindow::ch_tw_Click() { Choose("zh_TW"); }
void LanguageWindow::ch_cn_Click() { Choose("zh_CN"); }
void LanguageWindow::de_Click() { Choose("de"); }
void LanguageWindow::fr_Click() { Choose("fr"); }
void LanguageWindow::ru_Click() { Choose("ru"); }
void LanguageWindow::es_Click() { Choose("es"); }

void LanguageWindow::ExitClick() { Close(); }
void LanguageWindow::BackButtonClick() { Close(); }

#include "ui/screens/TextLocalization.h"

#include "frame/TableDataManager.h"
#include "host/widgets/UILabel.h"

void TextLocalization::Refresh() {
  // Before start-up has loaded the texts there is nothing to show yet.
  const TableDataManager* tables = TableDataManager::Instance();
  if (tables->m_LocalizingData.empty()) return;
  if (host::UILabel* label = GetComponent<host::UILabel>()) label->SetText(tables->GetLocalizeText(TextIndex));
}

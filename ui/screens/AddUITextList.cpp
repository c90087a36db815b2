#include "ui/screens/AddUITextList.h"

#include "host/widgets/UILabel.h"
#include "host/widgets/UITextList.h"

void AddUITextList::Awake() {
  m_UITextList = GetComponent<host::UITextList>();
  if (const host::UILabel* label = GetComponent<host::UILabel>()) m_Text = label->text();
}

void AddUITextList::Append() {
  host::UITextList* list = m_UITextList.get();
  if (!list) return;
  list->SetScrollValue(0);
  list->Add(m_Text);
}

#include "ui/windows/AdRemoveWindow.h"

#include "host/clients/StoreClient.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowLook.h"

void AdRemoveWindow::OnInit() {
  const std::pair<host::Ref<host::UILabel>*, int> texts[] = {{&m_title, 2}, {&m_adFreeInfo, 3}, {&m_btnLabel, 4}};
  for (const auto& [label, id] : texts)
    if (host::UILabel* l = label->get()) l->SetText(WindowLook::Text(id));
}

void AdRemoveWindow::okbtnclick() { host::StoreClient::Buy(kFreeAds, "free_ads"); }

void BankEffectWindow::OnEnable() {
  BackBaseWindow::OnEnable();
  routine_.Stop();
  routine_ = StartCoroutine(co_Click_MissionPop());
}

host::Routine BankEffectWindow::co_Click_MissionPop() {
  co_await host::Seconds(kShowSeconds);
  Close();
}

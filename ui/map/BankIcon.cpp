#include "ui/map/BankIcon.h"

#include <string>

#include "frame/GameManager.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "ui/map/StageItemManager.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowManager.h"

void BankIcon::BankEnable() {
  const GameManager* game = GameManager::Instance();
  if (!game || !StageItemManager::Instance()) return;
  const int bank = game->m_GameData.MyBank;
  if (host::GameObject* root = BankRoot.get()) root->SetActive(true);
  if (host::GameObject* open = m_BankOpne.get()) open->SetActive(bank >= OpneGold && bank != FullGold);
  if (host::GameObject* full = m_BankFull.get()) full->SetActive(bank >= FullGold);
  if (host::UILabel* label = m_BankCoinCountText.get()) label->SetText(std::to_string(bank));
}

void BankIcon::OnClick() {
  WindowManager* windows = WindowManager::Instance();
  BaseWindow* bank = windows ? windows->Open(WindowIds::bank_shop_window) : nullptr;
  if (!bank) return;
  const host::Ref<BankIcon> self(this);
  bank->CloseCall = [self] {
    if (self) self->BankEnable();
  };
}

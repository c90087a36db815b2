#include "ui/windows/BankShopWindow.h"

#include <cmath>
#include <string>

#include "frame/GameManager.h"
#include "frame/TableDataManager.h"
#include "host/clients/StoreClient.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/GoldCountUp.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/WindowLook.h"

namespace {

void Show(const host::Ref<host::GameObject>& o, bool show) {
  if (host::GameObject* g = o.get()) g->SetActive(show);
}

void Set(const host::Ref<host::UILabel>& l, const std::string& s) {
  if (host::UILabel* label = l.get()) label->SetText(s);
}

int Bank() {
  const GameManager* game = GameManager::Instance();
  return game ? game->m_GameData.MyBank : 0;
}

std::string Fill() { return std::to_string(Bank()) + "/" + std::to_string(BankShopWindow::kCapacity); }

}  // namespace

void BankShopWindow::OnInit() {
  const int bank = Bank();
  const bool full = bank >= kCapacity;
  Show(Cever, !full);
  Set(text, WindowLook::Text(full ? 363 : 359));
  Set(starCount, Fill());
  Set(SaleGold, GoldCountUp::N0(bank));
  Set(SalePercent, std::to_string(static_cast<long long>(std::lround(bank * 0.1))) + "%");
  Show(BankClose, !full);
  Show(SaleImage, full);
  Show(BankFull, full);
  Show(BankOpen, false);
  for (const auto* l : {&paylabel, &paylabel2, &paylabel3}) Set(*l, "$0.99");
}

void BankShopWindow::okbtnclick() {
  auto& rows = TableDataManager::Instance()->m_ShopList;
  if (rows.size() > kBankRow) rows[kBankRow].gold = Bank();
  const host::Ref<BankShopWindow> self(this);
  ShopWindow::AddBuySuccess([self] {
    if (!self) return;
    Set(self->starCount, Fill());
    self->Close();
  });
  host::StoreClient::Buy(kBankKind, "bank");
}

void BankShopWindow::EXitClick() { Close(); }
void BankShopWindow::BackButtonClick() { Close(); }

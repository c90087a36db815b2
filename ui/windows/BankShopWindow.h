#pragma once
// BankShopWindow: the coin bank. It shows the gold new stars have put in (up to 3000) and sells it
// as one product once it is full; until then a cover lies over the buy button.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class BankShopWindow : public BackBaseWindow {
 public:
  static constexpr int kCapacity = 3000;
  // The bank product's row of the store table.
  static constexpr int kBankRow = 7;
  static constexpr int kBankKind = 200;

  host::Ref<host::GameObject> Cever, BankClose, BankFull, BankOpen, SaleImage;
  host::Ref<host::UILabel> paylabel, paylabel2, paylabel3, starCount, text, SaleGold, SalePercent;

  void OnInit() override;
  void okbtnclick();
  void EXitClick();
  void BackButtonClick() override;
  void Awake() override {}
};

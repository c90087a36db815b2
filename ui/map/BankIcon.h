#pragma once
// BankIcon: the coin-bank icon of the map heads-up. It shows how much gold the bank holds, an open
// look from 2000 (below full) and a full look at 3000; a press opens the coin bank, and its closing
// refreshes the icon.

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UILabel;
}

class BankIcon : public host::Component {
 public:
  host::Ref<host::GameObject> BankRoot, m_BankOpne, m_BankFull;
  host::Ref<host::UILabel> m_BankCoinCountText;
  int OpneGold = 2000;
  int FullGold = 3000;

  void BankEnable();
  void OnClick();
  void OnEnable() override { BankEnable(); }
};

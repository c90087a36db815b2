#pragma once
// ItemBuyWindow: sells four of one booster for gold, or one for a rewarded ad. The heads-up display
// opens it when a booster with none left is picked; board touches are off while it shows in play.

#include <vector>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class ItemBuyWindow : public BackBaseWindow {
 public:
  // Boosters a gold purchase and an ad give.
  static constexpr int kGoldCount = 4;
  static constexpr int kAdCount = 1;

  host::Ref<host::UILabel> m_titleTxt, m_buyLabel, m_itemPriceLabel;
  std::vector<host::GameObject*> itemeffectlist, itemeffectlist2;
  host::Ref<host::GameObject> m_But, m_AdBut;
  int m_itemPrice = 0;
  int m_itemkind = 0;

  // The price of booster kind k: price row k + 4.
  static int Price(int kind);

  void SetItem(int kind);
  void SetButPos();
  void itembuy();
  void OnClickAdButton();
  void BackButtonClick() override;

  void OnInit() override {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Granted(int count);
};

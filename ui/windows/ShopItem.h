#pragma once
// ShopItem: one slot of the gold shop's grid, bound to a store row: its gold (or, during hot time,
// the old and the sale amount), its price, its badge and its buy button.

#include <string>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class GameObject;
class UILabel;
class UISprite;
}  // namespace host

class ShopItem : public host::Component {
 public:
  host::Ref<host::UILabel> paylabel, goldlabel, salegold, beforesalegold, saleprecent;
  host::Ref<host::UISprite> goldicon, mostpopular, bestvalue, restroe, m_button;
  host::Ref<host::GameObject> shopsale;
  int itemindex = -1;
  // A slot without gold amounts (template value).
  bool isNoShopItem = false;

  void Init(int index);
  void GoldSetting(int gold);
  void SaleGoldSetting(int oldGold, int newGold);
  void PaySetting(const std::string& price);
  void displaymostpopular(bool show);
  void displaybestvalue(bool show);
  void GoldSpriteSetting(const std::string& sprite);
  // Buys the row's product; rows outside the table or without a product do nothing.
  void BuyCoinClick();
};

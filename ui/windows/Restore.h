#pragma once
// Restore: a buy button bound to one store row chosen in the template (the package offer's).

#include <string>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UILabel;
class UISprite;
}  // namespace host

class Restore : public host::Component {
 public:
  host::Ref<host::UISprite> m_restorebg;
  host::Ref<host::UILabel> pricetxt;
  int itemindex = -1;

  void Init(int index) { itemindex = index; }
  void PaySetting();
  // Hands the row's product to the store; rows outside the table or without a product do nothing.
  void BuyCoinClick();
  void OnEnable() override { PaySetting(); }
};

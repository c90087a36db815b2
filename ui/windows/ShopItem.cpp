#include "ui/windows/ShopItem.h"

#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "frame/Util.h"
#include "host/clients/StoreClient.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/SoundManager.h"
#include "ui/windows/GoldCountUp.h"
#include "ui/windows/ShopWindow.h"

namespace {

bool HotTime() {
  const TimeManager* clock = TimeManager::Instance();
  return clock && clock->IsHotTime();
}

void Show(const host::Ref<host::UILabel>& l, bool show) {
  if (host::UILabel* label = l.get()) label->gameObject()->SetActive(show);
}

}  // namespace

void ShopItem::Init(int index) {
  const bool sale = HotTime() && !isNoShopItem;
  if (host::GameObject* group = shopsale.get()) group->SetActive(sale);
  Show(goldlabel, !sale);
  itemindex = index;
}

void ShopItem::GoldSetting(int gold) {
  if (gold == 0 || isNoShopItem) return;
  if (host::UILabel* l = goldlabel.get()) l->SetText(GoldCountUp::N0(gold));
}

void ShopItem::SaleGoldSetting(int oldGold, int newGold) {
  if (isNoShopItem) return;
  if (host::UILabel* l = beforesalegold.get()) l->SetText(GoldCountUp::N0(oldGold));
  if (host::UILabel* l = salegold.get()) l->SetText(GoldCountUp::N0(newGold));
}

void ShopItem::PaySetting(const std::string& price) {
  if (host::UILabel* l = paylabel.get()) l->SetText(price);
}

void ShopItem::displaymostpopular(bool show) {
  if (host::UISprite* s = mostpopular.get()) s->gameObject()->SetActive(show);
}

void ShopItem::displaybestvalue(bool show) {
  if (host::UISprite* s = bestvalue.get()) s->gameObject()->SetActive(show);
}

void ShopItem::GoldSpriteSetting(const std::string& sprite) {
  if (host::UISprite* s = goldicon.get()) s->SetSpriteName(sprite);
}

void ShopItem::BuyCoinClick() {
  SoundManager::Instance()->PlayEffect("button_click", false, 0.6f);
  const auto& rows = TableDataManager::Instance()->m_ShopList;
  if (itemindex < 0 || itemindex >= static_cast<int>(rows.size())) {
    Util::Debug::LogWarning("shop: slot bound to row " + std::to_string(itemindex) + ", which the store table lacks");
    return;
  }
  const ShopList& row = rows[static_cast<std::size_t>(itemindex)];
  if (row.productkind == 0) return;
  ShopWindow::AddBuySuccess([] { ShopWindow::ReopenAfterBuy(); });
  host::StoreClient::Buy(row.productkind, "shop " + std::to_string(row.index));
}

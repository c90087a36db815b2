#include "ui/windows/Restore.h"

#include "frame/TableDataManager.h"
#include "frame/Util.h"
#include "host/clients/StoreClient.h"
#include "host/widgets/UILabel.h"

namespace {

const ShopList* Row(int index) {
  const auto& rows = TableDataManager::Instance()->m_ShopList;
  if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(index)];
}

}  // namespace

void Restore::PaySetting() {
  const ShopList* row = Row(itemindex);
  if (host::UILabel* l = pricetxt.get(); l && row) l->SetText(row->price);
}

void Restore::BuyCoinClick() {
  const ShopList* row = Row(itemindex);
  if (!row) {
    Util::Debug::LogWarning("shop: buy button bound to row " + std::to_string(itemindex) + ", which the store table lacks");
    return;
  }
  if (row->productkind == 0) return;
  host::StoreClient::Buy(row->productkind, "shop " + std::to_string(row->index));
}

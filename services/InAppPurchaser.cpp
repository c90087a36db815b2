#include "services/InAppPurchaser.h"

#include <charconv>
#include <string_view>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/clients/StoreClient.h"
#include "host/core/Log.h"
#include "services/AdManager.h"
#include "services/GPGS_Manager.h"
#include "services/ServiceHooks.h"

namespace {

struct Product {
  std::string_view name;
  ProductKind kind;
  int row;
  int boosters;  // added to every booster count
};

constexpr Product kProducts[] = {
    {"gold_1", ProductKind::gold_1, 0, 0},     {"gold_2", ProductKind::gold_2, 1, 0},
    {"gold_3", ProductKind::gold_3, 2, 0},     {"gold_4", ProductKind::gold_4, 3, 0},
    {"gold_5", ProductKind::gold_5, 4, 0},     {"gold_6", ProductKind::gold_6, 5, 0},
    {"free_ads", ProductKind::free_ads, 6, 0}, {"bank", ProductKind::bank, 7, 0},
    {"package", ProductKind::package, 8, 3},   {"package2", ProductKind::package2, 9, 10},
    {"package3", ProductKind::package3, 10, 35},
};

const Product* Find(int kind) {
  for (const Product& p : kProducts)
    if (static_cast<int>(p.kind) == kind) return &p;
  return nullptr;
}

}  // namespace

std::optional<int> InAppPurchaser::RowOf(int kind) {
  const Product* p = Find(kind);
  return p ? std::optional<int>(p->row) : std::nullopt;
}

std::optional<int> InAppPurchaser::KindOf(const std::string& text) {
  for (const Product& p : kProducts)
    if (p.name == text) return static_cast<int>(p.kind);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  return std::nullopt;
}

std::string InAppPurchaser::NameOf(int kind) {
  const Product* p = Find(kind);
  return p ? std::string(p->name) : std::to_string(kind);
}

void InAppPurchaser::ListenToStore() {
  host::StoreClient::SetListener([](int kind, host::StoreClient::Outcome outcome) {
    if (outcome == host::StoreClient::Outcome::Purchased) {
      BuyOK(kind);
      return;
    }
    // A purchase that did not happen grants nothing; the overlay the window showed goes.
    host::Log::Info(std::string("purchase of ") + NameOf(kind) + ": " + host::StoreClient::OutcomeName(outcome));
    if (ServiceHooks::SetLoading) ServiceHooks::SetLoading(false, LoadingType::Circle);
  });
}

void InAppPurchaser::BuyOK(int kind) {
  GameData& data = GPGS_Manager::Instance()->Progress();
  const Product* product = Find(kind);

  // 1. Goods besides gold.
  if (product && product->boosters > 0) {
    for (std::size_t i = 0; i < data.MyItemCnt.size(); ++i) {
      data.MyItemCnt[i] += product->boosters;
      SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(i), data.MyItemCnt[i]);
    }
  } else if (product && product->kind == ProductKind::bank) {
    data.MyBank = 0;
    SecurityPlayerPrefs::SetInt("MyBank", 0);
  } else if (product && product->kind == ProductKind::free_ads) {
    data.AdsFreeChk = true;
    SecurityPlayerPrefs::SetInt("addfreechk", 1);
    AdManager::Instance()->BannerDestory();
    if (ServiceHooks::CloseWindow) ServiceHooks::CloseWindow(ServiceWindow::ad_free_window);
  }

  SecurityPlayerPrefs::Save();

  // 2-3. Gold: every row but the ad-free one, shop window active or not (paid gold is never lost).
  const auto& shop = TableDataManager::Instance()->m_ShopList;
  if (!product) {
    host::Log::Warning("purchase of unknown product " + std::to_string(kind) + ": no gold credited");
  } else if (product->kind != ProductKind::free_ads) {
    if (product->row >= static_cast<int>(shop.size())) {
      host::Log::Warning("purchase of " + NameOf(kind) + ": the shop table has no row " + std::to_string(product->row) +
                         ", no gold credited");
    } else {
      const TimeManager* clock = TimeManager::Instance();
      const bool hot = clock && clock->IsHotTime();
      const int gold = hot ? shop[product->row].salegold : shop[product->row].gold;
      const bool shopHeld = ServiceHooks::IsHeld && ServiceHooks::IsHeld(ServiceWindow::shop_window);
      const auto& credit = shopHeld ? ServiceHooks::ShopGoldSetting : ServiceHooks::MapGoldSetting;
      if (credit) {
        credit(gold);
      } else {
        // No window to animate it: the gold is still the player's.
        data.MyGold += gold;
        SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
        SecurityPlayerPrefs::Save();
      }
    }
  }

  // 4-6.
  if (std::function<void()> call = std::move(BuySuccessCall)) {
    BuySuccessCall = {};
    call();
  }
  if (ServiceHooks::SetLoading) ServiceHooks::SetLoading(false, LoadingType::Circle);
  GPGS_Manager::Instance()->OpenSavedGame(GPGS_Manager::kSavedGame, GPGS_Manager::SaveGameType::Save, false,
                                          LoadingType::Icon);
}

#pragma once
// ShopWindow: the gold shop (and, with isMiniShop, the package offer): a grid of store rows, the
// gold label with its count-up, the booster counts and the leave-shop offer.
//
// The grid's first three slots take the sale-type 3 rows (packages), the others the sale-type 0
// rows in table order; during hot time those show the old and the sale amount. A slot's buy hands
// its product to the store; the reactions to a bought product wait in BuySuccessCall, which the
// goods grant runs once and clears (a cancelled or failed purchase clears them too, so a later
// success runs only its own).

#include <functional>
#include <vector>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/GoldCountUp.h"

namespace host {
class UILabel;
class UIScrollView;
}  // namespace host
class ShopItem;
class ShopList;

class ShopWindow : public BackBaseWindow {
 public:
  host::Ref<host::UIScrollView> m_scrollView;
  std::vector<host::Ref<ShopItem>> m_grid;
  host::Ref<host::UILabel> m_titleTxt, m_nowGold;
  host::Ref<host::GameObject> adfreeCover, m_Restore;
  std::vector<host::Ref<host::UILabel>> List_CashData;
  bool isMiniShop = false;
  GoldCountUp m_countUp;

  static inline std::vector<std::function<void()>> BuySuccessCall;
  // Queues a reaction to the purchase being started; the goods grant runs them once it has granted.
  static void AddBuySuccess(std::function<void()> reaction);
  // The goods of a bought product are granted: each waiting reaction runs once.
  static void RunBuySuccess();
  // The store cancelled or refused: nothing waits any longer.
  static void ClearBuySuccess() { BuySuccessCall.clear(); }
  // A slot's purchase went through: the shop opens again, refreshed, and the leave-shop offer is off.
  static void ReopenAfterBuy();

  void OnInit() override;
  void GridSetting();
  // The rows of one sale type in table order.
  static std::vector<const ShopList*> GetShopList(int saletype);
  void CashItemUpdate();
  void GoldSetting(int gold);
  // Free coins for a rewarded ad: a notice when none is ready, nothing during the cool-down,
  // otherwise the offer of the current free-coin row.
  void freecoinclick();
  void ShowAd();
  // Grants the current free-coin row (a row or booster kind outside the tables grants nothing).
  void UnityAdsRewardResult();
  // Opens the ad-removal window; its purchase's reaction (the cover) replaces every other.
  void OnClickAdfreeButton();
  void ExitClick();
  void BackButtonClick() override;
  void RestoreAction() {}
  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Frames left before the offered ad shows; -1 when none waits.
  int adFrames_ = -1;
};

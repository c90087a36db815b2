#pragma once
// InAppPurchaser: hands out the goods of a product the store reports paid for: gold, booster
// bundles, the emptied coin bank or the ad-free state; then tells the buying window, hides the
// loading overlay and writes the cloud saved game.
//
// Paid gold is credited whenever the purchase is reported, the shop window active or not; a kind
// the game does not sell, or a row the shop table lacks, credits no gold (one log line) and the
// rest goes on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum class ProductKind : std::int32_t {
  gold_1 = 1,
  gold_2 = 2,
  gold_3 = 3,
  gold_4 = 4,
  gold_5 = 5,
  gold_6 = 6,
  free_ads = 100,
  bank = 200,
  package2 = 300,
  package = 301,
  package3 = 302,
};

class InAppPurchaser {
 public:
  // Set by the buying window before a purchase; called once after the goods, then cleared.
  static inline std::function<void()> BuySuccessCall;

  // Grants the goods of a reported purchase (frame thread).
  static void BuyOK(int kind);
  // Makes the store client's successes call BuyOK.
  static void ListenToStore();

  // The shop-table row of a product kind; none for a kind the game does not sell.
  static std::optional<int> RowOf(int kind);
  // The kind of a product name ("gold_3", "bank", ...) or decimal number; none for neither.
  static std::optional<int> KindOf(const std::string& text);
  static std::string NameOf(int kind);
};

#pragma once
// The row records of the resource tables. Each lists its file columns once, in file order
// (`Columns`); int columns are parsed as 32-bit decimal numbers, text columns taken unchanged.

#include <string>
#include <tuple>

// "Table/Text": one text id in every language column.
class LocalizingT {
 public:
  int index = 0;
  std::string kor, eng, ja, zh_TW, zh_CN, hi, ar, ru, de, pl, fr, es;
  static constexpr auto Columns() {
    using T = LocalizingT;
    return std::tuple{&T::index, &T::kor, &T::eng, &T::ja, &T::zh_TW, &T::zh_CN, &T::hi,
                      &T::ar,    &T::ru,  &T::de,  &T::pl, &T::fr,    &T::es};
  }
};

// "Table/2_goldbox": a stage that holds a gold box.
class GoldBoxStage {
 public:
  int index = 0;
  int stage = 0;
  int gold = 0;
  static constexpr auto Columns() {
    return std::tuple{&GoldBoxStage::index, &GoldBoxStage::stage, &GoldBoxStage::gold};
  }
};

// "Table/5_store": one product of the shops.
class ShopList {
 public:
  int index = 0;
  int saletype = 0;
  std::string price;
  int gold = 0;
  int salegold = 0;
  int display = 0;
  int productkind = 0;
  std::string adjust;
  static constexpr auto Columns() {
    using T = ShopList;
    return std::tuple{&T::index,    &T::saletype, &T::price,       &T::gold,
                      &T::salegold, &T::display,  &T::productkind, &T::adjust};
  }
};

// "Table/4_daily_reward": one day of the daily reward.
class DailyReward {
 public:
  int index = 0;
  int type = 0;
  int reward = 0;
  int gold = 0;
  static constexpr auto Columns() {
    return std::tuple{&DailyReward::index, &DailyReward::type, &DailyReward::reward, &DailyReward::gold};
  }
};

// "Table/8_buyprice": the gold price of a continue or a booster.
class BuyPrice {
 public:
  int index = 0;
  std::string type;
  int typeindex = 0;
  int buyprice = 0;
  static constexpr auto Columns() {
    return std::tuple{&BuyPrice::index, &BuyPrice::type, &BuyPrice::typeindex, &BuyPrice::buyprice};
  }
};

// "Table/9_gpgs": one achievement step.
class GPGSAchivement {
 public:
  int index = 0;
  int point = 0;
  int type = 0;
  int value = 0;
  static constexpr auto Columns() {
    return std::tuple{&GPGSAchivement::index, &GPGSAchivement::point, &GPGSAchivement::type, &GPGSAchivement::value};
  }
};

// "Table/11_freecoin": one step of the free-coin button.
class FreeReward {
 public:
  int index = 0;
  int cooltime = 0;
  int type = 0;
  int kind = 0;
  int reward = 0;
  static constexpr auto Columns() {
    using T = FreeReward;
    return std::tuple{&T::index, &T::cooltime, &T::type, &T::kind, &T::reward};
  }
};

// "Table/13_freeBox": one prize of the in-stage reward box. The running sums are filled by the box
// when it draws, never by the loader.
class FreeBox {
 public:
  int index = 0;
  int type = 0;
  std::string kind;
  int reward = 0;
  int rate1 = 0;
  int accumulateRate1 = 0;
  int rate2 = 0;
  int accumulateRate2 = 0;
  static constexpr auto Columns() {
    using T = FreeBox;
    return std::tuple{&T::index, &T::type, &T::kind, &T::reward, &T::rate1, &T::rate2};
  }
};

// A row record that no table fills.
class MissionGold {
 public:
  int index = 0;
  int theme = 0;
  int rewardgold = 0;
  int rewardtruck = 0;
};

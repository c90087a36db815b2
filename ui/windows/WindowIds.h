#pragma once
// WindowIds: every popup window. The member name is also its template's name: window x is built
// from the template "ui/x".

#include <string>
#include <string_view>

enum class WindowIds : int {
  none = 0,
  ad_free_window = 1,
  daily_reward_window = 2,
  game_center_window = 3,
  game_continue_window = 4,
  game_info_window = 5,
  game_over_window = 6,
  game_quit_window = 7,
  game_result_window = 8,
  item_buy_window = 9,
  language_window = 10,
  mission_window = 11,
  notice_window = 12,
  big_notice_window = 13,
  one_button_window = 14,
  option_window = 15,
  pause_window = 16,
  privacy_policy_window = 17,
  rate_window = 18,
  shar_window = 19,
  shop_window = 20,
  shop_window2 = 21,
  special_gift_window = 22,
  terms_of_service_window = 23,
  two_button_window = 24,
  two_button_window2 = 25,
  game_end_window = 26,
  bank_shop_window = 27,
  bank_effect_window = 28,
  collect_star_popup = 29,
  end = 30,
};

// The member name of an id ("" outside the enumeration).
std::string_view WindowIdName(WindowIds id);
// The template path of an id: "ui/" + its member name.
std::string WindowTemplatePath(WindowIds id);

#include "ui/windows/WindowIds.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 31> kNames = {
    "none",           "ad_free_window",        "daily_reward_window", "game_center_window",
    "game_continue_window", "game_info_window", "game_over_window",    "game_quit_window",
    "game_result_window", "item_buy_window",   "language_window",     "mission_window",
    "notice_window",  "big_notice_window",     "one_button_window",   "option_window",
    "pause_window",   "privacy_policy_window", "rate_window",         "shar_window",
    "shop_window",    "shop_window2",          "special_gift_window", "terms_of_service_window",
    "two_button_window", "two_button_window2", "game_end_window",     "bank_shop_window",
    "bank_effect_window", "collect_star_popup", "end",
};

}  // namespace

std::string_view WindowIdName(WindowIds id) {
  const int i = static_cast<int>(id);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::string WindowTemplatePath(WindowIds id) { return "ui/" + std::string(WindowIdName(id)); }

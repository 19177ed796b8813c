#pragma once
// LESpendEarnDetails: the category and details of one spend or earn of a
// currency or spice, which the game rules fill and hand to analytics
// (FolvanoAnalytics::SpendVirtualCurrency / EarnVirtualCurrency).
//
// `Categroy` is one of the constants below (spends start with "s_", earns
// with "e_"); `Details` are the values the rule adds, in order, each a text
// or an unsigned 32-bit number. A record without a detail list (`Details`
// empty optional, as for "s_reset_tasks_generation") reports no "detail_"
// keys. The category table, with the details each rule adds:
//   e_chest: chest type id          e_shop / s_shop: shop lot type id
//   e_level_up, e_flow_level_up, e_beauty_level_up: the rewarded level
//   e_event_level_up: event type id, stage number
//   e_complete_task, e_tips, s_skip_task, s_remove_task, s_accept_task,
//   s_spend_resources_sub_task: task group type id, group entry type id
//   e_complete_sub_task, s_skip_sub_task: those two and the sub-task kind name
//   e_complete_order_portion: those two and the cooked recipe's result token
//   e_bank: bank lot type id, store product id
//   e_exchange: the token paid     s_exchange: the token bought
//   e_atomize: the spice dispersed s_open_spice_box: the box counter after it
//   s_regenerate_tasks: group type id, entry type id for each group
//   s_open_cooking_slot: object type id, slot count after opening
//   s_skip_cooking: object type id, the recipe's result token
//   s_skip_env_obj_cooldown: object type id
//   s_complete_sub_task: defined, unused; s_reset_tasks_generation: none
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace CoreGame {

// One detail value: a text or an unsigned 32-bit number.
class LESpendEarnDetail {
 public:
  LESpendEarnDetail(std::string text) : value_(std::move(text)) {}
  LESpendEarnDetail(std::string_view text) : value_(std::string(text)) {}
  LESpendEarnDetail(const char* text) : value_(std::string(text ? text : "")) {}
  LESpendEarnDetail(uint32_t number) : value_(number) {}

  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  const std::string& Text() const { return std::get<std::string>(value_); }
  uint32_t Number() const { return std::get<uint32_t>(value_); }

  friend bool operator==(const LESpendEarnDetail&, const LESpendEarnDetail&) = default;

 private:
  std::variant<std::string, uint32_t> value_;
};

class LESpendEarnDetails {
 public:
  static constexpr std::string_view ecat_chest = "e_chest";
  static constexpr std::string_view ecat_shop = "e_shop";
  static constexpr std::string_view ecat_level_up = "e_level_up";
  static constexpr std::string_view ecat_flow_level_up = "e_flow_level_up";
  static constexpr std::string_view ecat_beauty_level_up = "e_beauty_level_up";
  static constexpr std::string_view ecat_event_level_up = "e_event_level_up";
  static constexpr std::string_view ecat_complete_task = "e_complete_task";
  static constexpr std::string_view ecat_complete_sub_task = "e_complete_sub_task";
  static constexpr std::string_view ecat_complete_order_portion = "e_complete_order_portion";
  static constexpr std::string_view ecat_tips = "e_tips";
  static constexpr std::string_view ecat_bank = "e_bank";
  static constexpr std::string_view ecat_exchange = "e_exchange";
  static constexpr std::string_view ecat_atomize = "e_atomize";
  static constexpr std::string_view scat_shop = "s_shop";
  static constexpr std::string_view scat_exchange = "s_exchange";
  static constexpr std::string_view scat_open_spice_box = "s_open_spice_box";
  static constexpr std::string_view scat_regenerate_tasks = "s_regenerate_tasks";
  static constexpr std::string_view scat_skip_task = "s_skip_task";
  static constexpr std::string_view scat_skip_sub_task = "s_skip_sub_task";
  static constexpr std::string_view scat_remove_task = "s_remove_task";
  static constexpr std::string_view scat_accept_task = "s_accept_task";
  static constexpr std::string_view scat_spend_resources_sub_task = "s_spend_resources_sub_task";
  static constexpr std::string_view scat_complete_sub_task = "s_complete_sub_task";
  static constexpr std::string_view scat_reset_tasks_generation = "s_reset_tasks_generation";
  static constexpr std::string_view scat_open_cooking_slot = "s_open_cooking_slot";
  static constexpr std::string_view scat_skip_cooking = "s_skip_cooking";
  static constexpr std::string_view scat_skip_env_obj_cooldown = "s_skip_env_obj_cooldown";

  LESpendEarnDetails() = default;
  // A category without a detail list.
  explicit LESpendEarnDetails(std::string_view category) : Categroy(category) {}
  LESpendEarnDetails(std::string_view category, std::vector<LESpendEarnDetail> details)
      : Categroy(category), Details(std::move(details)) {}

  // Appends a detail, starting the list when there is none.
  LESpendEarnDetails& Add(LESpendEarnDetail detail) {
    if (!Details)
      Details.emplace();
    Details->push_back(std::move(detail));
    return *this;
  }

  std::string Categroy;
  std::optional<std::vector<LESpendEarnDetail>> Details;

  friend bool operator==(const LESpendEarnDetails&, const LESpendEarnDetails&) = default;
};

}  // namespace CoreGame

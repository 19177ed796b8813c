/*
 * Holds the parameter keys that FolvanoAnalytics puts in its event lists, as compile-time views of
 * string literals. The texts are what the manager receives, so editing one changes the reported
 * data, while renaming a constant does not.
 */
#pragma once
// LEParam: the analytics parameter names. `detail` is a prefix: the details
// of a spend or earn are "detail_1", "detail_2" and so on.
#include <string_view>

namespace CoreGame {

struct LEParam {
  static constexpr std::string_view item_id = "item_id";
  static constexpr std::string_view starting_gold = "starting_gold";
  static constexpr std::string_view starting_gems = "starting_gems";
  static constexpr std::string_view starting_tix = "starting_tix";
  // Names the token in spend and earn events; the purchase event uses the separate key "currency".
  static constexpr std::string_view currency_name = "currency_name";
  static constexpr std::string_view category = "category";
  static constexpr std::string_view amount_spent = "amount_spent";
  static constexpr std::string_view amount_earned = "amount_earned";
  static constexpr std::string_view amount_remaining = "amount_remaining";
  static constexpr std::string_view detail = "detail_";
  static constexpr std::string_view env_obj_id = "env_obj_id";
  static constexpr std::string_view level_id = "level_id";
  // The three purchase constants carry a prefix that their texts lack, so trackers see "currency",
  // "transaction_id" and "revenue".
  static constexpr std::string_view in_app_purchase_currency = "currency";
  static constexpr std::string_view in_app_purchase_transaction_id = "transaction_id";
  static constexpr std::string_view in_app_purchase_revenue = "revenue";
  static constexpr std::string_view rating = "rating";
  static constexpr std::string_view device_model = "device_model";
  static constexpr std::string_view fps_average = "fps_average";
  static constexpr std::string_view fps_current = "fps_current";
};

}  // namespace CoreGame

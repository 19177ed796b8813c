/*
 * Gives callers one compile-time spelling of each property key, so a mistyped name fails to
 * compile instead of passing as a different key.
 */
#pragma once
// LEProperty: the names of the analytics user properties.
#include <string_view>

namespace KelvraLib::Impl {

// Static constexpr members are implicitly inline, so many sources can include this without a
// separate definition. Each constant's name equals its text; renaming the constant alone leaves
// the key that is sent unchanged.
struct LEProperty {
  static constexpr std::string_view user_id = "user_id";
  static constexpr std::string_view level = "level";
  static constexpr std::string_view appmetrica_device_id = "appmetrica_device_id";
  static constexpr std::string_view adjust_campaign_id = "adjust_campaign_id";
  static constexpr std::string_view adjust_adid = "adjust_adid";
  static constexpr std::string_view nickname = "nickname";
  static constexpr std::string_view device_token = "device_token";
  static constexpr std::string_view device_id = "device_id";
  static constexpr std::string_view server_address = "server_address";
  static constexpr std::string_view country = "country";
  static constexpr std::string_view character = "character";
  static constexpr std::string_view inv_code = "inv_code";
  static constexpr std::string_view friends_count = "friends_count";
  static constexpr std::string_view social_id = "social_id";
  static constexpr std::string_view is_payer = "is_payer";
};

}  // namespace KelvraLib::Impl

/*
 * Holds the event names that FolvanoAnalytics passes to the manager, as compile-time views of
 * string literals. The choice of trackers is not recorded here but made by the facade method that
 * uses each name.
 */
#pragma once
// LEType: the analytics event names the game reports.
#include <string_view>

namespace CoreGame {

struct LEType {
  static constexpr std::string_view init_game = "init_game";
  static constexpr std::string_view level_up = "level_up";
  static constexpr std::string_view get_env_obj_prod = "get_env_obj_prod";
  static constexpr std::string_view get_env_obj_decor = "get_env_obj_decor";
  // For the two tutorial events the words of the text are swapped against the constant's name:
  // begin_tutorial is sent as "tutorial_begin".
  static constexpr std::string_view begin_tutorial = "tutorial_begin";
  static constexpr std::string_view complete_tutorial = "tutorial_complete";
  static constexpr std::string_view spend_virtual_currency = "spend_virtual_currency";
  static constexpr std::string_view earn_virtual_currency = "earn_virtual_currency";
  static constexpr std::string_view ecommerce = "ecommerce";
  static constexpr std::string_view request_rate_app = "request_rate_app";
  static constexpr std::string_view rate_app = "rate_app";
  // From here down, the facade sends the names through ToBackend; those above go through ToAll.
  static constexpr std::string_view track_fps = "track_fps";
  static constexpr std::string_view offer_show = "offer_show";
  static constexpr std::string_view offer_accept = "offer_accept";
  static constexpr std::string_view offer_close = "offer_close";
  static constexpr std::string_view local_notifications_on = "local_notifications_on";
  static constexpr std::string_view local_notifications_off = "local_notifications_off";
};

}  // namespace CoreGame

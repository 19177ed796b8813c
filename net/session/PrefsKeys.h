#pragma once
// The key names of the local key-value store used by the network library
// and its users.
#include <string_view>

namespace KelvraLib {

struct PrefsKeys {
  static constexpr std::string_view KeyDeviceToken = "MSAuthDeviceToken";
  static constexpr std::string_view KeyLinkSocialToken = "MSAuthLinkToken";
  static constexpr std::string_view KeySessionToken = "MSAuthSessionToken";
  static constexpr std::string_view KeyUserId = "MSAuthUserID";
  static constexpr std::string_view KeySocialType = "MSAuthSocialType";
  static constexpr std::string_view KeySocialUserId = "MSAuthSocialUserId";
  static constexpr std::string_view KeyUserName = "MSUserName";
  static constexpr std::string_view KeyDeviceId = "MSDeviceId";
  static constexpr std::string_view KeyABTag = "MSABTag";
  static constexpr std::string_view KeyAppmetricaDeviceId = "MSAppmetricaDeviceId";
  static constexpr std::string_view KeyAdjustAdId = "MSAdjustAdId";
  static constexpr std::string_view KeyLocalNotificationCanIntitialize = "LNotifCanInit";
  static constexpr std::string_view KeyPendingLotTypeId = "StorePendingLotTypeId";
  // The product the pending lot was bought as: the lot serves only it.
  static constexpr std::string_view KeyPendingProductId = "StorePendingProductId";
};

}  // namespace KelvraLib

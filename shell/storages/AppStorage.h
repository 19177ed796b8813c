#pragma once
// AppStorage: the program's static facade over the local key-value storage.
// Every operation forwards to the held IAppStorage, a PreferencesStorage made
// on first use (per engine run); CreateStorage<T>() replaces it.
//
// Every key of the store, with its kind and its default when read:
//   "MSDeviceId" text "" (the device id), "MSABTag" text "" (A/B tag),
//   "MSAuthDeviceToken" text "", "MSAuthUserID" text "",
//   "MSAuthSessionToken" text "", "MSAuthSocialType" text "",
//   "MSAuthSocialUserId" text "", "MSUserName" text "",
//   "MSAppmetricaDeviceId" text "", "MSAdjustAdId" text (none),
//   "StorePendingLotTypeId" text (none), "LNotifCanInit" bool false,
//   "AppLangugage" text (the system language's default code),
//   "music_state" bool true, "sound_state" bool true,
//   "quality_settings" int (1, or 0 with a single preset),
//   "disable_cutscene" bool false, "staget_to_test" text "";
// and those views write directly: "cSettings_TimeNotificationsActivated",
// "cSettings_ClientNotificationsEnabled", "cRateAttemptsCount" (int),
// "cLastRateAttemptDateTime" (text "yyyy-MM-dd HH:mm:ss"),
// "show_debug_info", "enable_cutout", "auto_update_cutout" (int),
// "lastTicketToken" (text) and each notification storage's type id (its
// seen mask as decimal text). The token keys are secrets: never log them.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "shell/storages/IAppStorage.h"

namespace CoreGame {

class AppStorage {
 public:
  AppStorage() = delete;

  static constexpr std::string_view cDeviceIdKey = "MSDeviceId";
  static constexpr std::string_view cABTagKey = "MSABTag";
  static constexpr std::string_view cAuthDeviceTokenKey = "MSAuthDeviceToken";
  static constexpr std::string_view cAuthUserIdKey = "MSAuthUserID";
  static constexpr std::string_view cAuthSessionTokenKey = "MSAuthSessionToken";
  static constexpr std::string_view cAuthSocialTypeKey = "MSAuthSocialType";
  static constexpr std::string_view cAuthSocialUserIdKey = "MSAuthSocialUserId";
  static constexpr std::string_view cUserNameKey = "MSUserName";
  static constexpr std::string_view cAppmetricaDeviceIdKey = "MSAppmetricaDeviceId";
  static constexpr std::string_view cAdjustAdIdKey = "MSAdjustAdId";
  static constexpr std::string_view cStorePendingLotTypeIdKey = "StorePendingLotTypeId";
  static constexpr std::string_view cLocalNotificationsCanInitKey = "LNotifCanInit";
  static constexpr std::string_view cAppLanguageKey = "AppLangugage";

  static bool HasKey(std::string_view key) { return Storage().HasKey(key); }
  static std::string Get(std::string_view key, const std::string& defaultValue) {
    return Storage().Get(key, defaultValue);
  }
  static std::string Get(std::string_view key, const char* defaultValue) {
    return Storage().Get(key, defaultValue);
  }
  static bool Get(std::string_view key, bool defaultValue) {
    return Storage().Get(key, defaultValue);
  }
  static int32_t Get(std::string_view key, int32_t defaultValue) {
    return Storage().Get(key, defaultValue);
  }
  static void Add(std::string_view key, std::string_view value) { Storage().Add(key, value); }
  static void Add(std::string_view key, const std::string& value) {
    Storage().Add(key, std::string_view(value));
  }
  static void Add(std::string_view key, const char* value) { Storage().Add(key, value); }
  static void Add(std::string_view key, bool value) { Storage().Add(key, value); }
  static void Add(std::string_view key, int32_t value) { Storage().Add(key, value); }
  static void Remove(std::string_view key) { Storage().Remove(key); }
  static void Clear() { Storage().Clear(); }

  template <class TStorage>
  static void CreateStorage() {
    Replace(std::make_unique<TStorage>());
  }

  static IAppStorage& Storage();

 private:
  static void Replace(std::unique_ptr<IAppStorage> storage);
};

}  // namespace CoreGame

#pragma once
// FolvanoAnalytics: the one static facade through which the game reports
// product analytics. It fixes the event names (LEType), parameter names
// (LEParam) and value kinds, and decides which trackers get each event.
//
// The analytics manager is whatever SetManager was given (null: none in the
// scene); without one every event, user property and screen report is
// dropped, while spend and earn still look their token up. The offer,
// notification and frame-rate events go to the back end's tracker alone.
//
// SpendVirtualCurrency / EarnVirtualCurrency(tokenTypeId, amount, remaining,
// details):
//   - nothing when `details` is null;
//   - the token is looked up in GameConfigsAccessor's Tokens with the
//     throwing lookup ("Element with <id> not found."; no accessor is a
//     NullReferenceException too); only the currency and spice groups report;
//   - parameters in order: "currency_name", "category", "amount_spent" or
//     "amount_earned", "amount_remaining", then "detail_1", "detail_2"...
//     for the details in order (none without a detail list).
// GameInit reports "init_game" once per run of the process; later calls do
// nothing. TrackFps reports the device model of the app data ("" without). LevelUp also sets the
// user property "level" to the level's decimal text. Main thread only.
#include <cstdint>
#include <string_view>

#include "shell/analytics/IAnalyticsManager.h"
#include "shell/analytics/LESpendEarnDetails.h"

namespace CoreGame {

class FolvanoAnalytics {
 public:
  FolvanoAnalytics() = delete;

  // Not owned; the owner clears it (null) before the manager goes.
  static void SetManager(IAnalyticsManager* manager);
  static IAnalyticsManager* Manager();

  static bool GameWasInitialized();

  static void GameInit(int32_t gems, int32_t gold, int32_t tix);
  static void LevelUp(uint32_t levelId);
  static void BeginTutorial();
  static void CompleteTutorial();
  static void GetEnvObjProd(std::string_view envObjTypeId);
  static void GetEnvObjDecor(std::string_view envObjTypeId);
  static void ScreenView(std::string_view screenName, std::string_view screenClass);
  static void SpendVirtualCurrency(std::string_view tokenTypeId,
                                   uint32_t amountSpent,
                                   uint32_t amountRemaining,
                                   const LESpendEarnDetails* details);
  static void EarnVirtualCurrency(std::string_view tokenTypeId,
                                  uint32_t amountEarned,
                                  uint32_t amountRemaining,
                                  const LESpendEarnDetails* details);
  static void InAppPurchase(std::string_view currency,
                            double revenue,
                            std::string_view transactionId);
  static void RequestRateApp();
  static void RateApp(uint32_t rating);
  static void OfferShow(std::string_view lotTypeId);
  static void OfferClose(std::string_view lotTypeId);
  static void OfferAccept(std::string_view lotTypeId);
  static void LocalNotificationsOn();
  static void LocalNotificationsOff();
  static void TrackFps(int32_t fpsAverage, uint32_t fpsCurrent);
  static void LogEventImpl(std::string_view eventType, const AnalyticsParams* parameters);
  static void SetPropertyImpl(std::string_view propertyType, std::string_view value);

 private:
  static void SpendOrEarn(std::string_view eventName,
                          std::string_view amountKey,
                          std::string_view tokenTypeId,
                          uint32_t amount,
                          uint32_t amountRemaining,
                          const LESpendEarnDetails* details);
};

}  // namespace CoreGame

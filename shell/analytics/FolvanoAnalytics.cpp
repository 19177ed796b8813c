/*
 * Turns typed game calls into named events with ordered parameter lists and hands them to the
 * installed analytics manager. Most methods build a local list and pass its address to ToAll or
 * ToBackend, which drop the event when no manager is set. Spending and earning share SpendOrEarn,
 * which filters by token group first. The manager pointer and the once-only flag of GameInit live
 * in one state that Current() resets when the engine run changes, so SetManager is needed again in
 * each run.
 */
#include "shell/analytics/FolvanoAnalytics.h"

#include <string>

#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppSinglePoint.h"
#include "core/app/SingletonRun.h"
#include "shell/analytics/LEParam.h"
#include "shell/analytics/LEType.h"
#include "shell/config/GameConfigsAccessor.h"

namespace CoreGame {
namespace {

// Reached through Current() alone, so that no method sees values left from an earlier run.
struct State {
  IAnalyticsManager* manager = nullptr;
  bool gameWasInitialized = false;
  uint64_t run = 0;
};

// The facade's state belongs to one run: a new engine run starts afresh.
State& Current() {
  static State state;
  const uint64_t run = SingletonRun::Current();
  if (state.run != run) {
    // Resets the manager pointer along with the flag, so nothing set in the previous run is called
    // in this one. With state.run 1 and a current run of 2, the first access clears both and
    // stores 2; later accesses in run 2 skip the block.
    state = State{};
    // Must follow the reset, which zeroes run; otherwise each later access would clear the state
    // again.
    state.run = run;
  }
  return state;
}

// params may be null for an event without parameters. It usually points to a local of the calling
// method, so it is valid only during the call.
void ToAll(std::string_view name, const AnalyticsParams* params) {
  if (IAnalyticsManager* manager = Current().manager)
    manager->LogEvent(name, params);
}

// The manager's bool result is ignored, so callers do not learn whether the event was sent.
void ToBackend(std::string_view name, const AnalyticsParams* params) {
  if (IAnalyticsManager* manager = Current().manager)
    manager->LogBackendEvent(name, params);
}

// Takes the first "device_model" entry of the app data; with no AppSinglePoint or no such entry
// the result is empty.
std::string DeviceModel() {
  if (const AppSinglePoint* point = AppSinglePoint::Instance()) {
    for (const auto& [key, value] : point->AppData().DeviceInfo())
      if (key == "device_model")
        return value;
  }
  return {};
}

AnalyticsParams ItemId(std::string_view lotTypeId) {
  return {{std::string(LEParam::item_id), std::string(lotTypeId)}};
}

}  // namespace

void FolvanoAnalytics::SetManager(IAnalyticsManager* manager) {
  Current().manager = manager;
}

IAnalyticsManager* FolvanoAnalytics::Manager() {
  return Current().manager;
}

bool FolvanoAnalytics::GameWasInitialized() {
  return Current().gameWasInitialized;
}

void FolvanoAnalytics::GameInit(int32_t gems, int32_t gold, int32_t tix) {
  State& state = Current();
  if (state.gameWasInitialized)
    return;
  // Set before the event goes out and whether or not a manager exists. A GameInit made before
  // SetManager therefore uses up the run's single report, and the manager has to be installed
  // first for the event to be sent.
  state.gameWasInitialized = true;
  const AnalyticsParams params = {{std::string(LEParam::starting_gems), gems},
                                  {std::string(LEParam::starting_gold), gold},
                                  {std::string(LEParam::starting_tix), tix}};
  ToAll(LEType::init_game, &params);
}

void FolvanoAnalytics::LevelUp(uint32_t levelId) {
  const AnalyticsParams params = {{std::string(LEParam::level_id), levelId}};
  ToAll(LEType::level_up, &params);
  // Runs after the event, so trackers get level_up before the new property. For level 12 the event
  // carries the unsigned number 12 and the property the text "12".
  SetPropertyImpl("level", std::to_string(levelId));
}

void FolvanoAnalytics::BeginTutorial() {
  ToAll(LEType::begin_tutorial, nullptr);
}

void FolvanoAnalytics::CompleteTutorial() {
  ToAll(LEType::complete_tutorial, nullptr);
}

void FolvanoAnalytics::GetEnvObjProd(std::string_view envObjTypeId) {
  const AnalyticsParams params = {{std::string(LEParam::env_obj_id), std::string(envObjTypeId)}};
  ToAll(LEType::get_env_obj_prod, &params);
}

void FolvanoAnalytics::GetEnvObjDecor(std::string_view envObjTypeId) {
  const AnalyticsParams params = {{std::string(LEParam::env_obj_id), std::string(envObjTypeId)}};
  ToAll(LEType::get_env_obj_decor, &params);
}

void FolvanoAnalytics::ScreenView(std::string_view screenName, std::string_view screenClass) {
  if (IAnalyticsManager* manager = Current().manager)
    manager->SetCurrentScreeen(screenName, screenClass);
}

void FolvanoAnalytics::SpendVirtualCurrency(std::string_view tokenTypeId,
                                            uint32_t amountSpent,
                                            uint32_t amountRemaining,
                                            const LESpendEarnDetails* details) {
  SpendOrEarn(LEType::spend_virtual_currency, LEParam::amount_spent, tokenTypeId, amountSpent,
              amountRemaining, details);
}

void FolvanoAnalytics::EarnVirtualCurrency(std::string_view tokenTypeId,
                                           uint32_t amountEarned,
                                           uint32_t amountRemaining,
                                           const LESpendEarnDetails* details) {
  SpendOrEarn(LEType::earn_virtual_currency, LEParam::amount_earned, tokenTypeId, amountEarned,
              amountRemaining, details);
}

void FolvanoAnalytics::SpendOrEarn(std::string_view eventName,
                                   std::string_view amountKey,
                                   std::string_view tokenTypeId,
                                   uint32_t amount,
                                   uint32_t amountRemaining,
                                   const LESpendEarnDetails* details) {
  // Tested before the token lookup, so a call without details returns quietly even for an unknown
  // token id.
  if (details == nullptr)
    return;
  const auto* accessor = CoreGameImpl::GameConfigsAccessor::Instance();
  if (accessor == nullptr)
    throw NullReferenceException();
  // Comes before any check for a manager, so an unknown id throws even when the event would be
  // dropped.
  const config_game::TokenType& token = accessor->Tokens().Find(tokenTypeId);
  if (token.groupid() != config_game::TokenGroupID_Currency &&
      token.groupid() != config_game::TokenGroupID_Spices) {
    return;
  }
  AnalyticsParams params;
  // Four fixed parameters plus one for each detail. This only saves reallocations, but the 4
  // should follow any change to the fixed ones.
  params.reserve(4 + (details->Details ? details->Details->size() : 0));
  // emplace_back constructs the pair directly, so a string_view name works as it is; the brace
  // lists in the other methods need the explicit std::string conversion.
  params.emplace_back(LEParam::currency_name, std::string(tokenTypeId));
  params.emplace_back(LEParam::category, details->Categroy);
  params.emplace_back(amountKey, amount);
  params.emplace_back(LEParam::amount_remaining, amountRemaining);
  if (details->Details) {
    std::size_t position = 0;
    for (const LESpendEarnDetail& detail : *details->Details) {
      std::string key(LEParam::detail);
      // Incremented before use, so numbering starts at 1: details "lot_a" and 3 become detail_1 =
      // "lot_a" and detail_2 = 3.
      key += std::to_string(++position);
      // Text() and Number() use std::get, which throws on the wrong kind, so the kind is tested
      // first. A number stays an unsigned value.
      if (detail.IsText())
        params.emplace_back(std::move(key), detail.Text());
      else
        params.emplace_back(std::move(key), detail.Number());
    }
  }
  ToAll(eventName, &params);
}

void FolvanoAnalytics::InAppPurchase(std::string_view currency,
                                     double revenue,
                                     std::string_view transactionId) {
  const AnalyticsParams params = {
      {std::string(LEParam::in_app_purchase_currency), std::string(currency)},
      {std::string(LEParam::in_app_purchase_revenue), revenue},
      {std::string(LEParam::in_app_purchase_transaction_id), std::string(transactionId)}};
  ToAll(LEType::ecommerce, &params);
}

void FolvanoAnalytics::RequestRateApp() {
  ToAll(LEType::request_rate_app, nullptr);
}

void FolvanoAnalytics::RateApp(uint32_t rating) {
  const AnalyticsParams params = {{std::string(LEParam::rating), rating}};
  ToAll(LEType::rate_app, &params);
}

void FolvanoAnalytics::OfferShow(std::string_view lotTypeId) {
  const AnalyticsParams params = ItemId(lotTypeId);
  ToBackend(LEType::offer_show, &params);
}

void FolvanoAnalytics::OfferClose(std::string_view lotTypeId) {
  const AnalyticsParams params = ItemId(lotTypeId);
  ToBackend(LEType::offer_close, &params);
}

void FolvanoAnalytics::OfferAccept(std::string_view lotTypeId) {
  const AnalyticsParams params = ItemId(lotTypeId);
  ToBackend(LEType::offer_accept, &params);
}

void FolvanoAnalytics::LocalNotificationsOn() {
  ToBackend(LEType::local_notifications_on, nullptr);
}

void FolvanoAnalytics::LocalNotificationsOff() {
  ToBackend(LEType::local_notifications_off, nullptr);
}

void FolvanoAnalytics::TrackFps(int32_t fpsAverage, uint32_t fpsCurrent) {
  // Sent every few seconds: its parameters are built only for a manager.
  if (Current().manager == nullptr)
    return;
  // The value kinds matter to the back end's tracker, as IAnalyticsManager describes: the signed
  // average is filed as the amount, the unsigned current rate as the remaining amount and the
  // model as the item id. Changing an argument's type would move its value to another place.
  const AnalyticsParams params = {{std::string(LEParam::fps_average), fpsAverage},
                                  {std::string(LEParam::fps_current), fpsCurrent},
                                  {std::string(LEParam::device_model), DeviceModel()}};
  ToBackend(LEType::track_fps, &params);
}

// Passes any event name and a possibly null list straight through to ToAll, with no filtering and
// no check against LEType.
void FolvanoAnalytics::LogEventImpl(std::string_view eventType, const AnalyticsParams* parameters) {
  ToAll(eventType, parameters);
}

void FolvanoAnalytics::SetPropertyImpl(std::string_view propertyType, std::string_view value) {
  if (IAnalyticsManager* manager = Current().manager)
    manager->SetProperty(propertyType, value);
}

}  // namespace CoreGame

/*
 * Forwards a fixed set of analytic events to the Adjust SDK by translating names and parameters
 * into event tokens. The constructor copies the tokens it recognises into lookup maps, and
 * Initialize configures and starts the SDK. Events and properties that arrive before then go to a
 * cache. Afterwards LogEvent picks a token by level, object id or event name, and an event with no
 * token is silently dropped.
 */
#include "net/analytics/AdjustAnalyticTracker.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"

using KelvraLib::AnalyticParams;
using KelvraLib::AnalyticValue;
namespace Sdk = KelvraLib::Sdk;

// The constructor takes tokens for these ids alone, so tracking another object needs an entry
// here, with the array size raised to match, as well as a token.
const std::array<std::string_view, 15> AdjustAnalyticTracker::cEnvObjProdIds{
    "prod_basil",     "prod_bellpepper", "prod_chicken", "prod_cola",         "prod_cream",
    "prod_mozarella", "prod_mushroom",   "prod_olives",  "prod_juice_orange", "prod_parmesan",
    "prod_pepperoni", "prod_sausage",    "prod_soda",    "prod_tea",          "prod_tomato"};

// "ecommerce" is listed so that its token gets loaded, although LogEvent handles that event in a
// branch of its own to attach the purchase data.
const std::array<std::string_view, 3> AdjustAnalyticTracker::cSimpleEvents{
    "tutorial_begin", "tutorial_complete", "ecommerce"};

namespace {

const AnalyticValue& Required(const AnalyticParams& dict, std::string_view key) {
  const AnalyticValue* value = dict.Find(key);
  if (value == nullptr)
    throw CoreGame::NullReferenceException("The given key '" + std::string(key) +
                                           "' was not present in the dictionary.");
  return *value;
}

// The value must hold exactly T, as get_if does no conversion: a level_id stored as something
// other than uint32_t throws.
template <class T>
const T& As(const AnalyticValue& value) {
  const T* typed = std::get_if<T>(&value);
  if (typed == nullptr)
    throw CoreGame::InvalidCastException();
  return *typed;
}

}  // namespace

AdjustAnalyticTracker::AdjustAnalyticTracker(const AdjustEventTokens& tokens, bool development)
    : log(CoreGame::LogManager::GetLogger("AdjustAnalyticTracker")), developmentBuild(development) {
  for (const auto& [level, token] : tokens.passLevel) {
    // Both bounds are inclusive. A level outside them gets no map entry, so its level_up event is
    // later ignored.
    if (level >= cFirstPassLevel && level <= cLastPassLevel)
      passLevelEventsMap.emplace(level, token);
  }
  for (auto id : cEnvObjProdIds) {
    if (auto it = tokens.envObjProd.find(id); it != tokens.envObjProd.end())
      getEnvObjProdEventsMap.emplace(id, it->second);
  }
  for (auto name : cSimpleEvents) {
    if (auto it = tokens.simple.find(name); it != tokens.simple.end())
      simpleEventsMap.emplace(name, it->second);
  }
}

AdjustAnalyticTracker& AdjustAnalyticTracker::Initialize(
    KelvraLib::IAnalyticInstance* analyticInstance) {
  // The cast yields null both for a null argument and for an instance of another type, so one
  // check covers the two cases.
  adjust = dynamic_cast<Sdk::IAdjustSdk*>(analyticInstance);
  if (adjust == nullptr)
    throw CoreGame::NullReferenceException("AdjustAnalyticTracker needs the attribution SDK.");
  Sdk::AdjustConfig config;
  config.AppToken = adjust->AppToken();
  config.Environment =
      developmentBuild ? Sdk::eAdjustEnvironment::Sandbox : Sdk::eAdjustEnvironment::Production;
  CoreGame::LogManager::GetLogger("Console")->Info(
      developmentBuild ? "Adjust environment: Sandbox" : "Adjust environment: Production");
  config.LogLevel = Sdk::eAdjustLogLevel::Error;
  config.LogDelegate = [](const std::string&) {};
  config.SendInBackground = true;
  config.LaunchDeferredDeeplink = true;
  config.EventSuccessDelegate = [] {};
  config.EventFailureDelegate = [] {};
  config.SessionSuccessDelegate = [] {};
  config.SessionFailureDelegate = [] {};
  config.DeferredDeeplinkDelegate = [](const std::string&) {};
  config.AttributionChangedDelegate =
      [this, life = std::weak_ptr<int>(alive)](const Sdk::AdjustAttribution& data) {
        // The SDK holds this callback and may call it after the tracker is gone. The weak pointer
        // is therefore tested before this is touched.
        if (life.expired())
          return;
        attributes = data;
        OnGetAttributes.Invoke(data);
      };
  adjust->Start(config);
  // From here on LogEvent and SetProperty go to the SDK instead of the cache, so the flag is
  // raised after Start has returned.
  isInitialized = true;
  // The delegate reports changes, so attribution that is already known is read once here, without
  // raising OnGetAttributes.
  attributes = adjust->Attribution();
  ClearCache();
  return *this;
}

void AdjustAnalyticTracker::Track(const std::string& token,
                                  std::optional<double> revenue,
                                  std::string currency,
                                  std::string transactionId) {
  adjust->TrackEvent(
      Sdk::AdjustEvent{token, revenue, std::move(currency), std::move(transactionId)});
}

void AdjustAnalyticTracker::LogEvent(std::string_view eventType, const AnalyticParams* dict) {
  if (!isInitialized) {
    LogEventToCache(eventType, dict);
    return;
  }
  if (eventType == "level_up") {
    if (dict == nullptr)
      return;
    // An event with no dictionary is dropped, but a dictionary that lacks level_id or holds it in
    // another type throws.
    const uint32_t level = As<uint32_t>(Required(*dict, "level_id"));
    if (auto it = passLevelEventsMap.find(level); it != passLevelEventsMap.end())
      Track(it->second);
    // Returning even without a matching token keeps this event from reaching the simple event
    // lookup at the end.
    return;
  }
  if (eventType == "get_env_obj_prod") {
    if (dict == nullptr)
      return;
    const std::string& id = As<std::string>(Required(*dict, "env_obj_id"));
    if (auto it = getEnvObjProdEventsMap.find(id); it != getEnvObjProdEventsMap.end())
      Track(it->second);
    return;
  }
  if (eventType == "ecommerce") {
    if (dict == nullptr)
      return;
    // The three values are read before the token is looked up, so a missing or wrongly typed one
    // throws even when no ecommerce token is configured.
    const std::string& currency = As<std::string>(Required(*dict, "currency"));
    const double revenue = As<double>(Required(*dict, "revenue"));
    const std::string& transactionId = As<std::string>(Required(*dict, "transaction_id"));
    if (auto it = simpleEventsMap.find("ecommerce"); it != simpleEventsMap.end())
      Track(it->second, revenue, currency, transactionId);
    return;
  }
  // Events without a branch above need no parameters, so dict is ignored. A name with no entry in
  // the map sends nothing.
  if (auto it = simpleEventsMap.find(eventType); it != simpleEventsMap.end())
    Track(it->second);
}

void AdjustAnalyticTracker::SetProperty(std::string_view key, std::string_view value) {
  if (!isInitialized) {
    SetPropertyToCache(key, value);
    return;
  }
  // Once initialised, the tracker passes on just the push token; other keys have no effect.
  if (key == "device_token")
    adjust->SetDeviceToken(value);
}

#pragma once
// AdjustAnalyticTracker: the attribution tracker. Initialize requires the
// attribution SDK (NullReferenceException without it), configures and starts
// it, takes its current attribution and replays what was queued. It sends
// only conversion events that have a token: "level_up" by its uint32
// "level_id" (levels 1 to 10), "get_env_obj_prod" by its text "env_obj_id"
// (the 15 production objects), "tutorial_begin", "tutorial_complete", and
// "ecommerce" with its "revenue" (double), "currency" and "transaction_id"
// (texts); other events are dropped. A "level_up", "get_env_obj_prod" or
// "ecommerce" without the parameter it needs, or with another type, throws
// to the caller (NullReferenceException, InvalidCastException). Property
// "device_token" becomes the SDK's push token; others are ignored.
// The tokens are the deployment's (AdjustEventTokens); keys outside the
// fixed sets above are not taken. Logs to "AdjustAnalyticTracker".
// Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/analytics/AnalyticTrackerAbstract.h"
#include "net/analytics/IAdjustSdk.h"

// The attribution account's event tokens, configuration of the deployment.
struct AdjustEventTokens {
  std::map<uint32_t, std::string> passLevel;
  std::map<std::string, std::string, std::less<>> envObjProd;
  std::map<std::string, std::string, std::less<>> simple;
};

class AdjustAnalyticTracker : public KelvraLib::AnalyticTrackerAbstract {
 public:
  static constexpr uint32_t cFirstPassLevel = 1;
  static constexpr uint32_t cLastPassLevel = 10;
  static const std::array<std::string_view, 15> cEnvObjProdIds;
  static const std::array<std::string_view, 3> cSimpleEvents;

  // Set to tell the attribution service to use its sandbox (development builds).
  explicit AdjustAnalyticTracker(const AdjustEventTokens& tokens = {},
                                 bool developmentBuild = false);

  CoreGame::WeakEvent<KelvraLib::Sdk::AdjustAttribution> OnGetAttributes;
  const std::optional<KelvraLib::Sdk::AdjustAttribution>& Attributes() const { return attributes; }

  AdjustAnalyticTracker& Initialize(KelvraLib::IAnalyticInstance* analyticInstance) override;
  void LogEvent(std::string_view eventType, const KelvraLib::AnalyticParams* dict) override;
  void SetCurrentScreen(std::string_view, std::string_view) override {}
  void SetProperty(std::string_view key, std::string_view value) override;

 private:
  void Track(const std::string& token,
             std::optional<double> revenue = std::nullopt,
             std::string currency = {},
             std::string transactionId = {});

  std::unique_ptr<CoreGame::ILog> log;
  KelvraLib::Sdk::IAdjustSdk* adjust = nullptr;
  std::optional<KelvraLib::Sdk::AdjustAttribution> attributes;
  std::map<uint32_t, std::string> passLevelEventsMap;
  std::map<std::string, std::string, std::less<>> getEnvObjProdEventsMap;
  std::map<std::string, std::string, std::less<>> simpleEventsMap;
  bool developmentBuild = false;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

#pragma once
// AnalyticManager: the start scene's component that fans analytics out to
// the trackers: product analytics, attribution, app analytics (their SDKs
// given at construction) and the back end's KelvraAnalyticTracker (which the
// network facade initialises later), in that order.
//
// Created (Awake): becomes the live manager (replacing any earlier one),
// creates and initialises the trackers, takes the attribution tracker's last
// attribution and follows its changes, follows the product-analytics device
// id and asks for it, and keeps its object across scene loads. Without the
// attribution SDK the set-up stops with the tracker's NullReferenceException
// (only the product-analytics tracker exists then).
// Each frame: pending attribution becomes "adjust_campaign_id" and
// "adjust_adid" (empty when absent); a pending device id becomes
// "appmetrica_device_id", the persistent log value and the stored value
// "MSAppmetricaDeviceId". SDK callbacks only store values.
// Destroyed: the live manager is none again (only when it is this one).
//
// The static operations are safe without a live manager (they do nothing,
// GetTracker gives null, IsInitialized false). With `debug`, events and
// properties are echoed to the "Console" logger. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/IKeyValueStorage.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Component.h"
#include "net/analytics/AdjustAnalyticTracker.h"
#include "net/analytics/AnalyticTrackerAbstract.h"
#include "net/analytics/IAdjustSdk.h"
#include "net/analytics/IAppMetricaSdk.h"
#include "net/analytics/IFirebaseSdk.h"

namespace KelvraLib::Impl {

class AnalyticManager : public Engine::Component {
 public:
  static constexpr std::string_view cAppmetricaDeviceIdKey = "MSAppmetricaDeviceId";

  struct Sdks {
    std::unique_ptr<Sdk::IAppMetricaSdk> appmetrica;
    std::unique_ptr<Sdk::IAdjustSdk> adjust;
    std::unique_ptr<Sdk::IFirebaseSdk> firebase;
  };

  // What the shell wires in: its key-value store, the log-shipping persistent
  // values, the app data's device id, and the attribution account's tokens.
  struct Options {
    bool debug = false;
    bool developmentBuild = false;
    AdjustEventTokens adjustTokens;
    Kelvra::Game::IKeyValueStorage* storage = nullptr;
    std::function<void(std::string_view key, std::string_view value)> setPersistentLogValue;
    std::function<std::string()> deviceId;
  };

  AnalyticManager(Sdks sdks, Options options);
  ~AnalyticManager() override;

  static void LogEvent(std::string_view eventType, const AnalyticParams* dict = nullptr);
  static void LogEvent(std::string_view eventType, const AnalyticParams& dict) {
    LogEvent(eventType, &dict);
  }
  static void SetCurrentScreeen(std::string_view screenName, std::string_view screenClass);
  static void SetProperty(std::string_view key, std::string_view value);

  template <class T>
  static T* GetTracker() {
    if (instance == nullptr)
      return nullptr;
    for (const auto& tracker : instance->trackers) {
      if (auto* typed = dynamic_cast<T*>(tracker.get()))
        return typed;
    }
    return nullptr;
  }
  template <class T>
  static bool IsInitialized() {
    T* tracker = GetTracker<T>();
    return tracker != nullptr && tracker->IsInitialized();
  }

  static AnalyticManager* Instance() { return instance; }

 protected:
  void Awake() override;
  void OnFrameUpdate() override;
  void OnDestroy() override;

 private:
  static AnalyticManager* instance;

  Sdks sdks;
  Options options;
  std::vector<std::unique_ptr<AnalyticTrackerAbstract>> trackers;
  std::optional<Sdk::AdjustAttribution> attributionData;
  std::optional<std::string> appmetricaDeviceID;
  CoreGame::WeakCallbacksStorage callbacks;
};

}  // namespace KelvraLib::Impl

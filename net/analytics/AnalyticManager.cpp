/*
 * Sends analytics calls from anywhere in the program to a list of trackers owned by one live
 * component. The static calls reach that list through the shared instance pointer, which Awake
 * sets and OnDestroy or the destructor clears. SDK answers take a slower path: listeners
 * registered in Awake park the value in an optional, and OnFrameUpdate later sends it on as a
 * property.
 */
#include "net/analytics/AnalyticManager.h"

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/SceneObject.h"
#include "net/analytics/AppmetricaAnalyticTracker.h"
#include "net/analytics/FirebaseAnalyticTracker.h"
#include "net/analytics/KelvraAnalyticTracker.h"
#include "net/analytics/LEProperty.h"

namespace KelvraLib::Impl {

AnalyticManager* AnalyticManager::instance = nullptr;

namespace {

CoreGame::ILog& Console() {
  static const std::unique_ptr<CoreGame::ILog> log = CoreGame::LogManager::GetLogger("Console");
  return *log;
}

}  // namespace

AnalyticManager::AnalyticManager(Sdks givenSdks, Options givenOptions)
    : sdks(std::move(givenSdks)), options(std::move(givenOptions)) {}

AnalyticManager::~AnalyticManager() {
  // Another manager's Awake may have taken the pointer over: if A was replaced by B, destroying A
  // leaves B live.
  if (instance == this)
    instance = nullptr;
}

void AnalyticManager::Awake() {
  Console().Info("Initialize AnalyticManager");
  instance = this;
  attributionData.reset();

  // The reference is to the tracker on the heap, not to the vector's element, so it stays valid
  // when later emplace_back calls reallocate the vector.
  auto& appmetrica = static_cast<AppmetricaAnalyticTracker&>(
      *trackers.emplace_back(std::make_unique<AppmetricaAnalyticTracker>()));
  appmetrica.Initialize(sdks.appmetrica.get());
  auto& adjust = static_cast<AdjustAnalyticTracker&>(*trackers.emplace_back(
      std::make_unique<AdjustAnalyticTracker>(options.adjustTokens, options.developmentBuild)));
  adjust.Initialize(sdks.adjust.get());
  trackers
      .emplace_back(
          std::make_unique<FirebaseAnalyticTracker>(sdks.firebase.get(), options.deviceId))
      ->Initialize(nullptr);
  trackers.emplace_back(std::make_unique<KelvraAnalyticTracker>());

  // An attribution the tracker took during Initialize came before the listener below existed, so
  // it is copied here.
  attributionData = adjust.Attributes();
  adjust.OnGetAttributes.AddListener(
      callbacks, CoreGame::Callback<Sdk::AdjustAttribution>(
                     this, [this](const Sdk::AdjustAttribution& data) { attributionData = data; }));
  appmetrica.OnGetAppmetricaDeviceID.AddListener(
      callbacks, CoreGame::Callback<std::string>(
                     this, [this](const std::string& id) { appmetricaDeviceID = id; }));
  // Asked only after the listener is in place, because an answer given during the call would
  // otherwise be lost.
  appmetrica.RequestAppmetricaDeviceID();

  GetSceneObject().SetKeepAcrossSceneLoads();
  SetReceivesFrameUpdate(true);
}

void AnalyticManager::OnFrameUpdate() {
  if (attributionData) {
    // Moving the value out leaves the optional engaged, so without the reset the same properties
    // would be sent again on the next frame. If attribution changes twice between frames, only the
    // later value is sent.
    const auto data = std::move(*attributionData);
    attributionData.reset();
    SetProperty(LEProperty::adjust_campaign_id, data.Campaign.value_or(std::string()));
    SetProperty(LEProperty::adjust_adid, data.Adid.value_or(std::string()));
  }
  if (appmetricaDeviceID) {
    const std::string id = std::move(*appmetricaDeviceID);
    appmetricaDeviceID.reset();
    SetProperty(LEProperty::appmetrica_device_id, id);
    if (options.setPersistentLogValue)
      options.setPersistentLogValue(cAppmetricaDeviceIdKey, id);
    if (options.storage != nullptr)
      options.storage->Add(cAppmetricaDeviceIdKey, id);
  }
}

void AnalyticManager::OnDestroy() {
  callbacks.Clear();
  if (instance == this)
    instance = nullptr;
}

void AnalyticManager::LogEvent(std::string_view eventType, const AnalyticParams* dict) {
  if (instance == nullptr)
    return;
  for (const auto& tracker : instance->trackers)
    tracker->LogEvent(eventType, dict);
  if (instance->options.debug) {
    std::string text = "LogEvent " + std::string(eventType) + "; params ";
    if (dict != nullptr) {
      for (const auto& [key, value] : dict->Entries()) {
        const CoreGame::TextValue args[] = {key, AnalyticValueText(value)};
        // A "level_up" event with level_id 3 is echoed as "LogEvent level_up; params (level_id :
        // 3) ".
        CoreGame::CompositeFormatter::AppendFormat(text, "({0} : {1}) ", args);
      }
    }
    Console().Info(text);
  }
}

void AnalyticManager::SetProperty(std::string_view key, std::string_view value) {
  if (instance == nullptr)
    return;
  for (const auto& tracker : instance->trackers)
    tracker->SetProperty(key, value);
  if (instance->options.debug)
    Console().Info("SetProperty " + std::string(key) + " : " + std::string(value));
}

void AnalyticManager::SetCurrentScreeen(std::string_view screenName, std::string_view screenClass) {
  if (instance == nullptr)
    return;
  for (const auto& tracker : instance->trackers)
    tracker->SetCurrentScreen(screenName, screenClass);
}

}  // namespace KelvraLib::Impl

/*
 * Turns an accepted event into one request to the logs sink. The name is filtered first, then the
 * parameters are logged as text and passed on by value type, and a builder combines them with the
 * session id and the server time. The sink pointer and the initialised flag change together, so
 * the flag alone guards every use of the pointer.
 */
#include "net/analytics/KelvraAnalyticTracker.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"
#include "schemas/service_rules/FinLogEntryBuilder.h"
#include "schemas/value_rules/LogOpEvents.h"

KelvraAnalyticTracker::KelvraAnalyticTracker()
    : log(CoreGame::LogManager::GetLogger("KelvraAnalyticTracker")) {}

KelvraAnalyticTracker& KelvraAnalyticTracker::Initialize(
    KelvraLib::IAnalyticInstance* analyticInstance) {
  if (isInitialized)
    Reset();
  // The cast gives null both for a null argument and for an instance of another kind, and either
  // leaves the flag false.
  logsService = dynamic_cast<KelvraLib::IFinLogSink*>(analyticInstance);
  isInitialized = logsService != nullptr;
  ClearCache();
  return *this;
}

void KelvraAnalyticTracker::Reset() {
  isInitialized = false;
  logsService = nullptr;
}

void KelvraAnalyticTracker::LogEvent(std::string_view eventType,
                                     const KelvraLib::AnalyticParams* dict) {
  // The name is checked before the parameters, so an event that is not accepted is dropped without
  // a throw even when it carries an unsupported type.
  if (!isInitialized || !ValueRules::LogOpForAnalyticsEvent(eventType))
    return;
  log->Info("Log event: " + std::string(eventType));
  std::vector<std::pair<std::string, ServiceRules::FinLogParam>> params;
  if (dict != nullptr) {
    std::string text = "Params: ";
    bool first = true;
    for (const auto& [key, value] : dict->Entries()) {
      if (!first)
        text += ";";
      first = false;
      text += key + "=" + KelvraLib::AnalyticValueText(value);
    }
    log->Info(text);
    for (const auto& [key, value] : dict->Entries()) {
      if (const auto* i = std::get_if<int32_t>(&value)) {
        params.emplace_back(key, *i);
      } else if (const auto* u = std::get_if<uint32_t>(&value)) {
        params.emplace_back(key, *u);
      } else if (const auto* s = std::get_if<std::string>(&value)) {
        params.emplace_back(key, *s);
      } else {
        throw CoreGame::ArgumentException(CoreGame::CompositeFormatter::Format(
            "Params of type: {0} not supported. Need refactoring",
            {KelvraLib::AnalyticValueTypeName(value)}));
      }
    }
  }
  auto entry = ServiceRules::BuildFinLogEntry(eventType, logsService->SessionID(),
                                              CoreGame::TimeData::ServerUnixTimeNow(), params);
  // The builder can return no entry, and then nothing is sent.
  if (entry)
    logsService->SaveFinLog(ServiceRules::SaveFinLogRequestOf(std::move(*entry)));
}

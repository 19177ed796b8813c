#pragma once
// KelvraAnalyticTracker: sends six analytics events to the back end's logs
// service as financial-log entries ("track_fps" as "fps", "offer_show",
// "offer_accept", "offer_close", "local_notifications_on",
// "local_notifications_off"). It never queues: before Initialize (with an
// IFinLogSink) and after Reset its events are dropped, as are events outside
// the six. Parameters land by value type (int32 ValueAmount, uint32
// RemainingValueAmount, text ValueItemID); any other type throws
// CoreGame::ArgumentException "Params of type: <type> not supported. Need
// refactoring" before anything is sent. Screens and properties do nothing.
// Logs to "KelvraAnalyticTracker". Main thread only.
#include <memory>

#include "core/logging/ILog.h"
#include "net/analytics/AnalyticTrackerAbstract.h"
#include "net/analytics/IFinLogSink.h"

class KelvraAnalyticTracker : public KelvraLib::AnalyticTrackerAbstract {
 public:
  KelvraAnalyticTracker();

  // `analyticInstance` is the logs sink; anything else leaves it uninitialised.
  KelvraAnalyticTracker& Initialize(KelvraLib::IAnalyticInstance* analyticInstance) override;
  void Reset();

  void LogEvent(std::string_view eventType, const KelvraLib::AnalyticParams* dict) override;
  void SetCurrentScreen(std::string_view, std::string_view) override {}
  void SetProperty(std::string_view, std::string_view) override {}

 private:
  std::unique_ptr<CoreGame::ILog> log;
  KelvraLib::IFinLogSink* logsService = nullptr;
};

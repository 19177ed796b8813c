/*
 * Turns an error event that has a "msg" field into breadcrumbs followed by a report; all checks
 * come first, so a dropped event leaves no breadcrumbs.
 */
#include "shell/logging/CrashReportErrorAppender.h"

#include "core/text/CompositeFormatter.h"
#include "shell/logging/CrashReporting.h"
#include "shell/logging/ErrorLevels.h"

namespace CoreGame {
void CrashReportErrorAppender::Append(const LogEvent& event) {
  ICrashReporter* reporter = CrashReporting::Current();
  if (reporter == nullptr || !reporter->IsInitialized())
    return;
  if (!IsErrorLevel(event.level))
    return;
  const LogValue* msg = event.message.Find("msg");
  if (msg == nullptr)
    return;
  for (const auto& [key, value] : event.message.Entries())
    reporter->Breadcrumb(CompositeFormatter::Format("{0} : {1}", {key, value}));
  reporter->Breadcrumb("logger : " + std::string(event.loggerName));
  reporter->Breadcrumb(std::string("level : ") + LevelName(event.level));
  // Sent last, so the reporter already has this event's breadcrumbs, "msg" among them, when the
  // report arrives.
  reporter->ReportNonFatal(CompositeFormatter::Format("{0}{1}", {prefix, *msg}));
}

}  // namespace CoreGame

/*
 * Checks the level and looks up the reporter before rendering, so a dropped event costs no text
 * work.
 */
#include "shell/logging/CrashReportAppender.h"

#include <string>

#include "shell/logging/CrashReporting.h"
#include "shell/logging/ErrorLevels.h"

namespace CoreGame {
void CrashReportAppender::Append(const LogEvent& event) {
  if (!IsErrorLevel(event.level))
    return;
  if (ICrashReporter* reporter = CrashReporting::Current())
    reporter->Breadcrumb(WithoutLineBreak(RenderText(event)));
}

}  // namespace CoreGame

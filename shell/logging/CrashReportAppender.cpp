#include "shell/logging/CrashReportAppender.h"

#include <string>

#include "shell/logging/CrashReporting.h"

namespace CoreGame {
namespace {

bool IsErrorLevel(Level level) {
  return level == Level::ERROR || level == Level::FATAL;
}

std::string WithoutLineBreak(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

}  // namespace

void CrashReportAppender::Append(const LogEvent& event) {
  if (!IsErrorLevel(event.level))
    return;
  if (ICrashReporter* reporter = CrashReporting::Current())
    reporter->Breadcrumb(WithoutLineBreak(RenderText(event)));
}

}  // namespace CoreGame

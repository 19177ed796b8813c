#pragma once
// ICrashReporter: what the crash-report appenders need of the crash-reporting
// SDK: breadcrumb lines, non-fatal error reports, and whether its tracker is
// registered and initialised with the analytics manager.
#include <string_view>

namespace CoreGame {

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Breadcrumb(std::string_view text) = 0;
  virtual void ReportNonFatal(std::string_view message) = 0;
};

}  // namespace CoreGame

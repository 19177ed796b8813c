#pragma once
// CrashReportErrorAppender(prefix), attached by code only: while the crash
// reporter is initialised, for an ERROR or FATAL event whose message is a
// field map with "msg": a breadcrumb "<key> : <value>" per field in order,
// then "logger : <name>", "level : <LEVEL>", then a non-fatal report
// "<prefix><msg>". Anything else is dropped.
#include <string>

#include "core/logging/AppenderSkeleton.h"

namespace CoreGame {

class CrashReportErrorAppender : public AppenderSkeleton {
 public:
  explicit CrashReportErrorAppender(std::string prefixText) : prefix(std::move(prefixText)) {}

 protected:
  void Append(const LogEvent& event) override;

 private:
  std::string prefix;
};

}  // namespace CoreGame

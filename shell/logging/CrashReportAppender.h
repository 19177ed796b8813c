#pragma once
// CrashReportAppender: ERROR and FATAL events, rendered through its layout,
// as one breadcrumb line each to the crash reporter (none installed: the
// event is dropped); other levels are ignored.
#include "core/logging/AppenderSkeleton.h"

namespace CoreGame {

class CrashReportAppender : public AppenderSkeleton {
 protected:
  void Append(const LogEvent& event) override;
};

}  // namespace CoreGame

#pragma once
// IFinLogSink: what the back-end analytics tracker needs of the network
// library: the process session id and the logs service's SaveFinLog call
// (answer ignored). The network facade implements it over its logs service
// and hands it to KelvraAnalyticTracker::Initialize.
#include <string_view>

#include "logs/logs.pb.h"

#include "net/analytics/IAnalyticInstance.h"

namespace KelvraLib {

class IFinLogSink : public IAnalyticInstance {
 public:
  virtual std::string_view SessionID() const = 0;
  virtual void SaveFinLog(const logs::SaveFinLogRequest& request) = 0;
};

}  // namespace KelvraLib

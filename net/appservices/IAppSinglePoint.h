#pragma once
// IAppSinglePoint: what the network library needs of the application single
// point: its app data, its network factory and three application events.
// The shell's AppSinglePoint implements it and installs itself through
// NetApp. Each Invoke raises its event only when somebody listens.
// Main thread only.
#include <cstdint>
#include <string_view>

namespace KelvraLib {

class IAppData;
class INetworkFactory;

class IAppSinglePoint {
 public:
  virtual ~IAppSinglePoint() = default;

  virtual IAppData& AppData() = 0;
  virtual INetworkFactory& NetworkFactory() = 0;

  virtual void InvokeServerReachabilityEvent(bool reached) = 0;
  // The back end answered 412: the client is too old.
  virtual void InvokeNeedUpdateEvent() = 0;
  virtual void InvokeRequestErrorEvent(std::string_view requestId,
                                       int64_t code,
                                       std::string_view method,
                                       int64_t durationMs) = 0;
};

}  // namespace KelvraLib

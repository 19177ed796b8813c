#pragma once
// What Request hands the network factory to get a carrier.
// - WRVWDataContainer: the envelope carrier over the WebSocket.
// - BHRDataContainer: the HTTP carrier (EngineWebRequestData has the same
//   members). URLParams is empty when the call has no query, never absent.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Core::Networks {
class IWebSocket;
}

namespace CoreImpl::Networks {

using UrlParams = std::vector<std::pair<std::string, std::string>>;

struct WRVWDataContainer {
  Core::Networks::IWebSocket* Socket = nullptr;
  std::string Method;
  std::string RequestData;
  float Timeout = 0.0f;
  std::string MethodType;
};

struct BHRDataContainer {
  std::string Method;
  std::optional<std::string> RequestData;
  float Timeout = 0.0f;
  std::string MethodType;
  UrlParams URLParams;
};

using EngineWebRequestData = BHRDataContainer;

}  // namespace CoreImpl::Networks

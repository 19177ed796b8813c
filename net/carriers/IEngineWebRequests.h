#pragma once
// IEngineWebRequests: the game engine's own web request, as the second HTTP
// carrier (EngineWebRequest) uses it. Send starts one request and calls
// `completed` once, on the main thread, with the engine's report; it may
// throw when the request cannot be sent. Nothing in the game sends through
// it; tests script it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/contracts/Headers.h"

namespace CoreImpl::Networks {

struct EngineWebRequestSpec {
  // "GET": a plain download; "POST": an upload of the body (an empty form
  // when there is none).
  std::string method;
  std::string url;
  std::optional<std::string> body;
  // Whole seconds; 0 for none.
  int timeoutSeconds = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  // Always off for this carrier.
  bool useHttpContinue = false;
  bool chunkedTransfer = false;
  int redirectLimit = 0;
};

struct EngineWebResponse {
  bool isDone = false;
  bool isNetworkError = false;
  bool isHttpError = false;
  int64_t responseCode = 0;
  std::string error;
  std::string downloaded;
  Core::Networks::Headers headers;
};

class IEngineWebRequests {
 public:
  using Completed = std::function<void(EngineWebResponse response)>;

  virtual ~IEngineWebRequests() = default;
  virtual void Send(const EngineWebRequestSpec& spec, Completed completed) = 0;
};

}  // namespace CoreImpl::Networks

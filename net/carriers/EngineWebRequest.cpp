/*
 * Builds a request spec from a container, hands it to the engine and turns the engine's report
 * into a ResultEntry. Initialize comes first and builds the spec, SetHeaders fills in the headers,
 * and Post sends. The completion measures the duration and calls the static Outcome, which leaves
 * the code to CarrierOutcome and adds the failure text. A shared flag ties the completion to its
 * attempt, so that Reset and Dispose can cut it loose.
 */
#include "net/carriers/EngineWebRequest.h"

#include <cmath>
#include <stdexcept>

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "net/carriers/CarrierOutcome.h"
#include "net/carriers/SecretRoutes.h"
#include "net/carriers/ServerAddress.h"
#include "net/io/ToBase64.h"

namespace CoreImpl::Networks {

EngineWebRequest::EngineWebRequest(IEngineWebRequests& engine)
    : _log(CoreGame::LogManager::GetLogger("EngineWebRequest")), engine_(engine) {}

EngineWebRequest::~EngineWebRequest() {
  Dispose();
}

void EngineWebRequest::Initialize(const std::string& serverAddress,
                                  const EngineWebRequestData& container) {
  _url = RequestUrl(serverAddress, container);
  _methodType = container.MethodType;
  _method = container.Method;
  _requestData = container.RequestData;
  _timeout = container.Timeout;
  isDone = false;
  CreateRequest();
}

void EngineWebRequest::CreateRequest() {
  // Checked before _request is touched, so a refused method leaves the earlier spec as it was.
  if (_methodType != "GET" && _methodType != "POST")
    throw std::runtime_error("unsupported method");
  EngineWebRequestSpec spec;
  spec.method = _methodType;
  spec.url = _url;
  if (_methodType == "POST" && _requestData && !_requestData->empty())
    spec.body = *_requestData;
  // Truncated, not rounded: 2.9 becomes 2. Zero and negative values become 0, the spec's value for
  // no time-out.
  spec.timeoutSeconds = _timeout > 0.0f ? static_cast<int>(std::trunc(_timeout)) : 0;
  _request = std::move(spec);
  for (const auto& [name, value] : _headers)
    _request->headers.emplace_back(name, value);
}

void EngineWebRequest::SetHeaders(const Core::Networks::Headers& headers) {
  // The attempt carries exactly these: a repeat after a session refresh must
  // not keep the previous attempt's token.
  _headers = headers;
  // Without a spec the headers are still remembered, and CreateRequest copies them into the next
  // one.
  if (!_request)
    return;
  _request->headers.assign(_headers.begin(), _headers.end());
}

void EngineWebRequest::Post() {
  if (!_request)
    throw std::logic_error("carrier posted after Dispose");
  _resultEntry = ResultEntry();
  startedAt_ = Engine::Time::UtcNowMs();
  Unbind();
  // Each attempt gets its own flag, set before Send so that a completion arriving during Send
  // already finds it. The lambda holds it weakly: after Unbind or destruction it returns before
  // touching this.
  bound_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> bound = bound_;
  try {
    engine_.Send(*_request, [this, bound](EngineWebResponse response) {
      auto alive = bound.lock();
      if (!alive || !*alive)
        return;
      Unbind();
      isDone = true;
      _duration = Engine::Time::UtcNowMs() - startedAt_;
      _resultEntry = Outcome(response, _duration, _request ? _request->timeoutSeconds : 0, _url,
                             _method, _requestData);
    });
  } catch (const std::exception& e) {
    Unbind();
    _log->GetContext()->WithField("url", _url).Error(e.what());
    throw;
  }
}

ResultEntry EngineWebRequest::Outcome(const EngineWebResponse& response,
                                      int64_t durationMs,
                                      int timeoutSeconds,
                                      const std::string& url,
                                      const std::string& route,
                                      const std::optional<std::string>& requestData) {
  AttemptEnd end;
  end.whole = response.isDone && !response.isNetworkError && !response.isHttpError;
  // The engine's code stands as the answer's status, 0 included.
  end.status = response.responseCode;
  // Widened to 64 bits before multiplying, so a long time-out cannot overflow int. With 10
  // seconds, 10000 ms counts as timed out and 9999 ms does not.
  end.timedOut = durationMs >= int64_t{timeoutSeconds} * 1000;
  if (end.whole && response.responseCode == 200)
    end.body = response.downloaded;
  end.headers = response.headers;
  ResultEntry entry = CarrierOutcome(std::move(end));
  if (!entry.IsError)
    return entry;
  const bool secret = CarriesSecrets(route);
  const auto shown = [secret](const std::string& bytes) {
    return secret ? std::string(kRedactedBody) : NetIo::ToBase64(bytes);
  };
  entry.Error = CoreGame::CompositeFormatter::Format(
      "EngineWebRequest error Url: {0} requestData '{1}' responseCode {2} isHttpError {3} "
      "isNetworkError {4} error {5} downloaded '{6}' duration: {7}ms",
      {url, shown(requestData.value_or(std::string())), response.responseCode, response.isHttpError,
       response.isNetworkError, response.error, shown(response.downloaded), durationMs});
  return entry;
}

void EngineWebRequest::Unbind() {
  if (bound_)
    *bound_ = false;
  bound_.reset();
}

// Unbinds before building the new spec, so a late completion cannot mark the new attempt done. The
// stored headers carry over until SetHeaders replaces them.
void EngineWebRequest::Reset() {
  isDone = false;
  Unbind();
  CreateRequest();
}

void EngineWebRequest::Dispose() {
  isDone = false;
  Unbind();
  _request.reset();
  _requestData.reset();
  _headers.clear();
  _resultEntry = ResultEntry();
}

}  // namespace CoreImpl::Networks

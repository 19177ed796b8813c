/*
 * Runs one HTTP call, possibly over several attempts. Initialize copies the container's data and
 * builds a request spec, Post starts an exchange from that spec, and the completion turns the
 * transport result into the stored entry that the getters read. Reset rebuilds the spec for
 * another attempt. Dispose drops the exchange, the spec and the result, and Post then throws until
 * a spec is built again.
 */
#include "net/carriers/BestHttpRequest.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "net/carriers/CarrierOutcome.h"
#include "net/carriers/SecretRoutes.h"
#include "net/carriers/ServerAddress.h"
#include "net/io/NetClient.h"
#include "net/io/ToBase64.h"

namespace CoreImpl::Networks {

BestHttpRequest::BestHttpRequest(NetIo::NetClient& client)
    : _log(CoreGame::LogManager::GetLogger("BestHttpRequest")), client_(client) {}

BestHttpRequest::~BestHttpRequest() {
  // The completion callback holds a raw pointer to this carrier, so a running exchange has to be
  // aborted before the members go.
  Dispose();
}

void BestHttpRequest::Initialize(const std::string& serverAddress,
                                 const BHRDataContainer& container) {
  _url = RequestUrl(serverAddress, container);
  _methodType = container.MethodType;
  _method = container.Method;
  _requestData = container.RequestData;
  _timeout = container.Timeout;
  isDone = false;
  CreateRequest();
}

void BestHttpRequest::CreateRequest() {
  if (_methodType != "GET" && _methodType != "POST")
    throw std::runtime_error("unsupported method");
  NetIo::HttpRequestSpec spec;
  spec.method = _methodType;
  spec.url = _url;
  if (_requestData && !_requestData->empty())
    spec.body = *_requestData;
  // Seconds become rounded milliseconds: 2.5 gives 2500, while zero or a negative value gives 0.
  const auto timeout = std::chrono::milliseconds(
      _timeout > 0.0f ? static_cast<int64_t>(std::llround(static_cast<double>(_timeout) * 1000.0))
                      : 0);
  spec.connectTimeout = timeout;
  spec.requestTimeout = timeout;
  _request = std::move(spec);
  for (const auto& [name, value] : _headers)
    _request->headers.emplace_back(name, value);
}

void BestHttpRequest::SetHeaders(const Core::Networks::Headers& headers) {
  // The attempt carries exactly these: a repeat after a session refresh must
  // not keep the previous attempt's token.
  _headers = headers;
  // Before Initialize there is no spec yet; the stored headers are copied in when CreateRequest
  // builds one.
  if (!_request)
    return;
  _request->headers.assign(_headers.begin(), _headers.end());
}

void BestHttpRequest::Post() {
  if (!_request)
    throw std::logic_error("carrier posted after Dispose");
  // Clears the last attempt's outcome, so the getters do not show it while the new one runs. The
  // done flag is lowered by Initialize and Reset, not here.
  _resultEntry = ResultEntry();
  startedAt_ = Engine::Time::UtcNowMs();
  try {
    exchange_ = NetIo::HttpExchange::Start(client_, *_request, [this](NetIo::HttpResult result) {
      RequestOnCompleted(std::move(result));
    });
  } catch (const std::exception& e) {
    _log->ErrorFormat("BestHttpRequest exception: {0} Exception: {1}", {_url, e.what()});
    throw;
  }
}

void BestHttpRequest::RequestOnCompleted(NetIo::HttpResult result) {
  exchange_.reset();
  isDone = true;
  _duration = Engine::Time::UtcNowMs() - startedAt_;

  const bool finished = result.state == NetIo::HttpRequestState::Finished;
  const bool timedOut = result.state == NetIo::HttpRequestState::TimedOut ||
                        result.state == NetIo::HttpRequestState::ConnectionTimedOut;
  AttemptEnd end;
  // Status and completeness travel separately: a 200 head whose body broke off arrives as status
  // 200 with whole false, which lets the mapping refuse it as a success.
  end.whole = finished;
  // A head cut off by the time-out is no answer: the attempt reports 408.
  if (result.hasResponse && !timedOut)
    end.status = result.status;
  end.timedOut = timedOut;
  if (result.hasResponse) {
    for (auto& [name, value] : result.headers) {
      // Empty values are skipped and the first non-empty value of a repeated name wins.
      if (!value.empty() && end.headers.find(name) == end.headers.end())
        end.headers.emplace(name, value);
    }
  }
  const bool success = finished && end.status == 200;
  // The body is moved out only on success; on a failure it stays in the result for the error text
  // below.
  if (success)
    end.body = std::move(result.body);
  ResultEntry entry = CarrierOutcome(std::move(end));
  if (entry.IsError) {
    const bool secret = CarriesSecrets(_method);
    const std::string requestBody =
        secret ? std::string(kRedactedBody) : NetIo::ToBase64(_requestData.value_or(std::string()));
    std::string text = "BestHttpRequest error Url: " + _url;
    text += " response.Data ";
    if (result.hasResponse)
      text += secret ? std::string(kRedactedBody) : NetIo::ToBase64(result.body);
    text += " response.Message ";
    if (result.hasResponse)
      text += result.reason;
    text += " response.IsSuccess ";
    // This covers the whole 2xx range, unlike the success test above: a finished 204 is a failed
    // call, yet prints True here.
    if (result.hasResponse)
      text += (finished && result.status >= 200 && result.status < 300) ? "True" : "False";
    text += " response.StatusCode ";
    if (result.hasResponse)
      text += std::to_string(result.status);
    text += " ";
    text += CoreGame::CompositeFormatter::Format("duration: {0}ms ", {_duration});
    text += "_requestData '" + requestBody + "' ";
    text += CoreGame::CompositeFormatter::Format("_request.State {0} ",
                                                 {NetIo::HttpRequestStateName(result.state)});
    text += CoreGame::CompositeFormatter::Format("_request.Exception {0}", {result.exception});
    entry.Error = std::move(text);
  }
  _resultEntry = std::move(entry);
}

void BestHttpRequest::Reset() {
  isDone = false;
  // Aborting comes before the rebuild, so a late completion of the old exchange cannot overwrite
  // the state of the new attempt.
  if (exchange_) {
    exchange_->Abort();
    exchange_.reset();
  }
  CreateRequest();
}

void BestHttpRequest::Dispose() {
  isDone = false;
  if (exchange_) {
    exchange_->Abort();
    exchange_.reset();
  }
  _request.reset();
  _requestData.reset();
  // Unlike Reset, this also forgets the headers, so a token set for this call does not stay in the
  // carrier.
  _headers.clear();
  _resultEntry = ResultEntry();
}

}  // namespace CoreImpl::Networks

#include "net/carriers/BestHttpRequest.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "net/carriers/SecretRoutes.h"
#include "net/carriers/ServerAddress.h"
#include "net/io/NetClient.h"
#include "net/io/ToBase64.h"

namespace CoreImpl::Networks {

BestHttpRequest::BestHttpRequest(NetIo::NetClient& client)
    : _log(CoreGame::LogManager::GetLogger("BestHttpRequest")), client_(client) {}

BestHttpRequest::~BestHttpRequest() {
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
  _headers = headers;
  if (!_request)
    return;
  for (const auto& [name, value] : headers) {
    bool carried = false;
    for (const auto& existing : _request->headers)
      carried = carried || existing.first == name;
    if (!carried)
      _request->headers.emplace_back(name, value);
  }
}

void BestHttpRequest::Post() {
  if (!_request)
    throw std::logic_error("carrier posted after Dispose");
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
  ResultEntry entry;
  entry.IsError = true;
  entry.Code = result.hasResponse ? result.status : 0;
  isDone = true;
  _duration = Engine::Time::UtcNowMs() - startedAt_;

  const bool finished = result.state == NetIo::HttpRequestState::Finished;
  if (finished && result.hasResponse && result.status == 200) {
    entry.RawResponse = std::move(result.body);
    entry.IsError = false;
  } else {
    if (result.state == NetIo::HttpRequestState::TimedOut ||
        result.state == NetIo::HttpRequestState::ConnectionTimedOut)
      entry.Code = 408;
    else if (entry.Code == 200)
      entry.Code = 0;  // a 200 head without its whole answer is no answer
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
  if (result.hasResponse) {
    for (auto& [name, value] : result.headers) {
      if (!value.empty() && entry.Headers.find(name) == entry.Headers.end())
        entry.Headers.emplace(name, value);
    }
  }
  _resultEntry = std::move(entry);
}

void BestHttpRequest::Reset() {
  isDone = false;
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
  _headers.clear();
  _resultEntry = ResultEntry();
}

}  // namespace CoreImpl::Networks

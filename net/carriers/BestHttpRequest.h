#pragma once
// BestHttpRequest: the carrier of one call over plain HTTP (sign-in, social
// links, geo-IP, config and translation downloads, log uploads).
//
// Url = server address + route, then the query "?n=v&n=v" in list order
// with each value percent-encoded. GET or POST ("unsupported method"
// otherwise, at Initialize); the body only when not empty; no keep-alive;
// connect and whole-request time-outs both the container's Timeout.
//
// Outcome (mapped by CarrierOutcome): 200 with a finished request is the success; any other status
// is a failure with that code; a connect or request time-out gives 408; no response at all, or a
// 200 head whose answer did not arrive whole, gives 0 (a failed call never reports 200). Answer
// headers are kept with lower-case names. The failure text lists the URL, the bodies in Base64, the
// status, the duration, the final state and the exception; for routes that carry secrets
// (SecretRoutes.h) both bodies read "<redacted>".
//
// SetHeaders replaces the headers the request carries (a repeat carries the
// new ones, not the previous attempt's). Reset drops the running exchange
// (its completion never reaches the carrier) and prepares a new one with the
// kept headers. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/logging/ILog.h"
#include "net/contracts/AbstractWebRequest.h"
#include "net/contracts/DataContainers.h"
#include "net/contracts/ResultEntry.h"
#include "net/io/HttpExchange.h"

namespace NetIo {
class NetClient;
}

namespace CoreImpl::Networks {

class BestHttpRequest final : public AbstractWebRequest<BHRDataContainer> {
 public:
  explicit BestHttpRequest(NetIo::NetClient& client);
  ~BestHttpRequest() override;

  std::string Error() const override { return _resultEntry.Error.value_or(std::string()); }
  int64_t Code() const override { return _resultEntry.Code; }
  const std::string& RawResponse() const override { return _resultEntry.RawResponse; }
  const Core::Networks::Headers& ResponseHeaders() const override { return _resultEntry.Headers; }
  bool IsError() const override { return _resultEntry.IsError; }
  bool IsDone() const override { return isDone; }
  int64_t Duration() const override { return _duration; }
  const std::string& Method() const override { return _method; }
  const std::string& Url() const override { return _url; }

  void Initialize(const std::string& serverAddress, const BHRDataContainer& container) override;
  bool CanPost() const override { return true; }
  void SetHeaders(const Core::Networks::Headers& headers) override;
  void Post() override;
  void Reset() override;
  void Dispose() override;

 private:
  void CreateRequest();
  void RequestOnCompleted(NetIo::HttpResult result);

  std::unique_ptr<CoreGame::ILog> _log;
  NetIo::NetClient& client_;
  bool isDone = false;
  int64_t startedAt_ = 0;
  std::string _url;
  std::string _methodType;
  std::string _method;
  std::optional<std::string> _requestData;
  float _timeout = 0.0f;
  int64_t _duration = 0;
  Core::Networks::Headers _headers;
  ResultEntry _resultEntry;
  // The request of the next attempt, and the exchange in flight.
  std::optional<NetIo::HttpRequestSpec> _request;
  std::shared_ptr<NetIo::HttpExchange> exchange_;
};

}  // namespace CoreImpl::Networks

#pragma once
// EngineWebRequest: the HTTP carrier over the game engine's web request
// (IEngineWebRequests), beside BestHttpRequest; no call is sent through it.
//
// Url as BestHttpRequest builds it (query values percent-encoded). GET or
// POST ("unsupported method" otherwise, at Initialize); the time-out is the
// container's, truncated to whole seconds; no 100-continue, no chunked
// transfer, no redirect. SetHeaders replaces the headers the request
// carries (a repeat carries the new ones, not the previous attempt's).
//
// Outcome (Outcome, mapped by CarrierOutcome): done, without a network or
// HTTP error, with code 200 is the success; otherwise the code is the
// response code when that is not 200, else 408 when the attempt lasted its
// whole time-out and 0 when not (a failed call never reports 200). The failure text names the URL,
// the bodies in Base64 ("<redacted>" for routes that carry secrets), the code, both error flags,
// the engine's error text and the duration. All response headers are kept. Reset and Dispose unbind
// the running request, whose completion then never reaches the carrier; neither aborts it. Main
// thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/logging/ILog.h"
#include "net/carriers/IEngineWebRequests.h"
#include "net/contracts/AbstractWebRequest.h"
#include "net/contracts/DataContainers.h"
#include "net/contracts/ResultEntry.h"

namespace CoreImpl::Networks {

class EngineWebRequest final : public AbstractWebRequest<EngineWebRequestData> {
 public:
  explicit EngineWebRequest(IEngineWebRequests& engine);
  ~EngineWebRequest() override;

  std::string Error() const override { return _resultEntry.Error.value_or(std::string()); }
  int64_t Code() const override { return _resultEntry.Code; }
  const std::string& RawResponse() const override { return _resultEntry.RawResponse; }
  const Core::Networks::Headers& ResponseHeaders() const override { return _resultEntry.Headers; }
  bool IsError() const override { return _resultEntry.IsError; }
  bool IsDone() const override { return isDone; }
  int64_t Duration() const override { return _duration; }
  const std::string& Method() const override { return _method; }
  const std::string& Url() const override { return _url; }

  void Initialize(const std::string& serverAddress, const EngineWebRequestData& container) override;
  bool CanPost() const override { return true; }
  void SetHeaders(const Core::Networks::Headers& headers) override;
  void Post() override;
  void Reset() override;
  void Dispose() override;

  const std::optional<EngineWebRequestSpec>& Spec() const { return _request; }

  // The result of one ended attempt.
  static ResultEntry Outcome(const EngineWebResponse& response,
                             int64_t durationMs,
                             int timeoutSeconds,
                             const std::string& url,
                             const std::string& route,
                             const std::optional<std::string>& requestData);

 private:
  void CreateRequest();
  void Unbind();

  std::unique_ptr<CoreGame::ILog> _log;
  IEngineWebRequests& engine_;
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
  std::optional<EngineWebRequestSpec> _request;
  // Alive while the running request's completion may reach this carrier.
  std::shared_ptr<bool> bound_;
};

}  // namespace CoreImpl::Networks

#pragma once
// Request: one back-end call. It owns its carrier (the envelope carrier or
// the HTTP carrier, made by the network factory), builds the headers anew
// at every post, polls the carrier, decides by the status code whether to
// post again (refreshing the session first on 403), reports reachability,
// need-update and error events to the application, takes the back end's
// clock from the answer and finally hands itself to its service.
//
// Repeat rule, by the carrier's code (attempts count answers):
//   0, 502, 504        always; no attempt used; reported unreachable
//   403                refresh the session (only for calls that carry the
//                      session token; one queued sign-in serves all), then
//                      repeat while attempts remain; the last 403 is
//                      delivered, so a back end that keeps refusing cannot
//                      keep the client refreshing
//   408                always; an attempt used
//   409, 500           while attempts remain; the last one is delivered
//   anything else      delivered (412 also raises need-update)
// A SendOnce call is never posted again once it went out: whatever the
// carrier reports is delivered.
//
// "x-server-time" moves the server clock only when it reads as a whole
// decimal number; a header that does not read is ignored (it would
// otherwise set the clock to 1970).
//
// Main thread only; the worker alone calls Post, Update, Complete, Abort.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/logging/ILog.h"
#include "net/requests/IRequest.h"
#include "net/requests/RequestMetadata.h"

namespace google::protobuf {
class Message;
}

namespace Core::Networks {
class IWebRequest;
class IWebSocket;
}  // namespace Core::Networks

namespace KelvraLib {
class ISession;
class IService;
}  // namespace KelvraLib

namespace KelvraLib::Impl {

class Request final : public IRequest {
 public:
  Request(Core::Networks::IWebSocket* socket,
          RequestMetadata metadata,
          const google::protobuf::Message* postData,
          IService& service,
          ISession* session);
  ~Request() override;

  int32_t ServiceGroupIndex() const override { return serviceGroupIndex_; }
  const std::string& Method() const override { return method_; }
  const std::string& ID() const override { return id_; }
  int64_t TimeToStart() const override { return timeToStart_; }
  const std::string& RawResponse() const override { return rawResponse_; }
  bool IsError() const override { return isError_; }
  int32_t Code() const override { return code_; }
  RequestStatus Status() const override { return status_; }
  RequestType GetRequestType() const override { return requestType_; }

  void Post() override;
  void Update() override;
  void Complete() override;
  void Abort() override;
  void Dispose() override;

  const std::optional<RequestMetadata>& Metadata() const { return metadata_; }
  Core::Networks::IWebRequest* Carrier() const { return carrier_.get(); }

  // The server clock value of an "x-server-time" text, none when it does
  // not read as a decimal 64-bit integer.
  static std::optional<int64_t> ReadServerTime(std::string_view text);

 private:
  void BuildHeadersAndPost();
  bool ShouldRepeat(int64_t code);
  void LogCarrier(const char* text, int64_t code);

  std::unique_ptr<CoreGame::ILog> log_;
  int64_t timeToStart_;
  std::unique_ptr<Core::Networks::IWebRequest> carrier_;
  IService* service_;
  ISession* session_;
  std::optional<RequestMetadata> metadata_;
  RequestStatus status_ = RequestStatus::New;
  int32_t serviceGroupIndex_;
  int32_t code_ = 0;
  bool isError_ = false;
  std::string method_;
  std::string id_;
  std::string rawResponse_;
  RequestType requestType_;
  // The code-0 stopwatch: how long the call has gone without any answer.
  bool stopwatchRunning_ = false;
  int64_t stopwatchStart_ = 0;
  int64_t timeoutMs_;
  bool sent_ = false;
};

}  // namespace KelvraLib::Impl

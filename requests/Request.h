#pragma once
// Request: one queued game request, its message, its creation time (the
// time its rules run at), its process-wide number and its result.
//
// - RequestUid: 1 for the first request of the process, then one more for
//   each; never reset (also not by a resync); wraps at 2^32.
// - Complete sets IsComplete, the code and the response and fires
//   CompleteEvent. CompleteByServer overwrites only the code (IsSuccess then
//   tells the back end's result) and fires CompletedByServerEvent.
// - Cancel sets the code -4; it fires CompleteEvent only while the request
//   is not locally complete (leaving IsComplete false), then
//   CompletedByServerEvent in every case.
// The message is owned and never replaced. Holders share the request
// (the producer's handle, the queue, the dispatcher); whoever completes it
// holds a reference for the duration of the call. Main thread only.
#include <cstdint>
#include <memory>
#include <typeindex>

#include "core/events/WeakEvent.h"
#include "requests/IRequest.h"
#include "requests/RequestResultCodes.h"

namespace CoreGame::Requests {

class Request final : public IRequest {
 public:
  Request(std::unique_ptr<const google::protobuf::Message> requestData, int64_t createdTimeMs);
  ~Request() override;
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  bool IsComplete() const override { return isComplete_; }
  bool IsSuccess() const override { return IsSuccessResCode(resCode_); }
  const google::protobuf::Message& RequestData() const override { return *requestData_; }
  const google::protobuf::Message* ResponseData() const override { return responseData_.get(); }
  Event& CompleteEvent() override { return completeEvent_; }
  Event& CompletedByServerEvent() override { return completedByServerEvent_; }

  int32_t ResCode() const { return resCode_; }
  uint32_t RequestUid() const { return requestUid_; }
  int64_t RequestCreatedTimeMs() const { return requestCreatedTimeMs_; }
  bool IsOnlyServerExecution() const { return isOnlyServerExecution_; }
  const ResponsePtr& SharedResponseData() const { return responseData_; }
  // The runtime type of the message, which tells request types apart.
  std::type_index MessageType() const;

  void Complete(int32_t resCode, ResponsePtr responseData);
  void CompleteByServer(int32_t resCode);
  void Cancel();
  void MarkAsOnlyServerExecution() { isOnlyServerExecution_ = true; }
  void PatchExecutionTime(int64_t timeMs) { requestCreatedTimeMs_ = timeMs; }

  static bool IsSuccessResCode(int32_t resCode) { return resCode == cResCodeSuccess; }

 private:
  std::unique_ptr<const google::protobuf::Message> requestData_;
  bool isComplete_ = false;
  int32_t resCode_ = cResCodeNoAnswer;
  ResponsePtr responseData_;
  WeakEventArgs1<IRequest&> completeEvent_;
  WeakEventArgs1<IRequest&> completedByServerEvent_;
  uint32_t requestUid_;
  int64_t requestCreatedTimeMs_;
  bool isOnlyServerExecution_ = false;

  static inline uint32_t requestUidCounter = 0;
};

}  // namespace CoreGame::Requests

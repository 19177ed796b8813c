/*
 * Keeps a request's result and tells its listeners; the result fields are written before the
 * events fire, so a listener reads the new state.
 */
#include "requests/Request.h"

#include <typeinfo>

#include <google/protobuf/message.h>

#include "core/Exceptions.h"

namespace CoreGame::Requests {

Request::Request(std::unique_ptr<const google::protobuf::Message> requestData,
                 int64_t createdTimeMs)
    : requestData_(std::move(requestData)), requestCreatedTimeMs_(createdTimeMs) {
  if (!requestData_)
    throw ArgumentNullException("requestData");
  // Unsigned arithmetic: the counter wraps at 2^32 by definition.
  requestUid_ = ++requestUidCounter;
}

Request::~Request() = default;

std::type_index Request::MessageType() const {
  // typeid yields the message's runtime type only through a dereferenced object; applied to the
  // pointer it would name the pointer's type.
  const google::protobuf::Message& message = *requestData_;
  return typeid(message);
}

void Request::Complete(int32_t resCode, ResponsePtr responseData) {
  isComplete_ = true;
  resCode_ = resCode;
  responseData_ = std::move(responseData);
  completeEvent_.Invoke(*this);
}

void Request::CompleteByServer(int32_t resCode) {
  // A request completed locally with 200 and answered 400 here turns from success to failure,
  // while its local response stays.
  resCode_ = resCode;
  completedByServerEvent_.Invoke(*this);
}

void Request::Cancel() {
  resCode_ = cResCodeCancelled;
  if (!isComplete_)
    completeEvent_.Invoke(*this);
  completedByServerEvent_.Invoke(*this);
}

}  // namespace CoreGame::Requests

/*
 * Guards one request's answer with two flags, so that an answer, a time-out and a cancellation may
 * come in any order without the callbacks running twice.
 */
#include "requests/DispatchingRequest.h"

namespace CoreGame::Requests {

DispatchingRequest::DispatchingRequest(std::shared_ptr<Request> request,
                                       ResultCallback resultCallback,
                                       CompleteCallback completeCallback)
    : request_(std::move(request)),
      resultCallback_(std::move(resultCallback)),
      completeCallback_(std::move(completeCallback)) {}

void DispatchingRequest::Complete(int32_t resCode, ResponsePtr response) {
  if (isComplete_ || isCancelled_)
    return;
  // Set before any callback runs, so an answer given again from inside one returns at the check
  // above.
  isComplete_ = true;
  // Keeps the request alive even when the callbacks drop every other holder.
  const std::shared_ptr<Request> request = request_;
  if (completeCallback_)
    completeCallback_(*this);
  resultCallback_.TryInvoke(*request, resCode, response);
}

void DispatchingRequest::Cancel() {
  if (isCancelled_)
    return;
  // Neither callback is called on this path: whoever cancels must release its own hold on the
  // record.
  isCancelled_ = true;
  const std::shared_ptr<Request> request = request_;
  request->Cancel();
}

}  // namespace CoreGame::Requests

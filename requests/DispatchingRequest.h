#pragma once
// DispatchingRequest: the server dispatcher's record of one request on its
// way to the back end.
//
// Complete(code, response) is the answer callback handed to the transport:
// it marks the record complete, calls the completion callback (the
// dispatcher frees its slot) and then, while its target lives, the weak
// result callback with (request, code, response). A record answers once:
// a second answer, or an answer after Cancel, changes nothing and calls
// nobody, so a late answer can never free the slot of a later request.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/WeakDelegate.h"
#include "requests/Request.h"

namespace CoreGame::Requests {

class DispatchingRequest {
 public:
  using ResultCallback = WeakDelegate<Request&, int32_t, ResponsePtr>;
  using CompleteCallback = std::function<void(DispatchingRequest&)>;

  DispatchingRequest(std::shared_ptr<Request> request,
                     ResultCallback resultCallback,
                     CompleteCallback completeCallback);
  DispatchingRequest(const DispatchingRequest&) = delete;
  DispatchingRequest& operator=(const DispatchingRequest&) = delete;

  Request& GetRequest() const { return *request_; }
  const std::shared_ptr<Request>& RequestPtr() const { return request_; }
  bool IsComplete() const { return isComplete_; }
  bool IsCancelled() const { return isCancelled_; }

  void Complete(int32_t resCode, ResponsePtr response);
  // Cancels the request (code -4 and its events); later answers are ignored.
  void Cancel();

 private:
  std::shared_ptr<Request> request_;
  bool isComplete_ = false;
  bool isCancelled_ = false;
  ResultCallback resultCallback_;
  CompleteCallback completeCallback_;
};

}  // namespace CoreGame::Requests

#pragma once
// RequestsWorker: the one queue of back-end calls of a facade. One call is
// in flight for the whole library.
//
// - AddRequest: at the head when addFirst (never refused), else at the
//   tail while fewer than the limit are queued (the current call counts);
//   a tail call over the limit is logged ("RequestsList is full!") and
//   aborted at once (its service gets -4).
// - Update (once per frame): polls the current call; a call with an answer
//   is finished: taken out, and when it failed every queued call of the
//   same service group is aborted (in queue order, before the failed call
//   is delivered); then it is completed. A call released for a repeat stays
//   where it is. Without a current call, the head is posted once its start
//   time has come; only the head is ever posted.
// - Calls added by callbacks while a failure aborts its group are not
//   aborted by that failure.
// - Dispose disposes every queued call without notifying anybody; later
//   calls are dropped the same way.
// Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

#include "core/logging/ILog.h"
#include "net/requests/IRequest.h"
#include "net/requests/NetworkInfo.h"

namespace KelvraLib::Impl {

class RequestsWorker {
 public:
  explicit RequestsWorker(int32_t maxLenght);
  ~RequestsWorker();

  void AddRequest(std::unique_ptr<IRequest> request, bool addFirst);
  void Update();
  NetworkInfo::Request RequestInfo() const { return requestInfo_; }
  bool IsEmpty() const { return queue_.empty(); }
  // Removes a queued call unless it is the current one; true when removed.
  bool RemoveRequest(const IRequest& request);
  size_t Count() const { return queue_.size(); }
  void Dispose();

 private:
  using Queue = std::list<std::unique_ptr<IRequest>>;

  void ProcessRequest(Queue::iterator call);
  void LogStatus(const char* text, const IRequest& request);

  NetworkInfo::Request requestInfo_;
  std::unique_ptr<CoreGame::ILog> log_;
  int32_t limit_;
  Queue queue_;
  std::optional<Queue::iterator> current_;
  bool disposed_ = false;
};

}  // namespace KelvraLib::Impl

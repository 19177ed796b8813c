#include "net/requests/RequestsWorker.h"

#include <vector>

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"

namespace KelvraLib::Impl {

RequestsWorker::RequestsWorker(int32_t maxLenght)
    : log_(CoreGame::LogManager::GetLogger("Kelvra.RequestsWorker")), limit_(maxLenght) {}

RequestsWorker::~RequestsWorker() {
  Dispose();
}

void RequestsWorker::AddRequest(std::unique_ptr<IRequest> request, bool addFirst) {
  if (!request)
    return;
  if (disposed_) {
    request->Dispose();
    return;
  }
  if (addFirst) {
    queue_.push_front(std::move(request));
    return;
  }
  if (static_cast<int64_t>(queue_.size()) < limit_) {
    queue_.push_back(std::move(request));
    return;
  }
  log_->GetContext()
      ->WithField("requests.Count", static_cast<int64_t>(queue_.size()))
      .Error("RequestsList is full!");
  request->Abort();
}

void RequestsWorker::LogStatus(const char* text, const IRequest& request) {
  log_->GetContext()
      ->WithField("request.Status", static_cast<int64_t>(request.Status()))
      .WithField("request.ID", request.ID())
      .WithField("request.Method", request.Method())
      .Error(text);
}

namespace {

NetworkInfo::Request::State StateOf(const IRequest& request) {
  switch (request.Status()) {
    case RequestStatus::New:
    case RequestStatus::InProcess:
    case RequestStatus::NeedRepeat:
      return NetworkInfo::Request::State::InProcess;
    case RequestStatus::HasResponse:
    case RequestStatus::Done:
      return request.IsError() ? NetworkInfo::Request::State::Failed
                               : NetworkInfo::Request::State::Success;
  }
  return NetworkInfo::Request::State::InProcess;
}

NetworkInfo::Request::Type TypeOf(RequestType type) {
  switch (type) {
    case RequestType::SendViaWebSocket:
      return NetworkInfo::Request::Type::Socket;
    case RequestType::SendViaEngine:
    case RequestType::SendViaBestHttp:
      return NetworkInfo::Request::Type::Http;
  }
  return NetworkInfo::Request::Type::Unknown;
}

}  // namespace

void RequestsWorker::Update() {
  if (queue_.empty())
    return;
  if (current_) {
    Queue::iterator call = *current_;
    IRequest& request = **call;
    request.Update();
    requestInfo_.state = StateOf(request);
    switch (request.Status()) {
      case RequestStatus::InProcess:
        return;
      case RequestStatus::HasResponse:
        current_.reset();
        ProcessRequest(call);
        return;
      case RequestStatus::NeedRepeat:
        current_.reset();
        return;
      case RequestStatus::New:
        LogStatus("Invalid request status!", request);
        return;
      case RequestStatus::Done:
        LogStatus("Invalid request status!", request);
        current_.reset();
        request.Dispose();
        queue_.erase(call);
        return;
    }
    LogStatus("Unknown request status!", request);
    return;
  }
  Queue::iterator head = queue_.begin();
  if ((*head)->TimeToStart() > Engine::Time::UtcNowMs())
    return;
  current_ = head;
  if (requestInfo_.id != (*head)->ID()) {
    requestInfo_ = NetworkInfo::Request();
    requestInfo_.id = (*head)->ID();
    requestInfo_.type = TypeOf((*head)->GetRequestType());
    requestInfo_.startTime = CoreGame::TimeData::UnixTimeNowMs();
    requestInfo_.state = NetworkInfo::Request::State::InProcess;
  }
  (*head)->Post();
}

void RequestsWorker::ProcessRequest(Queue::iterator call) {
  std::unique_ptr<IRequest> finished = std::move(*call);
  queue_.erase(call);
  if (finished->IsError()) {
    // Taken out first, so calls that callbacks add meanwhile stay queued.
    std::vector<std::unique_ptr<IRequest>> sameGroup;
    const int32_t group = finished->ServiceGroupIndex();
    for (auto it = queue_.begin(); it != queue_.end();) {
      if ((*it)->ServiceGroupIndex() == group) {
        sameGroup.push_back(std::move(*it));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& aborted : sameGroup)
      aborted->Abort();
  }
  finished->Complete();
}

bool RequestsWorker::RemoveRequest(const IRequest& request) {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (it->get() != &request)
      continue;
    if (current_ && *current_ == it)
      return false;
    (*it)->Dispose();
    queue_.erase(it);
    return true;
  }
  return false;
}

void RequestsWorker::Dispose() {
  current_.reset();
  Queue queue;
  queue.swap(queue_);
  for (auto& request : queue)
    request->Dispose();
  disposed_ = true;
}

}  // namespace KelvraLib::Impl

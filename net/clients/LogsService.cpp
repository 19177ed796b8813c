/*
 * Sends financial log entries one after another. SaveFinLog either sends at once or parks the
 * entry with its callback in queue_, and slot_ marks the call in flight. Notify delivers the
 * answer and then sends the oldest waiting entry, so completions are what drain the queue.
 */
#include "net/clients/LogsService.h"

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "net/requests/ResponseCode.h"

namespace KelvraLib::Impl {

LogsService::LogsService(Core::Networks::IWebSocket* socket_,
                         RequestsWorker* requests_,
                         ISession* sessionService,
                         int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.LogsService")) {}

void LogsService::SaveFinLog(const logs::SaveFinLogRequest& request,
                             Handler<logs::SaveFinLogResponse> callback) {
  if (slot_) {
    _log->Warn("save fin log is already running. enqueue");
    // The request is copied, since the caller's object need not outlive the wait.
    queue_.emplace_back(request, std::move(callback));
    return;
  }
  Send(request, std::move(callback));
}

void LogsService::Send(const logs::SaveFinLogRequest& request,
                       Handler<logs::SaveFinLogResponse> callback) {
  slot_ = std::move(callback);
  Queue(RequestMetadata::Default(std::string(SaveFinLogMethod)), &request, false);
}

void LogsService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (request.Method() != SaveFinLogMethod) {
    _log->WarnFormat("unknown logs method {0}", {request.Method()});
    return;
  }
  int32_t code = 0;
  auto answer = ParseAnswer<logs::SaveFinLogResponse>(request, code);
  InvokeHandler(code, answer ? &*answer : nullptr, slot_);
  // The callback that just ran may have called SaveFinLog and taken the slot again; sending now
  // would overwrite its callback.
  if (!slot_ && !queue_.empty()) {
    auto next = std::move(queue_.front());
    queue_.pop_front();
    Send(next.first, std::move(next.second));
  }
}

void LogsService::Dispose() {
  // Emptied first, so that a completion during the base disposal would find nothing to send.
  queue_.clear();
  ServiceAbstract::Dispose();
}

}  // namespace KelvraLib::Impl

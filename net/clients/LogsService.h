#pragma once
// LogsService: financial log entries to the logs service, one call at a
// time in call order: while a call runs, later ones wait in the client's
// queue ("save fin log is already running. enqueue") and each completion
// sends the next. Every callback is called once, in call order. Disposal
// drops the waiting ones without calling them.
#include <deque>
#include <memory>
#include <utility>

#include "logs/logs.pb.h"

#include "core/logging/ILog.h"
#include "net/services/ServiceAbstract.h"

namespace KelvraLib {

class ILogsService {
 public:
  virtual ~ILogsService() = default;
  virtual void SaveFinLog(const logs::SaveFinLogRequest& request,
                          Impl::ServiceAbstract::Handler<logs::SaveFinLogResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class LogsService final : public ServiceAbstract, public ILogsService {
 public:
  static constexpr std::string_view SaveFinLogMethod = "/logs/SaveFinLog";

  LogsService(Core::Networks::IWebSocket* socket,
              RequestsWorker* requests,
              ISession* sessionService,
              int32_t serviceGroupIndex);

  void SaveFinLog(const logs::SaveFinLogRequest& request,
                  Handler<logs::SaveFinLogResponse> callback) override;
  void Notify(IRequest& request) override;
  void Notify(const events::Event&) override {}
  void Dispose() override;

  size_t Waiting() const { return queue_.size(); }

 private:
  void Send(const logs::SaveFinLogRequest& request, Handler<logs::SaveFinLogResponse> callback);

  std::unique_ptr<CoreGame::ILog> _log;
  Handler<logs::SaveFinLogResponse> slot_;
  std::deque<std::pair<logs::SaveFinLogRequest, Handler<logs::SaveFinLogResponse>>> queue_;
};

}  // namespace KelvraLib::Impl

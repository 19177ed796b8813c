#include "net/clients/InterclusterService.h"

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/NetApp.h"
#include "net/requests/ResponseCode.h"

namespace KelvraLib::Impl {

namespace {

template <class Resp>
bool Refused(CoreGame::ILog& log,
             ServiceAbstract::Handler<Resp>& slot,
             ServiceAbstract::Handler<Resp>& callback,
             std::string_view warning) {
  if (!slot)
    return false;
  log.Warn(warning);
  if (callback)
    callback(ResponseCode::RUNNING, nullptr);
  return true;
}

}  // namespace

InterclusterService::InterclusterService(Core::Networks::IWebSocket* socket_,
                                         RequestsWorker* requests_,
                                         ISession* sessionService,
                                         int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.InterclusterService")) {}

void InterclusterService::DataCentersList(Handler<intercluster::DataCentersListResponse> callback) {
  if (Refused(*_log, list_, callback, "data centers list is already running"))
    return;
  list_ = std::move(callback);
  intercluster::DataCentersListRequest request;
  Queue(RequestMetadata::Default(std::string(DataCentersListMethod)), &request, false);
}

void InterclusterService::DataCenter(const std::string& socialType,
                                     const std::string& socialToken,
                                     Handler<intercluster::DataCenterResponse> callback) {
  if (Refused(*_log, dataCenter_, callback, "data center is already running"))
    return;
  dataCenter_ = std::move(callback);
  intercluster::DataCenterRequest request;
  request.mutable_device()->set_deviceid(NetApp::SinglePoint().AppData().DeviceId());
  if (!socialType.empty() && !socialToken.empty()) {
    request.mutable_social()->set_socialtype(socialType);
    request.mutable_social()->set_socialtoken(socialToken);
  }
  Queue(RequestMetadata::Default(std::string(DataCenterMethod)), &request, false);
}

void InterclusterService::ChangeDataCenter(
    const std::string& dataCenterId,
    Handler<intercluster::ChangeDataCenterResponse> callback) {
  if (Refused(*_log, change_, callback, "change data center is already running"))
    return;
  change_ = std::move(callback);
  intercluster::ChangeDataCenterRequest request;
  request.set_datacenterid(dataCenterId);
  Queue(RequestMetadata::Default(std::string(ChangeDataCenterMethod)), &request, false);
}

void InterclusterService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  int32_t code = 0;
  if (request.Method() == DataCentersListMethod) {
    auto answer = ParseAnswer<intercluster::DataCentersListResponse>(request, code);
    InvokeHandler(code, answer ? &*answer : nullptr, list_);
  } else if (request.Method() == DataCenterMethod) {
    auto answer = ParseAnswer<intercluster::DataCenterResponse>(request, code);
    InvokeHandler(code, answer ? &*answer : nullptr, dataCenter_);
  } else if (request.Method() == ChangeDataCenterMethod) {
    auto answer = ParseAnswer<intercluster::ChangeDataCenterResponse>(request, code);
    InvokeHandler(code, answer ? &*answer : nullptr, change_);
  } else {
    _log->GetContext()
        ->WithField("request.Method", request.Method())
        .Warn("unknown intercluster method");
  }
}

}  // namespace KelvraLib::Impl

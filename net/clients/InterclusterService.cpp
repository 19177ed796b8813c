/*
 * Sends the data-centre requests and returns each answer through the slot of its route. The
 * constructor pairs routes with slots, the public methods build a request and pass it with the
 * matching slot to Call, and Notify lets Complete find the pair again by the finished request.
 */
#include "net/clients/InterclusterService.h"

#include "core/logging/ILogContext.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/NetApp.h"

namespace KelvraLib::Impl {

InterclusterService::InterclusterService(Core::Networks::IWebSocket* socket_,
                                         RequestsWorker* requests_,
                                         ISession* sessionService,
                                         int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.InterclusterService") {
  // Separate slots keep the operations independent: a list call in flight does not block a change
  // of data centre, while a repeat of the same operation finds its slot taken.
  Answer<intercluster::DataCentersListResponse>(DataCentersListMethod, list_);
  Answer<intercluster::DataCenterResponse>(DataCenterMethod, dataCenter_);
  Answer<intercluster::ChangeDataCenterResponse>(ChangeDataCenterMethod, change_);
}

void InterclusterService::DataCentersList(Handler<intercluster::DataCentersListResponse> callback) {
  intercluster::DataCentersListRequest request;
  Call(DataCentersListMethod, "data centers list is already running", list_, request,
       std::move(callback));
}

void InterclusterService::DataCenter(const std::string& socialType,
                                     const std::string& socialToken,
                                     Handler<intercluster::DataCenterResponse> callback) {
  intercluster::DataCenterRequest request;
  request.mutable_device()->set_deviceid(NetApp::SinglePoint().AppData().DeviceId());
  // Either value alone is not enough: with a type but an empty token the request names the device
  // only. The check also has to come before mutable_social(), because that accessor creates the
  // sub-message as soon as it is called.
  if (!socialType.empty() && !socialToken.empty()) {
    request.mutable_social()->set_socialtype(socialType);
    request.mutable_social()->set_socialtoken(socialToken);
  }
  Call(DataCenterMethod, "data center is already running", dataCenter_, request,
       std::move(callback));
}

void InterclusterService::ChangeDataCenter(
    const std::string& dataCenterId,
    Handler<intercluster::ChangeDataCenterResponse> callback) {
  intercluster::ChangeDataCenterRequest request;
  // The id goes out as given; an empty one is not caught here.
  request.set_datacenterid(dataCenterId);
  Call(ChangeDataCenterMethod, "change data center is already running", change_, request,
       std::move(callback));
}

void InterclusterService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (!Complete(request)) {
    _log->GetContext()
        ->WithField("request.Method", request.Method())
        .Warn("unknown intercluster method");
  }
}

}  // namespace KelvraLib::Impl

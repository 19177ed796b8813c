/*
 * Asks for the location of the client's own address with an empty request and hands the answer to
 * one callback. The constructor ties the route to the slot, GetGeoIP fills that slot through Call,
 * and the finished request comes back through Notify.
 */
#include "net/clients/GeoIPService.h"

namespace KelvraLib::Impl {

GeoIPService::GeoIPService(Core::Networks::IWebSocket* socket_,
                           RequestsWorker* requests_,
                           ISession* sessionService,
                           int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "KelvraLib.Impl.GeoIPService") {
  // GetGeoIP must send this same route, or its answer would end in the warning in Notify.
  Answer<geoip::GetGeoDataByIPResponse>(GetGeoIpMethod, slot_);
}

void GeoIPService::GetGeoIP(Handler<geoip::GetGeoDataByIPResponse> callback) {
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetGeoIpMethod));
  metadata.RequiredSessionToken = false;
  metadata.Type = RequestType::SendViaBestHttp;
  geoip::GetGeoDataByIPRequest request;
  Call(std::move(metadata), "get geo data by ip is already running", slot_, request,
       std::move(callback));
}

void GeoIPService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (!Complete(request))
    _log->WarnFormat("unknown geoip method {0}", {request.Method()});
}

}  // namespace KelvraLib::Impl

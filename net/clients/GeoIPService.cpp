#include "net/clients/GeoIPService.h"

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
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

GeoIPService::GeoIPService(Core::Networks::IWebSocket* socket_,
                           RequestsWorker* requests_,
                           ISession* sessionService,
                           int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("KelvraLib.Impl.GeoIPService")) {}

void GeoIPService::GetGeoIP(Handler<geoip::GetGeoDataByIPResponse> callback) {
  if (Refused(*_log, slot_, callback, "get geo data by ip is already running"))
    return;
  slot_ = std::move(callback);
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetGeoIpMethod));
  metadata.RequiredSessionToken = false;
  metadata.Type = RequestType::SendViaBestHttp;
  geoip::GetGeoDataByIPRequest request;
  Queue(std::move(metadata), &request, false);
}

void GeoIPService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (request.Method() != GetGeoIpMethod) {
    _log->WarnFormat("unknown geoip method {0}", {request.Method()});
    return;
  }
  int32_t code = 0;
  auto answer = ParseAnswer<geoip::GetGeoDataByIPResponse>(request, code);
  InvokeHandler(code, answer ? &*answer : nullptr, slot_);
}

}  // namespace KelvraLib::Impl

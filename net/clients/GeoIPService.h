#pragma once
// GeoIPService: where the client's network address lies, over HTTP and
// without a session (it may run before sign-in). A second call while one
// runs is refused with RUNNING and a warning.
#include <memory>

#include "geoip/geoip.pb.h"

#include "net/services/SlottedService.h"

namespace KelvraLib {

class IGeoIPService {
 public:
  virtual ~IGeoIPService() = default;
  virtual void GetGeoIP(Impl::ServiceAbstract::Handler<geoip::GetGeoDataByIPResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class GeoIPService final : public SlottedService, public IGeoIPService {
 public:
  static constexpr std::string_view GetGeoIpMethod = "/geoip/GetGeoDataByIP";

  GeoIPService(Core::Networks::IWebSocket* socket,
               RequestsWorker* requests,
               ISession* sessionService,
               int32_t serviceGroupIndex);

  void GetGeoIP(Handler<geoip::GetGeoDataByIPResponse> callback) override;
  void Notify(IRequest& request) override;
  void Notify(const events::Event&) override {}

 private:
  Handler<geoip::GetGeoDataByIPResponse> slot_;
};

}  // namespace KelvraLib::Impl

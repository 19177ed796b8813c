#pragma once
// IConfigService: what the game transport needs of the network library's
// config client, which its facade does not offer yet.
// - GetLatestConfigViaCDN: fetches the config metadata (a CRC per config
//   id, kept as LastCrcFromMetadata), then the configs whose CRC differs
//   from the given ones; calls back once (the answer is null or empty when
//   nothing changed or the metadata failed).
// - GetDynamicItems: the back end's dynamic shop lots; a second call while
//   one runs is answered -3 at once.
// - OnNewDynamicItemsEvent: the back end pushed new dynamic lots.
// Main thread only.
#include <cstdint>
#include <map>

#include "core/events/IWeakEvent.h"
#include "requests/facade/ServiceCallback.h"

namespace config {
class GetConfigResponse;
class GetDynamicItemsResponse;
}  // namespace config

namespace CoreGame::NetTransports::Impl::Kelvra {

class IConfigService {
 public:
  virtual ~IConfigService() = default;

  virtual void GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                                     ServiceCallback<config::GetConfigResponse> callback) = 0;
  // Null until metadata arrived.
  virtual const std::map<uint32_t, uint32_t>* LastCrcFromMetadata() const = 0;
  virtual void GetDynamicItems(ServiceCallback<config::GetDynamicItemsResponse> callback) = 0;
  virtual IWeakEventArgs0& OnNewDynamicItemsEvent() = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra

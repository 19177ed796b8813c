#pragma once
// SubState_LoadConfigs: makes both config accessors anew, tells the server
// role the CRC of every cached game config (the client view-data configs
// come from the cache alone), stores what comes back and parses every
// config. An error while storing, checking or parsing leaves the step
// loading (only a desync restarts it); the answer's callback is weak, so an
// answer after the step was unloaded reaches nobody. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "app/states/SubState.h"
#include "core/events/WeakRef.h"
#include "requests/transports/TransportRecords.h"

namespace CoreGame::NetTransports {
class INetTransport;
}

namespace CoreGame::App {

class SubState_LoadConfigs final : public SubState {
 public:
  explicit SubState_LoadConfigs(NetTransports::INetTransport& transport);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::LoadConfigs; }

  // The version request: config id -> CRC of the cached copy (4294967295
  // for an entry without a valid payload).
  static std::map<uint32_t, uint32_t> BuildConfigsVersionRequest();
  void OnConfigLoaded(const std::vector<NetTransports::ConfigRecord>& freshConfigs);

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override { SetLoaded(false); }

 private:
  WeakRef<NetTransports::INetTransport> netTransport;
};

}  // namespace CoreGame::App

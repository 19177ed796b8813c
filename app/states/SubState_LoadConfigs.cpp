/*
 * Asks the transport for game configs by sending the CRCs of the cached ones, then hands whatever
 * comes back to the parser and reports the step loaded. Control returns to the app state between
 * the request and the answer, and the answer comes back through a weak delegate.
 */
#include "app/states/SubState_LoadConfigs.h"

#include "requests/transports/INetTransport.h"
#include "shell/config/AppClientConfigs.h"
#include "shell/config/AppGameConfigs.h"
#include "shell/config/ConfigUtils.h"

namespace CoreGame::App {

using NetTransports::ConfigRecord;

SubState_LoadConfigs::SubState_LoadConfigs(NetTransports::INetTransport& transport)
    : netTransport(&transport) {}

std::map<uint32_t, uint32_t> SubState_LoadConfigs::BuildConfigsVersionRequest() {
  std::map<uint32_t, uint32_t> request;
  // The cast to unsigned wraps a negative stored value, so -1 goes out as 4294967295.
  for (const auto& [configId, entry] : AppGameConfigs::Instance().ConfigsCache())
    request.emplace(static_cast<uint32_t>(configId), static_cast<uint32_t>(entry.crc()));
  return request;
}

void SubState_LoadConfigs::OnLoadStart() {
  CoreGameImpl::GameConfigsAccessor::CreateInstance();
  CoreGameImpl::ClientConfigsAccessor::CreateInstance();
  const std::map<uint32_t, uint32_t> request = BuildConfigsVersionRequest();
  NetTransports::INetTransport* transport = netTransport.Target();
  if (transport == nullptr)
    return;
  auto answer = WeakCallbacks().CreateDelegate<const std::vector<ConfigRecord>&>(
      [this](const std::vector<ConfigRecord>& fresh) { OnConfigLoaded(fresh); });
  // The lambda holds the delegate and not this, so the transport may keep it longer than the step
  // lives.
  transport->GetConfigs(request,
                        [answer](std::vector<ConfigRecord> fresh) { answer.Invoke(fresh); });
}

void SubState_LoadConfigs::OnConfigLoaded(const std::vector<ConfigRecord>& freshConfigs) {
  std::vector<FreshConfigData> fresh;
  fresh.reserve(freshConfigs.size());
  for (const ConfigRecord& record : freshConfigs)
    fresh.push_back(FreshConfigData{record.ConfigId, record.Crc, record.Payload});
  // Runs for an empty answer too, since the cached configs still have to be parsed.
  CoreGameImpl::ConfigUtils::InitAllConfigs(&fresh);
  SetLoaded(true);
}

}  // namespace CoreGame::App

#pragma once
// GatewaySettings: the gateway connection's settings asset
// ("App/SingletonsData/GatewaySettings", JSON). Every key is optional and
// named like its Config field ("SALT", "DH1PRIME", "connectionTimeout",
// "kcpMtu", ...); absent keys keep the protocol's defaults. A value of the
// wrong type or out of range throws from ReadJson (the loader reports it and
// the defaults stay in use). The network factory builds the transport with
// GatewaySettings::Instance().config.
#include <nlohmann/json.hpp>

#include "core/components/SettingsAssetSingleton.h"
#include "gateway/Config.h"

namespace NetProto {

class GatewaySettings : public CoreGame::SettingsAssetSingleton<GatewaySettings> {
 public:
  Config config;

  void ReadJson(const nlohmann::json& json) override;
  static Config FromJson(const nlohmann::json& json);
};

}  // namespace NetProto

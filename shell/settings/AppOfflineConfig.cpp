#include "shell/settings/AppOfflineConfig.h"

#include <nlohmann/json.hpp>

#include "shell/settings/AppSettings.h"
#include "shell/settings/SettingsJson.h"
#include "shell/settings/eTransportTypes.h"

namespace CoreGame {
bool AppOfflineConfig::IsTesterAttrSet() const {
  return isTesterAttrSet && IsOffline(AppSettings::Instance().TransportType());
}

void AppOfflineConfig::ReadJson(const nlohmann::json& json) {
  ReadField(json, "defaultPdataStage", defaultPdataStage);
  ReadField(json, "defaultGameStatePreset", defaultGameStatePreset);
  ReadField(json, "isTesterAttrSet", isTesterAttrSet);
  ReadField(json, "isSaveProfile", isSaveProfile);
  ReadField(json, "serverLagTime", serverLagTime);
  if (auto it = json.find("testingConfig"); it != json.end() && it->is_object())
    testingConfig.ReadJson(*it);
}

}  // namespace CoreGame

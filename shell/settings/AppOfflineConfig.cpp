#include "shell/settings/AppOfflineConfig.h"

#include <nlohmann/json.hpp>

#include "shell/settings/AppSettings.h"

namespace CoreGame {
namespace {

template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it != json.end() && !it->is_null())
    it->get_to(field);
}

bool IsOffline(eTransportTypes transport) {
  return transport == eTransportTypes::Offline;
}

}  // namespace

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

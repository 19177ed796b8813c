/*
 * Overlays the connection and reload timings with whatever the settings JSON supplies, so the
 * settings need to name just the durations that differ from the defaults.
 */
#include "shell/settings/AppResyncLoadingConfig.h"

#include <nlohmann/json.hpp>

#include "shell/settings/SettingsJson.h"

namespace CoreGame {
void AppResyncLoadingConfig::ReadJson(const nlohmann::json& json) {
  ReadField(json, "badConnectionDuration", badConnectionDuration);
  ReadField(json, "lostConnectionDuration", lostConnectionDuration);
  ReadField(json, "repeatLoadingCooldown", repeatLoadingCooldown);
  ReadField(json, "applicationNotActiveResyncDuration", applicationNotActiveResyncDuration);
}

}  // namespace CoreGame

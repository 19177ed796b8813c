#include "shell/settings/AppResyncLoadingConfig.h"

#include <nlohmann/json.hpp>

namespace CoreGame {
namespace {

template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it != json.end() && !it->is_null())
    it->get_to(field);
}

}  // namespace

void AppResyncLoadingConfig::ReadJson(const nlohmann::json& json) {
  ReadField(json, "badConnectionDuration", badConnectionDuration);
  ReadField(json, "lostConnectionDuration", lostConnectionDuration);
  ReadField(json, "repeatLoadingCooldown", repeatLoadingCooldown);
  ReadField(json, "applicationNotActiveResyncDuration", applicationNotActiveResyncDuration);
}

}  // namespace CoreGame

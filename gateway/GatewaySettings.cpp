/*
 * Builds a Config from JSON by starting with the defaults, overwriting the fields whose keys are
 * present and validating the result as a whole. Unknown keys are ignored, since lookups go from
 * field to key.
 */
#include "gateway/GatewaySettings.h"

#include "core/Exceptions.h"

namespace NetProto {

namespace {

template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
  const auto it = json.find(key);
  if (it == json.end())
    return;
  // A key that is present with null is not treated as absent: the conversion fails and throws like
  // any other wrong type.
  try {
    field = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    throw CoreGame::ArgumentException(
        std::string("Gateway setting ") + key + " has a value of the wrong type.", key);
  }
}

}  // namespace

Config GatewaySettings::FromJson(const nlohmann::json& json) {
  if (!json.is_object())
    throw CoreGame::ArgumentException("Gateway settings must be a JSON object.", "json");
  Config c;
  Read(json, "SALT", c.SALT);
  Read(json, "DH1PRIME", c.DH1PRIME);
  Read(json, "DH1BASE", c.DH1BASE);
  Read(json, "syncTimePingsCount", c.syncTimePingsCount);
  Read(json, "connectionTimeout", c.connectionTimeout);
  Read(json, "workingTimeout", c.workingTimeout);
  Read(json, "hearbeatDelayMs", c.hearbeatDelayMs);
  Read(json, "tickIdleMs", c.tickIdleMs);
  Read(json, "kcpNoDelay", c.kcpNoDelay);
  Read(json, "kcpInterval", c.kcpInterval);
  Read(json, "kcpResend", c.kcpResend);
  Read(json, "kcpNoCongestionControl", c.kcpNoCongestionControl);
  Read(json, "kcpSendWindow", c.kcpSendWindow);
  Read(json, "kcpReceiveWindow", c.kcpReceiveWindow);
  Read(json, "kcpMtu", c.kcpMtu);
  // Runs after all the reads because some rules join two fields, such as DH1BASE having to be
  // below DH1PRIME.
  c.Validate();
  return c;
}

void GatewaySettings::ReadJson(const nlohmann::json& json) {
  // FromJson throws before the assignment, so a bad document leaves the previous config whole.
  config = FromJson(json);
}

}  // namespace NetProto

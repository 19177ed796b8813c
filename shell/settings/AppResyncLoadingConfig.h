#pragma once
// AppResyncLoadingConfig: the timings of bad-connection notices and reloads,
// in seconds: bad connection after 3 s without an open WebSocket, lost after
// 15 s, a reload countdown of 6 s, and the inactivity desync after 60 s.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace CoreGame {

struct AppResyncLoadingConfig {
  uint32_t badConnectionDuration = 3;
  uint32_t lostConnectionDuration = 15;
  uint32_t repeatLoadingCooldown = 6;
  uint32_t applicationNotActiveResyncDuration = 60;

  uint32_t BadConnectionDuration() const { return badConnectionDuration; }
  uint32_t LostConnectionDuration() const { return lostConnectionDuration; }
  uint32_t RepeatLoadingCooldown() const { return repeatLoadingCooldown; }
  uint32_t ApplicationNotActiveResyncDuration() const { return applicationNotActiveResyncDuration; }

  void ReadJson(const nlohmann::json& json);
};

}  // namespace CoreGame

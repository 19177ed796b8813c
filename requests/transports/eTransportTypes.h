#pragma once
#include <cstdint>

namespace CoreGame::NetTransports {

// The settings' transport type; every value but Offline counts as online.
enum class eTransportTypes : int32_t {
  Offline = 0,
  Kelvra = 1,
};

}  // namespace CoreGame::NetTransports

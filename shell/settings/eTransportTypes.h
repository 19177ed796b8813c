#pragma once
// The game transport the settings choose: the local fake server (Offline) or
// the online back end (Kelvra). Every value but Offline counts as online.
#include <cstdint>

namespace CoreGame {

enum class eTransportTypes : int32_t {
  Offline = 0,
  Kelvra = 1,
};

inline bool IsOffline(eTransportTypes transport) {
  return transport == eTransportTypes::Offline;
}

// The back ends a build can talk to; values from 4 on select the custom
// address at index value - 4.
enum class eServerType : int32_t {
  Dev = 0,
  Stage = 1,
  Local = 2,
  Prod = 3,
};

}  // namespace CoreGame

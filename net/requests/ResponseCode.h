#pragma once
// ResponseCode: the library's own result codes. 200 is the only success.
#include <cstdint>

namespace KelvraLib {

class ResponseCode {
 public:
  static constexpr int32_t DEFAULT = 0;
  static constexpr int32_t RUNNING = -3;
  static constexpr int32_t FORCE_ABORTED = -4;

  static constexpr bool IsSuccessStatusCode(int64_t code) { return code == 200; }
  static constexpr bool IsCannotConnectToDestinationHost(int64_t code) {
    return code == 0 || code == 502 || code == 504;
  }
};

}  // namespace KelvraLib

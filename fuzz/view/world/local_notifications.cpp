// The notification service's schedule file from any bytes: the reader either
// refuses the text or gives a schedule, without crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "view/world/services/JsonLocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)CoreGame::JsonLocalNotifications::Parse(text);
  return 0;
}

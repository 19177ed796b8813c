// "TempLogQueue.dat" as it may be found at start: read as a saved queue,
// and what was read written out again as records and as a file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/logshipping/LogRecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto queue = KelvraLib::ReadQueue(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!queue)
    return 0;
  for (const auto& record : *queue)
    (void)KelvraLib::RecordLine(record);
  (void)KelvraLib::WriteQueue(*queue);
  return 0;
}

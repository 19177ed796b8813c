#pragma once
// ShipperOptions: a full buffer is BufferSize records (also the largest
// batch); a new record is dropped when the queue already holds more than
// MaxQueueSize; the timed send runs every BufferTimeLimit milliseconds of
// the local clock (5 s).
#include <cstdint>

#include "net/logshipping/BulkSenderOptions.h"

namespace KelvraLib {

struct ShipperOptions {
  int32_t BufferSize = 100;
  int32_t MaxQueueSize = 2000;
  int64_t BufferTimeLimit = 5000;
  bool Debug = false;
  KelvraLib::BulkSenderOptions BulkSenderOptions;
};

}  // namespace KelvraLib

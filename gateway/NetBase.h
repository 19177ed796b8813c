#pragma once
// NetBase: a gateway message body. Pack appends the fields in wire order;
// each message class also has a static UnPack(reader) that reads them back
// and a kMinSize, the fewest body bytes it can be read from.
#include "gateway/ByteArray.h"

namespace NetProto::Proto {

class NetBase {
 public:
  virtual ~NetBase() = default;
  virtual void Pack(ByteArray& w) const = 0;
};

}  // namespace NetProto::Proto

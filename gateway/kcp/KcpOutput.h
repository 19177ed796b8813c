#pragma once
// KcpOutput: where an engine hands each datagram it wants sent. The buffer's
// readable bytes are the datagram; it is valid only during the call.
#include "gateway/kcp/KcpBuffer.h"

namespace KcpLib {

class Kcp;

class KcpOutput {
 public:
  virtual ~KcpOutput() = default;
  virtual void output(const KcpBuffer& buffer, Kcp& kcp, void* user) = 0;
};

}  // namespace KcpLib

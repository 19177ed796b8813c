// Fuzzes the KCP engine's datagram input: the bytes are a sequence of
// datagrams, each prefixed by one length byte, fed to an engine of
// conversation 7 between updates. Nothing reads out of bounds, and whatever
// PeekSize announces Recv delivers exactly.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gateway/kcp/Kcp.h"

namespace {

class Sink : public KcpLib::KcpOutput {
 public:
  void output(const KcpLib::KcpBuffer& buffer, KcpLib::Kcp& kcp, void*) override {
    if (buffer.ReadableBytes() > kcp.Mtu())
      std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sink sink;
  KcpLib::Kcp kcp(7, &sink, nullptr);
  kcp.NoDelay(1, 20, 1, 1);
  kcp.WndSize(32, 32);
  kcp.SetMtu(1200);
  const uint8_t message[3] = {1, 2, 3};
  kcp.Send(message);
  std::span<const uint8_t> rest(data, size);
  int32_t now = 0;
  while (!rest.empty()) {
    const size_t length = std::min<size_t>(rest[0], rest.size() - 1);
    const int result = kcp.Input(rest.subspan(1, length));
    if (result > 0 || result < -3)
      std::abort();
    rest = rest.subspan(1 + length);
    now += 10;
    kcp.Update(now);
    int peek;
    while ((peek = kcp.PeekSize()) >= 0) {
      KcpLib::KcpBuffer buffer(static_cast<size_t>(peek));
      if (kcp.Recv(buffer) != peek || buffer.ReadableBytes() != static_cast<size_t>(peek))
        std::abort();
    }
  }
  return 0;
}

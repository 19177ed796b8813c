// The gateway path's hot loops: the KCP engine carrying messages engine to
// engine over a lossless in-memory link, the codec framing and enciphering a
// game message and reading one back, and the cipher alone.
#include <deque>
#include <vector>

#include <benchmark/benchmark.h>

#include "gateway/NetCore.h"
#include "gateway/Rc4.h"
#include "gateway/game_message.h"
#include "gateway/kcp/Kcp.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One direction of the link. Datagrams leave in the order they came and none is dropped, so the
// engines are timed without loss recovery.
class Wire : public KcpLib::KcpOutput {
 public:
  void output(const KcpLib::KcpBuffer& buffer, KcpLib::Kcp&, void*) override {
    // Copied into a vector of its own, so the datagram does not depend on what the engine does
    // with its buffer afterwards.
    datagrams.emplace_back(buffer.Readable().begin(), buffer.Readable().end());
  }
  std::deque<Bytes> datagrams;
};

void BM_KcpTransfer(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  Wire toB, toA;
  // Both ends take the same conversation number, because KCP refuses input that belongs to another
  // conversation.
  KcpLib::Kcp a(1, &toB, nullptr), b(1, &toA, nullptr);
  for (auto* k : {&a, &b}) {
    // In KCP's order: no-delay mode on, a 20 ms flush interval, fast resend after one skip,
    // congestion control off.
    k->NoDelay(1, 20, 1, 1);
    k->WndSize(32, 32);
    // KCP's 24-byte header leaves 1176 bytes per segment, so the 8192-byte message travels as 7
    // segments, well inside the window of 32.
    k->SetMtu(1200);
  }
  const Bytes message(size, 0x5A);
  KcpLib::KcpBuffer received(size);
  // Simulated milliseconds, moved by the loop itself, so no real waiting enters the timing.
  int32_t now = 0;
  for (auto _ : state) {
    a.Send(message);
    // One flush interval per message: send, deliver, acknowledge.
    now += 20;
    a.Update(now);
    while (!toB.datagrams.empty()) {
      b.Input(toB.datagrams.front());
      toB.datagrams.pop_front();
    }
    // This update sends b's acknowledgements into toA. Feeding them to a before the next message
    // frees its send window; left undelivered, they would let unacknowledged segments pile up.
    b.Update(now);
    if (b.Recv(received) != static_cast<int>(size))
      state.SkipWithError("message lost");
    while (!toA.datagrams.empty()) {
      a.Input(toA.datagrams.front());
      toA.datagrams.pop_front();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_KcpTransfer)->Arg(64)->Arg(1024)->Arg(8192);

// Does no I/O and asks for no updates, so the benchmark times the codec without a network.
class Sink : public NetProto::IGatewaySocket {
 public:
  void Connect(const std::string&, uint16_t) override {}
  void Send(std::vector<uint8_t> message) override { last = std::move(message); }
  void Update() override {}
  bool NeedUpdate() const override { return false; }
  void WaitForWork(std::chrono::milliseconds) override {}
  void Close() override {}
  std::shared_ptr<const NetProto::ResolvedAddresses> DNSResolver() const override {
    return nullptr;
  }
  Bytes last;
};

void BM_CodecFrameRoundTrip(benchmark::State& state) {
  // Null until the core asks the factory for a socket. Afterwards it only borrows: the object
  // lives as long as the core keeps the shared_ptr.
  Sink* sink = nullptr;
  NetProto::NetCore core(
      5000, NetProto::Config{},
      [&](NetProto::IGatewaySocket::MessageHandler, int64_t) {
        auto s = std::make_shared<Sink>();
        sink = s.get();
        return s;
      },
      [] { return 0x2468ACEu; });
  core.Connect("127.0.0.1", 1);
  core.Encrypt(12345, 67890);
  size_t delivered = 0;
  core.RegisterAction(NetProto::Api::ENetMsgId::game_message_ack,
                      [&](const std::any&) { ++delivered; });
  NetProto::Proto::game_message message;
  message.payload.assign(static_cast<size_t>(state.range(0)), 0x42);
  // A gateway frame of the same size to read back (its bytes are only
  // deciphered garbage after the first pass, still a complete frame).
  Bytes incoming{0, 0, 0x03, 0xEA, 0, 0};
  // The lengths are big-endian. For a 1024-byte payload, body is 1026 and the first field is 1028
  // (04 04), all that follows that field; bytes 4 and 5 hold 1024 (04 00). Payloads over 65,531
  // bytes would not fit the first field.
  const size_t body = message.payload.size() + 2;
  incoming[0] = static_cast<uint8_t>((body + 2) >> 8);
  incoming[1] = static_cast<uint8_t>(body + 2);
  incoming[4] = static_cast<uint8_t>(message.payload.size() >> 8);
  incoming[5] = static_cast<uint8_t>(message.payload.size());
  incoming.resize(incoming.size() + message.payload.size(), 0x24);
  Bytes frame;
  for (auto _ : state) {
    core.Send(NetProto::Api::ENetMsgId::game_message_req, &message);
    // Each read gets a fresh copy, so no pass starts from bytes an earlier one changed. The copy
    // is part of the measured time.
    frame = incoming;
    core.HandleData(frame);
    benchmark::DoNotOptimize(sink->last.data());
  }
  // Counts the payload once, although an iteration both sends a message and reads one.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.payload.size()));
}
BENCHMARK(BM_CodecFrameRoundTrip)->Arg(64)->Arg(1024);

void BM_Rc4(benchmark::State& state) {
  NetProto::Rc4 cipher(Bytes{'k', 'v', '1', '2', '3'});
  Bytes data(static_cast<size_t>(state.range(0)), 1);
  for (auto _ : state) {
    // The data is transformed in place and the key stream runs on between iterations, so the
    // contents keep changing; RC4's work per byte does not depend on them.
    cipher.Transform(data);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Rc4)->Arg(1024);

}  // namespace

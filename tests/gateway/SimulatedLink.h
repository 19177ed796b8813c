#pragma once
// SimulatedLink: a one-way datagram link with a virtual clock that drops,
// duplicates and delays (and so reorders) datagrams, every choice drawn from
// the engine's seedable random source, so a seed replays the same run.
// KcpPeer: one engine whose output goes onto a link.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/Random.h"
#include "gateway/kcp/Kcp.h"

namespace NetTest {

// The engine clock wraps: add without signed overflow.
inline int32_t WrapAdd(int32_t time, int32_t delta) {
  return static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(delta));
}

struct LinkProfile {
  float drop = 0.0f;
  float duplicate = 0.0f;
  int32_t minDelayMs = 1;
  int32_t maxDelayMs = 1;  // exclusive upper bound is max + 1
};

class SimulatedLink {
 public:
  SimulatedLink(Engine::IRandom& random, LinkProfile profile)
      : random_(random), profile_(profile) {}

  void Send(std::span<const uint8_t> datagram, int32_t now) {
    ++sent;
    if (random_.Value() < profile_.drop) {
      ++dropped;
      return;
    }
    const int copies = random_.Value() < profile_.duplicate ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
      const int32_t delay = random_.Range(profile_.minDelayMs, profile_.maxDelayMs + 1);
      inFlight_.push_back({WrapAdd(now, delay), order_++, {datagram.begin(), datagram.end()}});
    }
  }

  // Hands every datagram due by `now` to `deliver`, earliest first.
  void DeliverDue(int32_t now, const std::function<void(std::span<const uint8_t>)>& deliver) {
    std::vector<Datagram> due;
    auto it = std::partition(inFlight_.begin(), inFlight_.end(), [now](const Datagram& d) {
      return static_cast<int32_t>(static_cast<uint32_t>(d.at) - static_cast<uint32_t>(now)) > 0;
    });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(inFlight_.end()));
    inFlight_.erase(it, inFlight_.end());
    std::sort(due.begin(), due.end(), [](const Datagram& a, const Datagram& b) {
      return a.at != b.at ? static_cast<int32_t>(static_cast<uint32_t>(a.at) -
                                                 static_cast<uint32_t>(b.at)) < 0
                          : a.order < b.order;
    });
    for (const auto& d : due)
      deliver(d.bytes);
  }

  size_t InFlight() const { return inFlight_.size(); }

  size_t sent = 0;
  size_t dropped = 0;

 private:
  struct Datagram {
    int32_t at;
    uint64_t order;
    std::vector<uint8_t> bytes;
  };
  Engine::IRandom& random_;
  LinkProfile profile_;
  std::vector<Datagram> inFlight_;
  uint64_t order_ = 0;
};

class KcpPeer : public KcpLib::KcpOutput {
 public:
  KcpPeer(uint32_t conv, SimulatedLink& out, const int32_t& clock)
      : kcp(conv, this, nullptr), out_(out), clock_(clock) {}

  void output(const KcpLib::KcpBuffer& buffer, KcpLib::Kcp&, void*) override {
    datagrams.emplace_back(buffer.Readable().begin(), buffer.Readable().end());
    out_.Send(buffer.Readable(), clock_);
  }

  // Every complete message, in order.
  void Drain() {
    int size;
    while ((size = kcp.PeekSize()) >= 0) {
      KcpLib::KcpBuffer buffer(static_cast<size_t>(size));
      if (kcp.Recv(buffer) < 0)
        break;
      received.emplace_back(buffer.Readable().begin(), buffer.Readable().end());
    }
  }

  void UseGatewaySettings() {
    kcp.NoDelay(1, 20, 1, 1);
    kcp.WndSize(32, 32);
    kcp.SetMtu(1200);
  }

  KcpLib::Kcp kcp;
  std::vector<std::vector<uint8_t>> received;
  std::vector<std::vector<uint8_t>> datagrams;

 private:
  SimulatedLink& out_;
  const int32_t& clock_;
};

}  // namespace NetTest

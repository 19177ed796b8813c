#pragma once
// RttSample: one clock-synchronisation sample from the four times of a
// heartbeat (client send t0, gateway receive t1, gateway send t2, client
// receive t3): rtt = (t3 - t2) + (t1 - t0); latency = rtt / 2 (toward zero);
// serverTimeOffset = (t1 - t0) - latency, what to add to the client's clock
// to get the gateway's. Samples order by rtt.
#include <cstdint>
#include <string>

namespace Core::Networks {

struct RttSample {
  int64_t rtt = 0;
  int64_t serverTimeOffset = 0;
  int64_t latency = 0;

  static RttSample FromTimes(int64_t t0, int64_t t1, int64_t t2, int64_t t3) {
    RttSample s;
    s.rtt = (t3 - t2) + (t1 - t0);
    s.latency = s.rtt / 2;
    s.serverTimeOffset = (t1 - t0) - s.latency;
    return s;
  }
  int CompareTo(const RttSample& other) const {
    return rtt < other.rtt ? -1 : (rtt > other.rtt ? 1 : 0);
  }
  // "RttSample(rtt 40, latency 20, serverOffset 380)"
  std::string ToString() const;

  friend bool operator==(const RttSample&, const RttSample&) = default;
};

}  // namespace Core::Networks

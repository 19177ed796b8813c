#pragma once
// The largest allocation on a client's I/O thread (the counting allocator
// counts per thread): reset it before the work, read it after.
#include <cstddef>
#include <future>

#include "net/io/NetClient.h"
#include "tests/support/CountingAllocator.h"

namespace NetTest {

inline void ResetIoLargestAllocation(NetIo::NetClient& client) {
  client.Gate()->Post([] { CoreGameTest::ResetThreadLargestAllocation(); });
}

inline size_t IoLargestAllocation(NetIo::NetClient& client) {
  std::promise<size_t> largest;
  client.Gate()->Post([&] { largest.set_value(CoreGameTest::ThreadLargestAllocation()); });
  return largest.get_future().get();
}

}  // namespace NetTest

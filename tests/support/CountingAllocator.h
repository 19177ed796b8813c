#pragma once
// Heap-allocation counting for tests of the core test binary.
//
// CountingAllocator.cpp replaces the global operator new/delete of the binary
// with versions that count every allocation made on the calling thread. A
// ScopedAllocationCounter reads how many allocations happened on this thread
// since it was created:
//
//   CoreGameTest::ScopedAllocationCounter allocs;
//   cycle.FrameUpdate();
//   EXPECT_EQ(allocs.Count(), 0u);
//
// Counting is per thread, so other threads of the process do not disturb it.
#include <cstddef>

namespace CoreGameTest {

// Allocations made on this thread since the program started.
size_t ThreadAllocationCount();

// The largest single allocation (bytes) on this thread since the last reset.
size_t ThreadLargestAllocation();
void ResetThreadLargestAllocation();

class ScopedAllocationCounter {
 public:
  ScopedAllocationCounter() : start_(ThreadAllocationCount()) {}
  size_t Count() const { return ThreadAllocationCount() - start_; }
  void Reset() { start_ = ThreadAllocationCount(); }

 private:
  size_t start_;
};

}  // namespace CoreGameTest

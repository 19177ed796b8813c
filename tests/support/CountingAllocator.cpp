// Global operator new/delete replacements that count allocations per thread.
// Only the allocating forms count; every form forwards to malloc/free (or the
// aligned allocator), so new/delete pairs stay consistent for the sanitizers.
#include "tests/support/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// Constant-initialised integers need no setup at run time, so touching them inside operator new
// cannot call operator new again.
thread_local size_t tAllocations = 0;
thread_local size_t tLargest = 0;

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a request that ends in bad_alloc counts too.
  ++tAllocations;
  if (size > tLargest)
    tLargest = size;
  // malloc(0) may return null, which the loop below would take for lack of memory. tLargest has
  // already been updated with the size asked for.
  if (size == 0)
    size = 1;
  for (;;) {
    if (void* p = std::malloc(size))
      return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler)
      throw std::bad_alloc();
    // A new-handler may free memory, install another handler or throw, so the loop tries again
    // after it returns.
    handler();
  }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  ++tAllocations;
  if (size > tLargest)
    tLargest = size;
  auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc can reject alignments smaller than a pointer, so small ones are raised.
  if (alignment < sizeof(void*))
    alignment = sizeof(void*);
  if (size == 0)
    size = 1;
  // Rounds up to a multiple of the alignment, as aligned_alloc wants: 20 bytes at 16 become (20 +
  // 15) / 16 * 16 = 32. tLargest keeps the 20.
  size = (size + alignment - 1) / alignment * alignment;
  for (;;) {
    if (void* p = std::aligned_alloc(alignment, size))
      return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler)
      throw std::bad_alloc();
    handler();
  }
}

}  // namespace

namespace CoreGameTest {
size_t ThreadAllocationCount() {
  return tAllocations;
}
size_t ThreadLargestAllocation() {
  return tLargest;
}
// Leaves tAllocations alone, so counters that are already open keep their starting point.
void ResetThreadLargestAllocation() {
  tLargest = 0;
}
}  // namespace CoreGameTest

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    // Also swallows whatever a new-handler throws, since a noexcept function must not let it out.
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the aligned forms need nothing
// special.
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

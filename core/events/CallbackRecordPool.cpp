#include "core/events/CallbackRecordPool.h"

#include <array>
#include <atomic>

#include "engine/platform/Sanitizers.h"

#if defined(GAME_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace CoreGame::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = kLargestRecordBlock / kGranule;
// A burst of listeners (a level's start-up) should not stay held for ever.
constexpr std::size_t kMostKeptPerClass = 4096;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeList {
  FreeBlock* head = nullptr;
  std::size_t count = 0;
};

// Constant-initialised and never destroyed: records freed by static
// destructors at exit still find their list.
constinit std::array<FreeList, kClasses> lists{};
constinit std::atomic_flag locked{};

class Lock {
 public:
  Lock() {
    while (locked.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { locked.clear(std::memory_order_release); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

std::size_t ClassOf(std::size_t bytes) {
  return (bytes + kGranule - 1) / kGranule - 1;
}

// A waiting block is poisoned past its link, so a use after free of a
// record still trips the address sanitizer.
void PoisonWaiting(void* block, std::size_t size) {
#if defined(GAME_ADDRESS_SANITIZER)
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock),
                            size - sizeof(FreeBlock));
#else
  (void)block;
  (void)size;
#endif
}

void UnpoisonTaken(void* block, std::size_t size) {
#if defined(GAME_ADDRESS_SANITIZER)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace

void* AllocateRecordBlock(std::size_t bytes) {
  const std::size_t cls = ClassOf(bytes);
  const std::size_t size = (cls + 1) * kGranule;
  {
    Lock lock;
    FreeList& list = lists[cls];
    if (FreeBlock* block = list.head) {
      list.head = block->next;
      --list.count;
      UnpoisonTaken(block, size);
      return block;
    }
  }
  return ::operator new(size);
}

void FreeRecordBlock(void* block, std::size_t bytes) noexcept {
  const std::size_t cls = ClassOf(bytes);
  const std::size_t size = (cls + 1) * kGranule;
  {
    Lock lock;
    FreeList& list = lists[cls];
    if (list.count < kMostKeptPerClass) {
      auto* waiting = static_cast<FreeBlock*>(block);
      waiting->next = list.head;
      list.head = waiting;
      ++list.count;
      PoisonWaiting(block, size);
      return;
    }
  }
  ::operator delete(block);
}

}  // namespace CoreGame::detail

#include "engine/platform/RecycledBlocks.h"

namespace Engine::RecycledBlocks {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool cUseHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool cUseHeap = true;
#else
constexpr bool cUseHeap = false;
#endif
#else
constexpr bool cUseHeap = false;
#endif

constexpr std::size_t cClasses = cMaxBlock / cGranule;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so it can still be read while (and after) the
// thread's lists are destroyed: a block asked for or released then comes
// from or goes to the heap.
enum class ListsState { NotMade, Alive, Gone };
thread_local ListsState tListsState = ListsState::NotMade;

struct FreeLists {
  FreeLists() { tListsState = ListsState::Alive; }
  ~FreeLists() {
    tListsState = ListsState::Gone;
    for (FreeBlock*& head : heads) {
      while (head != nullptr) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }
  FreeBlock* heads[cClasses] = {};
  std::size_t count = 0;
};

thread_local FreeLists tLists;

std::size_t ClassOf(std::size_t size) {
  return (size == 0 ? 0 : size - 1) / cGranule;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (cUseHeap || size > cMaxBlock || tListsState == ListsState::Gone)
    return ::operator new(size);
  const std::size_t index = ClassOf(size);
  FreeLists& lists = tLists;
  if (FreeBlock* block = lists.heads[index]) {
    lists.heads[index] = block->next;
    --lists.count;
    return block;
  }
  // A new block has its class's whole size, so it serves any size of it.
  return ::operator new((index + 1) * cGranule);
}

void Release(void* block, std::size_t size) noexcept {
  if (block == nullptr)
    return;
  if (cUseHeap || size > cMaxBlock || tListsState != ListsState::Alive) {
    ::operator delete(block);
    return;
  }
  FreeLists& lists = tLists;
  auto* freed = static_cast<FreeBlock*>(block);
  const std::size_t index = ClassOf(size);
  freed->next = lists.heads[index];
  lists.heads[index] = freed;
  ++lists.count;
}

std::size_t FreeCount() {
  return tListsState == ListsState::Alive ? tLists.count : 0;
}

}  // namespace Engine::RecycledBlocks

#include "engine/platform/RecycledBlocks.h"

#include <string>
#include <utility>

#include "engine/platform/RecycledTexts.h"
#include "engine/platform/Sanitizers.h"

namespace Engine::RecycledBlocks {
namespace {

#if defined(GAME_ADDRESS_SANITIZER)
constexpr bool cUseHeap = true;
#else
constexpr bool cUseHeap = false;
#endif

constexpr std::size_t cClasses = cMaxBlock / cGranule;
// How many trim intervals a block must stay free through to go back.
constexpr std::size_t cIdleTrims = 8;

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
  std::size_t counts[cClasses] = {};
  // The fewest waiting in each class since the last trim: the blocks none
  // of those frames needed. None before the first trim.
  std::size_t idle[cClasses] = {};
  // The same for each of the intervals before (a ring, `oldest` next to be
  // replaced), less what trims gave back since: together with `idle`, the
  // blocks none of the last cIdleTrims intervals needed.
  std::size_t pastIdle[cIdleTrims - 1][cClasses] = {};
  std::size_t oldest = 0;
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
    if (--lists.counts[index] < lists.idle[index])
      lists.idle[index] = lists.counts[index];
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
  ++lists.counts[index];
}

std::size_t Trim() {
  if (cUseHeap || tListsState != ListsState::Alive)
    return 0;
  FreeLists& lists = tLists;
  std::size_t returned = 0;
  constexpr std::size_t past = cIdleTrims - 1;
  for (std::size_t index = 0; index < cClasses; ++index) {
    const std::size_t waiting = lists.counts[index];
    const std::size_t kept = cKeptBytes / ((index + 1) * cGranule);
    const std::size_t surplus = waiting > kept ? waiting - kept : 0;
    std::size_t idle = lists.idle[index];
    for (std::size_t k = 0; k < past; ++k)
      if (lists.pastIdle[k][index] < idle)
        idle = lists.pastIdle[k][index];
    const std::size_t going = idle < surplus ? idle : surplus;
    if (going > 0) {
      // The idle ones lie at the tail: the head is what was released last.
      FreeBlock** link = &lists.heads[index];
      for (std::size_t k = waiting - going; k > 0; --k)
        link = &(*link)->next;
      FreeBlock* block = *link;
      *link = nullptr;
      while (block != nullptr) {
        FreeBlock* next = block->next;
        ::operator delete(block);
        block = next;
      }
      lists.counts[index] -= going;
      lists.count -= going;
      returned += going;
      // The blocks that went were idle in every interval remembered.
      for (std::size_t k = 0; k < past; ++k)
        lists.pastIdle[k][index] -= going;
      lists.idle[index] -= going;
    }
    if constexpr (past > 0)
      lists.pastIdle[lists.oldest][index] = lists.idle[index];
    lists.idle[index] = lists.counts[index];
  }
  if constexpr (past > 0)
    lists.oldest = (lists.oldest + 1) % past;
  return returned;
}

std::size_t FreeCount() {
  return tListsState == ListsState::Alive ? tLists.count : 0;
}

std::size_t FreeCountOf(std::size_t size) {
  if (size > cMaxBlock || tListsState != ListsState::Alive)
    return 0;
  return tLists.counts[ClassOf(size)];
}

}  // namespace Engine::RecycledBlocks

// Texts are kept in this source rather than one of their own: a new engine
// source would regroup every later batch of the unity build (and move its
// hot code).
namespace Engine::RecycledTexts {
namespace {

// Trivially destructible, so it can still be read while (and after) the
// thread's list is destroyed.
enum class ListState { NotMade, Alive, Gone };
thread_local ListState tListState = ListState::NotMade;

struct KeptList {
  KeptList() { tListState = ListState::Alive; }
  ~KeptList() { tListState = ListState::Gone; }
  std::string texts[cKeptTexts];
  std::size_t count = 0;
};

thread_local KeptList tList;

bool HeapHeld(const std::string& text) {
  return text.capacity() > std::string().capacity();
}

}  // namespace

void Keep(std::string& text) noexcept {
  if (!HeapHeld(text) || tListState == ListState::Gone) {
    text = std::string();
    return;
  }
  KeptList& list = tList;
  if (list.count == cKeptTexts) {
    text = std::string();
    return;
  }
  text.clear();
  list.texts[list.count++].swap(text);
}

void Assign(std::string& out, std::string_view text) {
  if (text.size() > out.capacity() && tListState != ListState::Gone) {
    KeptList& list = tList;
    // The newest first: the buffer most likely still in the cache.
    for (std::size_t i = list.count; i-- > 0;) {
      if (list.texts[i].capacity() < text.size())
        continue;
      std::string taken;
      taken.swap(list.texts[i]);
      list.texts[i].swap(list.texts[--list.count]);
      if (HeapHeld(out))
        Keep(out);
      out.swap(taken);
      break;
    }
  }
  out.assign(text);
}

std::string Make(std::string_view text) {
  std::string made;
  Assign(made, text);
  return made;
}

std::size_t KeptCount() {
  return tListState == ListState::Alive ? tList.count : 0;
}

}  // namespace Engine::RecycledTexts

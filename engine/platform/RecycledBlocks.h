#pragma once
// RecycledBlocks: storage for the small objects a running game makes and
// drops all the time (tweens, AI steps, life tokens), so that a steady
// frame asks the heap for nothing once the game has run a while.
//
// - Blocks of up to cMaxBlock bytes, in classes of cGranule bytes, go back
//   to a free list of the thread that releases them and are handed out
//   again for the same class; they return to the heap when that thread
//   ends. Larger blocks come from the heap and go back at once.
// - Trim (the runtime calls it every cTrimFrames frames, at the end of the
//   frame) gives back to the heap the blocks of a class that stayed free
//   through the last eight intervals (their fewest waiting), keeping
//   cKeptBytes of each class. A block handed out in any of them is kept, so
//   a steady game, which asks again for what it asked for a while ago (a
//   customer comes every few intervals), takes nothing from the heap; a
//   peak (a load, a crowd) goes back once eight intervals passed without it.
// - Under AddressSanitizer every block comes from the heap, so a use after
//   free is still caught.
// - RecycledStorage: a base whose class-scope new and delete use the blocks
//   for the class and every class derived from it (the deleting destructor
//   passes the dynamic size: the hierarchy needs a virtual destructor).
// - RecycledAllocator: the same for allocate_shared and containers.
#include <cstddef>
#include <new>

namespace Engine {

namespace RecycledBlocks {

inline constexpr std::size_t cGranule = 16;
inline constexpr std::size_t cMaxBlock = 512;
inline constexpr std::size_t cKeptBytes = 4096;
inline constexpr int cTrimFrames = 1024;

void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;
// This thread's lists; how many blocks went back to the heap.
std::size_t Trim();
// Blocks waiting on this thread's free lists, in all or in the class of
// `size` (for tests).
std::size_t FreeCount();
std::size_t FreeCountOf(std::size_t size);

}  // namespace RecycledBlocks

class RecycledStorage {
 public:
  static void* operator new(std::size_t size) { return RecycledBlocks::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    RecycledBlocks::Release(block, size);
  }
};

template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned types use the heap");
  T* allocate(std::size_t n) { return static_cast<T*>(RecycledBlocks::Allocate(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept {
    RecycledBlocks::Release(block, n * sizeof(T));
  }
  template <class U>
  bool operator==(const RecycledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Engine

#pragma once
// Blocks for callback records (a record and its shared_ptr control block in
// one piece). Widgets subscribe anew each time they are shown and drop their
// records when hidden, so records come and go in steady numbers; a freed
// block waits in a free list of its size for the next record instead of
// going back to the heap. Blocks are rounded to 16 bytes; larger than
// kLargestBlock, and arrays, use the heap.
// Any thread may allocate and free (the lists take a short lock).
#include <cstddef>
#include <memory>
#include <new>

namespace CoreGame {

namespace detail {
inline constexpr std::size_t kLargestRecordBlock = 512;
void* AllocateRecordBlock(std::size_t bytes);
void FreeRecordBlock(void* block, std::size_t bytes) noexcept;
}  // namespace detail

// The allocator that std::allocate_shared takes for callback records.
template <class T>
class CallbackRecordAllocator {
 public:
  using value_type = T;

  CallbackRecordAllocator() = default;
  template <class U>
  CallbackRecordAllocator(const CallbackRecordAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1 && kPooled)
      return static_cast<T*>(detail::AllocateRecordBlock(sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1 && kPooled) {
      detail::FreeRecordBlock(p, sizeof(T));
      return;
    }
    std::allocator<T>().deallocate(p, n);
  }

  template <class U>
  friend bool operator==(const CallbackRecordAllocator&, const CallbackRecordAllocator<U>&) {
    return true;
  }

 private:
  static constexpr bool kPooled =
      sizeof(T) <= detail::kLargestRecordBlock && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
};

}  // namespace CoreGame

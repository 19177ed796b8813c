/*
 * Passes spare string buffers between callers by swapping, through a per-thread stack. Keep pushes
 * an emptied text's buffer; Assign takes the newest one large enough and hands the target's old
 * buffer to Keep. Both check the list state first, so the list is not touched once destroyed.
 */
#include "engine/platform/RecycledTexts.h"

#include <utility>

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
  // Slots from count on hold no heap buffer, so the swap leaves the caller's text without one.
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
      // The last entry fills the gap: taking slot 1 of 4 moves slot 3 there and leaves count 3.
      list.texts[i].swap(list.texts[--list.count]);
      // The slot just freed guarantees that Keep has room.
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

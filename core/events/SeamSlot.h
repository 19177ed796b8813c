#pragma once
// SeamSlot<I>: the one place a seam keeps the object that implements it.
// An implementer with a life token (a component) is held weakly and reads
// as gone once it is destroyed; a plain one (a test fake, a service the
// application owns) is held as a plain pointer until it is replaced or
// cleared. Set(nullptr) and Reset() clear it. Main thread only.
#include <cstddef>

#include "core/events/WeakRef.h"

namespace CoreGame {

template <class I>
class SeamSlot {
 public:
  I* Get() const {
    if (I* held = weak_.Target())
      return held;
    return plain_;
  }

  template <class U>
  void Set(U* implementer) {
    Reset();
    if constexpr (HasLifeToken<U>)
      weak_ = WeakRef<I>(implementer);
    else
      plain_ = implementer;
  }
  void Set(std::nullptr_t) { Reset(); }
  void Reset() {
    weak_.Reset();
    plain_ = nullptr;
  }

 private:
  WeakRef<I> weak_;
  I* plain_ = nullptr;
};

}  // namespace CoreGame

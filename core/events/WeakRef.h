#pragma once
// WeakRef<T>: a non-owning reference to an object that has a life token
// (anything with GetLifeToken(), such as Engine::WeakReferenceable and the
// engine's scene objects and components).
//
// IsAlive is true while the target's token lives: a target that is destroyed,
// or that the engine destroyed while others still hold it, reads as gone.
// Target() is the target when it is alive and is a T, else null. The type test
// is made once, at construction (a WeakRef made inside the target's own
// constructor sees only the part built so far). A default WeakRef refers to
// nothing and is never alive. Main thread only.
#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/scene/LifeToken.h"

namespace CoreGame {

template <class U>
concept HasLifeToken = requires(const U& u) {
  { u.GetLifeToken() } -> std::convertible_to<const Engine::LifeToken&>;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}

  template <class U>
  requires HasLifeToken<U> WeakRef(U* target) {
    if (!target)
      return;
    state_ = target->GetLifeToken().State();
    if constexpr (std::is_convertible_v<U*, T*>) {
      target_ = target;
    } else if constexpr (std::is_polymorphic_v<U> && std::is_class_v<T>) {
      target_ = dynamic_cast<T*>(target);
    }
  }

  template <class U>
  requires HasLifeToken<U> WeakRef(U& target) : WeakRef(&target) {}

  bool IsAlive() const { return state_ && state_->alive; }
  T* Target() const { return IsAlive() ? target_ : nullptr; }
  void Reset() {
    target_ = nullptr;
    state_.reset();
  }

  // Same referent (by token), alive or not.
  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.state_ == b.state_; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const Engine::LifeState> state_;
};

}  // namespace CoreGame

#pragma once
// Life token: the small shared control block behind every weak reference.
//
// An object that can be referred to weakly owns a LifeToken (as a member or
// through a base such as Engine::Object). Weak references copy the token's
// state pointer; the owner kills the token when it is destroyed (or earlier,
// when the engine destroys a scene object that is still referenced), and from
// that moment every holder reads the object as gone.
//
// The token dies first. A token held in a base class would otherwise die in
// the base destructor, after every derived member is gone, and a weak holder
// called meanwhile (by a member's destructor, or by the destructor body)
// would see a half-destroyed object as alive. So the most-derived destructor
// kills it as its first statement (KillLifeToken, idempotent): every class of
// ours that holds a token through a base does, and so must a class derived
// from one of them whose destructor body or members run code that others can
// observe. The engine kills the tokens of a scene object's whole subtree
// before it frees any of it.
//
// Copying an owner gives the copy a fresh, live token: identity is not copied.
// Main thread only.
#include <memory>

#include "engine/platform/RecycledBlocks.h"

namespace Engine {

struct LifeState {
  bool alive = true;
};

class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken&) {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  ~LifeToken() {
    if (state_ && !KilledUnasked())
      state_->alive = false;
  }

  void Kill() {
    if (!state_)
      state_ = std::shared_ptr<LifeState>(std::shared_ptr<LifeState>(), &killedUnasked_);
    else if (!KilledUnasked())
      state_->alive = false;
  }
  bool IsAlive() const { return !state_ || state_->alive; }
  // Made at the first call: most objects are never referred to weakly, and
  // a token nobody asked for costs no heap block.
  // Objects come and go all the time: the state's storage is recycled.
  std::shared_ptr<const LifeState> State() const {
    if (!state_ || KilledUnasked())
      state_ = std::allocate_shared<LifeState>(RecycledAllocator<LifeState>{}, LifeState{!state_});
    return state_;
  }

 private:
  // Killed before anybody asked: a shared dead state that owns nothing, so
  // that a kill allocates nothing either (asked later, it gets its own).
  static inline LifeState killedUnasked_{false};

  bool KilledUnasked() const { return state_.get() == &killedUnasked_; }

  mutable std::shared_ptr<LifeState> state_;
};

// Base for plain (non-scene) objects that others refer to weakly.
class WeakReferenceable {
 public:
  WeakReferenceable() = default;
  WeakReferenceable(const WeakReferenceable&) = default;
  WeakReferenceable& operator=(const WeakReferenceable&) = default;
  virtual ~WeakReferenceable() = default;

  const LifeToken& GetLifeToken() const { return lifeToken_; }

 protected:
  // The first statement of the most-derived destructor (see above); also
  // for objects that end before they are destroyed. Idempotent.
  void KillLifeToken() { lifeToken_.Kill(); }

 private:
  LifeToken lifeToken_;
};

}  // namespace Engine

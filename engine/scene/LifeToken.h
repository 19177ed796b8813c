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
#include "engine/scene/LayoutInputs.h"

namespace Engine {

struct LifeState {
  bool alive = true;
};

class LifeToken {
 public:
  class Watch;

  LifeToken() = default;
  LifeToken(const LifeToken&) {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  ~LifeToken() {
    if (state_ && !KilledUnasked())
      Written().alive = false;
  }

  void Kill() {
    LayoutInputs::Changed();  // a dead object or component is laid out no more
    if (!state_) {
      state_ = KilledUnaskedState();
    } else if (!KilledUnasked()) {
      const bool watched = Watched();
      Written().alive = false;
      if (watched)
        state_ = KilledUnaskedState();  // the watch ends; the token stays
    }
  }
  bool IsAlive() const { return !state_ || state_->alive; }
  // Made at the first call: most objects are never referred to weakly, and
  // a token nobody asked for costs no heap block.
  // Objects come and go all the time: the state's storage is recycled.
  // A holder copies it (one count); a caller that only looks or compares
  // reads it in place.
  const std::shared_ptr<const LifeState>& State() const;

 private:
  // Killed before anybody asked: a shared dead state that owns nothing, so
  // that a kill allocates nothing either (asked later, it gets its own).
  static inline LifeState killedUnasked_{false};
  static std::shared_ptr<const LifeState> KilledUnaskedState() {
    return std::shared_ptr<const LifeState>(std::shared_ptr<const LifeState>(), &killedUnasked_);
  }

  bool KilledUnasked() const { return state_.get() == &killedUnasked_; }
  // A watch's stand-in for a state nobody asked for (it owns nothing
  // either); only called with a state that is not the shared dead one.
  bool Watched() const { return state_.use_count() == 0; }
  // Every state is made writable (owned, the watch's or the shared dead
  // one); holders only see it const.
  LifeState& Written() const { return const_cast<LifeState&>(*state_); }

  mutable std::shared_ptr<const LifeState> state_;
};

// Watch: whether a token's owner lived through a call that may destroy it
// (and free it), without making a state nobody asked for. The watch lives
// on the caller's stack; while it runs a token without a state points at
// the watch's own. Asked for during the call, the token gets its real state
// and the watch holds it (one count); a kill during the call leaves the
// token the shared dead state, so nothing points at the watch after it
// ends. Watches of one token nest (an inner one reads the outer's).
class LifeToken::Watch {
 public:
  explicit Watch(const LifeToken& token) : token_(token) {
    if (!token.state_)
      token.state_ = std::shared_ptr<const LifeState>(std::shared_ptr<const LifeState>(), &own_);
    else if (token.KilledUnasked())
      own_.alive = false;
    else if (token.Watched())
      read_ = &static_cast<const Stand&>(*token.state_);  // the outer watch's
    else
      own_.held = token.State();
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  ~Watch() {
    // Alive and never asked for: the token is still there, pointing at us.
    if (read_ == &own_ && !own_.held && own_.alive)
      token_.state_.reset();
  }

  bool Alive() const { return read_->held ? read_->held->alive : read_->alive; }

 private:
  friend class LifeToken;
  struct Stand : LifeState {
    std::shared_ptr<const LifeState> held;  // the real state, once asked for
  };

  const LifeToken& token_;
  Stand own_;
  const Stand* read_ = &own_;
};

inline const std::shared_ptr<const LifeState>& LifeToken::State() const {
  if (!state_ || KilledUnasked()) {
    state_ = std::allocate_shared<LifeState>(RecycledAllocator<LifeState>{}, LifeState{!state_});
  } else if (Watched()) {
    auto& stand = static_cast<Watch::Stand&>(Written());
    state_ =
        std::allocate_shared<LifeState>(RecycledAllocator<LifeState>{}, LifeState{stand.alive});
    stand.held = state_;
  }
  return state_;
}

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

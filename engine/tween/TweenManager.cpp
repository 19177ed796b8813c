/*
 * Owns the top-level tweens in one vector and advances them by index. While stepping_ is set,
 * Release empties a slot instead of erasing it, so the indices of the running loop stay valid; the
 * sweep at the end of Step removes emptied and killed slots together.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

TweenManager::~TweenManager() {
  for (auto& t : tweens_) {
    // No OnKill callbacks during teardown, but OnKilled still runs and refs read gone.
    if (t)
      t->MarkKilled(false);
  }
}

// CurrentOrNull is defined with the runtime that makes a manager current.

TweenManager& TweenManager::Current() {
  TweenManager* m = CurrentOrNull();
  if (m == nullptr)
    throw std::logic_error("tweens need a running runtime");
  return *m;
}

void TweenManager::Adopt(std::unique_ptr<Tween> tween) {
  tween->manager_ = this;
  tweens_.push_back(std::move(tween));
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
  for (auto& slot : tweens_) {
    if (slot.get() == &tween) {
      std::unique_ptr<Tween> owned = std::move(slot);
      owned->manager_ = nullptr;
      if (!stepping_)
        tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), nullptr), tweens_.end());
      return owned;
    }
  }
  return nullptr;
}

void TweenManager::Step(float deltaSeconds) {
  stepping_ = true;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The slot, not a reference: a callback may add tweens (reallocating).
    Tween* t = tweens_[i].get();
    if (t != nullptr)
      t->Update(deltaSeconds);
  }
  stepping_ = false;
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(),
                     [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); }),
      tweens_.end());
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const auto& t) { return t && t->IsActive(); }));
}

void TweenManager::KillAll(bool complete) {
  // Kill leaves the slot in place, so a callback inside Step may call this; tweens added by
  // callbacks lie past count and survive.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t != nullptr)
      t->Kill(complete);
  }
}

}  // namespace Engine

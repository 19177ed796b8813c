#pragma once
// TweenManager: owns the top-level tweens of one runtime and ticks them once
// per frame (the runtime's tween step, after the animator and before the
// trigger pass; see Runtime.h).
//
// Step(delta) advances every playing tween that existed when the step began,
// in creation order, by the scaled frame delta; tweens created during the
// step start in the next one. Killed tweens are dropped at the end of each
// step (their refs read gone at once, from the kill). Current() is the
// manager of the current runtime. Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // The manager of the current runtime; throws std::logic_error without one.
  static TweenManager& Current();
  static TweenManager* CurrentOrNull();

  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto tween = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *tween;
    Adopt(std::move(tween));
    return ref;
  }

  void Step(float deltaSeconds);
  // Live (not killed) top-level tweens.
  size_t Count() const;
  void KillAll(bool complete = false);

  // Sequences take their tweens over through this.
  std::unique_ptr<Tween> Release(Tween& tween);

 private:
  void Adopt(std::unique_ptr<Tween> tween);

  std::vector<std::unique_ptr<Tween>> tweens_;
  bool stepping_ = false;
};

}  // namespace Engine

#pragma once
// IV_RewardListEffects: sends a reward list's token rewards flying to the HUD
// from a position in UI space (a UI node's position). The visual system
// implements it; the client installs it, weakly, while the level is loaded.
// The UI's purchase buttons, sub-task claims and supplier cards call it.
// While none is installed, or once it is gone, Current() is null and no
// effect plays. Main thread only.
#include <glm/glm.hpp>

#include "core/events/WeakRef.h"

namespace GameModels {
class BM_RewardList;
}

namespace CoreGame {

class IV_RewardListEffects {
 public:
  virtual ~IV_RewardListEffects() = default;
  virtual void SpawnRewardListVisualEffects(const GameModels::BM_RewardList& rewards,
                                            const glm::vec3& worldPosition) = 0;

  // `effects` has a life token; null forgets the current one.
  template <class T>
  static void SetCurrent(T* effects) {
    Current_() = WeakRef<IV_RewardListEffects>(effects);
  }
  static IV_RewardListEffects* Current() { return Current_().Target(); }

 private:
  static WeakRef<IV_RewardListEffects>& Current_() {
    static WeakRef<IV_RewardListEffects> current;
    return current;
  }
};

}  // namespace CoreGame

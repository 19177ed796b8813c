#pragma once
// IV_RewardListEffects: sends a reward list's items flying from a world
// position. The visual system implements it and installs itself weakly; the
// UI's purchase buttons call it. Once it is gone Current() is null and no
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

#pragma once
// TaggedDummyBehaviour: the smallest tagged component, for a scene object
// that has to carry tags without being a tagged component itself (the tag
// registry adds one when asked to tag such an object).
//
// It takes no part in the game-component lifecycle: when it is added it
// registers its editor tags, if it has any (ResetAfterSpawn), and when it is
// destroyed it clears every tag it holds (ClearBeforeDespawn). Main thread
// only.
#include "core/components/TaggedBehaviour.h"

namespace CoreGame {

class TaggedDummyBehaviour : public TaggedBehaviour {
 protected:
  void Awake() override { ResetAfterSpawn(); }
  void OnDestroy() override { ClearBeforeDespawn(); }
};

}  // namespace CoreGame

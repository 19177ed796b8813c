#pragma once
// CameraSteeringStrategy: the scripted glide of the movable camera to a
// point or after a followed object. touchBlock keeps the player's touches
// from interrupting it (it stays until an operation with a touch-block
// argument sets it again). The followed object is held weakly: one that is
// destroyed is simply no longer followed. Its reset drops the followed
// object, then resets as every standard strategy does. Main thread only.
#include "core/events/WeakRef.h"
#include "engine/scene/Transform.h"
#include "view/world/camera/StandardStrategy.h"

class CameraSteeringStrategy : public StandardStrategy {
 public:
  void ResetValue() override;

  bool TouchBlock() const { return touchBlock; }
  void SetTouchBlock(bool block) { touchBlock = block; }
  void SetPurpose(Engine::Transform* purpose);
  // The followed object, or null.
  Engine::Transform* PurposeOfFollowing() const { return purposeOfFollowing.Target(); }

 private:
  bool touchBlock = false;
  CoreGame::WeakRef<Engine::Transform> purposeOfFollowing;
};

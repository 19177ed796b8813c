/*
 * Stores or drops the weakly held target, clearing it ahead of the inherited reset.
 */
#include "view/world/camera/CameraSteeringStrategy.h"

void CameraSteeringStrategy::ResetValue() {
  purposeOfFollowing.Reset();
  StandardStrategy::ResetValue();
}

void CameraSteeringStrategy::SetPurpose(Engine::Transform* purpose) {
  purposeOfFollowing = CoreGame::WeakRef<Engine::Transform>(purpose);
}

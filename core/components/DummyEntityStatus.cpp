/*
 * Every hook goes through one refresh that reads the object's activity afresh instead of assuming
 * it from the hook that ran; the quit flag must be set before OnDestroy to keep the destroy event
 * silent.
 */
#include "core/components/DummyEntityStatus.h"

#include "engine/scene/SceneObject.h"

namespace CoreGame {

DummyEntityStatus::DummyEntityStatus() : isActive(false, this) {}

DummyEntityStatus& DummyEntityStatus::Init() {
  RefreshActive();
  return *this;
}

void DummyEntityStatus::RefreshActive() {
  isActive.SetValue(GetSceneObject().ActiveInHierarchy());
}

void DummyEntityStatus::OnEnable() {
  RefreshActive();
}

void DummyEntityStatus::OnDisable() {
  RefreshActive();
}

void DummyEntityStatus::OnApplicationQuit() {
  isQuit = true;
}

void DummyEntityStatus::OnDestroy() {
  if (!isQuit)
    destroyEvent.Invoke(this);
}

}  // namespace CoreGame

/*
 * Ends a pooled object's use and raises an error when it is destroyed without the flag.
 */
#include "shell/resources/PoolInstanceBehaviour.h"

#include "core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace CoreGameImpl {

void PoolInstanceBehaviour::PrepareToDespawn() {
  if (!isActive)
    return;
  // Cleared before the event, so a handler that despawns again returns at once.
  isActive = false;
  onDespawnEvent.Invoke();
  onDespawnEvent.Clear();
}

void PoolInstanceBehaviour::OnDestroy() {
  if (isCorrectDestroying)
    return;
  throw CoreGame::NotImplementedException("Poolable object '" + GetSceneObject().Name() +
                                          "' was destroyed incorrect.");
}

}  // namespace CoreGameImpl

/*
 * Ties a model object's lifetime to the game cycle and the updatables storage: construction
 * registers it, and Dispose or the destructor, whichever comes first, runs the shared TearDown
 * once.
 */
#include "core/properties/UpdatableObject.h"

#include "core/cycle/GameCycle.h"
#include "core/properties/UpdatablesStorage.h"

namespace CoreGame {

UpdatableObject::UpdatableObject() {
  GameCycle::Current().RegisterObject(*this);
  changeEvent.InitAddedEvent([this](const Event::Delegate& listener) { listener.Invoke(this); });
}

UpdatableObject::~UpdatableObject() {
  KillLifeToken();
  if (!isDisposed) {
    isDisposed = true;
    TearDown();
  }
}

void UpdatableObject::EmitChangeEvent() {
  // Most model objects change unheard: no walk over an empty list.
  if (changeEvent.DelegateCount() != 0)
    changeEvent.Invoke(this);
}

void UpdatableObject::Dispose() {
  if (isDisposed)
    return;
  // Set before the hook, so a Dispose call made from OnDisposed or from a destroy listener returns
  // at once.
  isDisposed = true;
  OnDisposed();
  TearDown();
}

void UpdatableObject::TearDown() {
  UpdatablesStorage::DisposeObjectProperties(*this);
  weakCallbacks.Dispose();
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().UnregisterObject(*this);
  destroyEvent.Invoke(this);
}

}  // namespace CoreGame

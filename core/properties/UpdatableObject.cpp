#include "core/properties/UpdatableObject.h"

#include "core/components/GameCycleManager.h"
#include "core/properties/UpdatablesStorage.h"

namespace CoreGame {

UpdatableObject::UpdatableObject() {
  GameCycleManager::Instance().RegisterObject(*this);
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
  changeEvent.Invoke(this);
}

void UpdatableObject::Dispose() {
  if (isDisposed)
    return;
  isDisposed = true;
  OnDisposed();
  TearDown();
}

void UpdatableObject::TearDown() {
  UpdatablesStorage::DisposeObjectProperties(*this);
  weakCallbacks.Dispose();
  if (!GameCycleManager::WasDestroyed())
    GameCycleManager::Instance().UnregisterObject(*this);
  destroyEvent.Invoke(this);
}

}  // namespace CoreGame

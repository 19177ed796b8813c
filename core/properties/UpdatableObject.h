#pragma once
// UpdatableObject: the base of every model object. It is the game cycle's
// changed object (the owner under which its evented properties and
// collections are flushed) and it owns, through the updatables storage, the
// updatable containers that name it as their owner.
//
// Guarantees:
// - Registered with the game cycle from construction (which gives its cycle
//   id) until Dispose.
// - ChangeEvent fires, with the object, in every flush pass in which one of
//   its evented items changed, before those items' own events. A listener
//   added with isWhen set is called at once with the object.
// - Dispose runs once: OnDisposed, then the object's filed containers are
//   disposed (tearing down its subtree), its own subscriptions end, it is
//   unregistered from the cycle (unless the cycle is already gone) and
//   DestroyEvent fires with it. The events keep their listeners.
// - Destroying an object that was not disposed runs the same teardown except
//   OnDisposed (derived parts are gone by then), so nothing is left dangling.
// - Weak references read the object as gone from the first line of its
//   destructor. A derived model whose destructor body or members run code
//   that others observe starts its own destructor with KillLifeToken(), so
//   they read it gone from there (see engine/LifeToken.h).
// Not copyable or movable (the cycle, the storage and listeners refer to it).
// Main thread only.
#include <cstdint>

#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

class UpdatableObject : public Engine::WeakReferenceable, public IGameCycleChangedObject {
 public:
  using Event = WeakEventArgs1<UpdatableObject*>;
  using IEvent = IWeakEventArgs1<UpdatableObject*>;

  UpdatableObject();
  UpdatableObject(const UpdatableObject&) = delete;
  UpdatableObject& operator=(const UpdatableObject&) = delete;
  ~UpdatableObject() override;

  uint32_t GetGameCycleUniqueId() const override { return gameCycleUniqueId; }
  void SetGameCycleUniqueId(uint32_t id) override { gameCycleUniqueId = id; }
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }

  bool IsDisposed() const { return isDisposed; }
  IEvent& ChangeEvent() { return changeEvent; }
  IEvent& DestroyEvent() { return destroyEvent; }
  WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }

  // Called by the game cycle only.
  void EmitChangeEvent() override;

  virtual void Dispose();

 protected:
  // Hook for model objects; runs first in Dispose.
  virtual void OnDisposed() {}

 private:
  void TearDown();

  uint32_t gameCycleUniqueId = 0;
  bool isDisposed = false;
  Event changeEvent;
  Event destroyEvent;
  WeakCallbacksStorage weakCallbacks;
};

}  // namespace CoreGame

#pragma once
// DummyEntityStatus: publishes the activity and the end of the scene object
// it sits on, for objects that have no IActivableElement or
// IDestroyableElement of their own.
//
// IsActive (false when built) follows the object's activity in the hierarchy:
// Init() sets it, and so does every enable and disable of the component; a
// change raises the property's instant and deferred events.
// DestroyEvent fires once, with the component, when the component is
// destroyed outside application quit; destruction during quit raises
// nothing. Main thread only.
#include "core/components/IActivableElement.h"
#include "core/components/IDestroyableElement.h"
#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Component.h"

namespace CoreGame {

class DummyEntityStatus : public Engine::Component,
                          public IActivableElement,
                          public IDestroyableElement {
 public:
  DummyEntityStatus();

  DummyEntityStatus& Init();

  IEventedProperty<Engine::Object, bool>& IsActive() override { return isActive; }
  IWeakEventArgs1<IDestroyableElement*>& DestroyEvent() override { return destroyEvent; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void RefreshActive();

  EventedProperty<Engine::Object, bool> isActive;
  WeakEventArgs1<IDestroyableElement*> destroyEvent;
  bool isQuit = false;
};

}  // namespace CoreGame

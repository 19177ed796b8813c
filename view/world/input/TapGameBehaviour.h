#pragma once
// TapGameBehaviour: the base of UI components that take a tap gesture of
// their own, outside the gesture router (the shop's chest views).
//
// At construction it takes the first tap gesture on its object or its active
// descendants and listens to it; without one it never reports taps. A tap
// calls OnTap and then raises OnTapEvent with the component, only while
// IsReadyToTap. The listener is added once however often a pool constructs
// the component again, and is removed when the component is destroyed, so
// a gesture that outlives it never calls into a dead component. Main thread
// only.
#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"

namespace Engine {
class TapGesture;
}

class TapGameBehaviour : public CoreGame::GameBehaviour {
 public:
  TapGameBehaviour();
  ~TapGameBehaviour() override;

  CoreGame::IWeakEventArgs1<TapGameBehaviour*>& OnTapEvent() { return onTapEvent; }
  void OnTapGesture(Engine::TapGesture& sender);

 protected:
  virtual bool IsReadyToTap() { return true; }
  virtual void OnTap() {}

  void OnConstructed() override;

 private:
  void Unsubscribe();

  CoreGame::WeakEventArgs1<TapGameBehaviour*> onTapEvent;
  CoreGame::WeakRef<Engine::TapGesture> tapGesture;
  int tappedHandle = 0;
};

#pragma once
// UI_HitTest: a tap target; TapEvent fires on every tap of its tap gesture.
// Subscribed to the gesture when constructed, unsubscribed before it goes.
// Main thread only.
#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/input/TapGesture.h"
#include "engine/scene/Ref.h"

namespace CoreGame {

class UI_HitTest : public GameBehaviour {
 public:
  ~UI_HitTest() override;
  void Describe(Engine::FieldVisitor& visitor) override;
  IWeakEventArgs0& TapEvent() { return tapEvent; }

  Engine::Ref<Engine::TapGesture> tapGesture;

 protected:
  void OnConstructed() override;
  void ClearBeforeDestroy() override;

 private:
  void Unsubscribe();

  WeakEventArgs0 tapEvent;
  Engine::TapGesture* subscribed = nullptr;
  int handle = -1;
};

}  // namespace CoreGame

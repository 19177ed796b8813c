#pragma once
// UI_Animation: a small animation a UI element plays from code. Play starts
// it from its start state (ignored while playing); Stop leaves it where it
// is and raises nothing; Complete stops it and raises OnComplete. Only the
// end of the animation and Complete raise OnComplete. Main thread only.
#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_Animation : public UI_Behaviour {
 public:
  ~UI_Animation() override;

  void Play();
  void Stop();
  void Complete();

  IEventedProperty<UI_Animation, bool>& IsPlaying() { return isPlaying; }
  IWeakEventArgs0& OnComplete() { return onComplete; }

  virtual void Reset() {}

 protected:
  virtual void OnPlay() {}
  virtual void OnStop() {}

 private:
  EventedProperty<UI_Animation, bool> isPlaying{false, this};
  WeakEventArgs0 onComplete;
};

}  // namespace CoreGame

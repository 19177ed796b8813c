#pragma once
// AnimationEventToParent: turns the animation events of its object into a
// weak event. Clips call the named operation "OnAnmationEvent" with a text
// id; AnimEvent fires with that id. Listeners subscribe through their
// callback storages. Main thread only.
#include <string>

#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"

namespace CoreGame {

class AnimationEventToParent : public Engine::Component {
 public:
  AnimationEventToParent();

  IWeakEventArgs1<std::string>& AnimEvent() { return animationEvent; }
  void OnAnmationEvent(const std::string& eventId) { animationEvent.Invoke(eventId); }

 private:
  WeakEventArgs1<std::string> animationEvent;
};

}  // namespace CoreGame

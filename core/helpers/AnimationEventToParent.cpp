/*
 * Binds, at construction, the operation name clips use to the member that fires AnimEvent.
 */
#include "core/helpers/AnimationEventToParent.h"

namespace CoreGame {

AnimationEventToParent::AnimationEventToParent() {
  RegisterNamedOperation("OnAnmationEvent",
                         [this](const std::string& eventId) { OnAnmationEvent(eventId); });
}

}  // namespace CoreGame

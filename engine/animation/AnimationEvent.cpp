#include "engine/animation/AnimationEvent.h"

#include <stdexcept>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

int AnimationEvent::Fire(SceneObject& target) const {
  if (!target.IsAlive())
    return 0;
  // Index loop re-checking the count: deferred destroys keep components in
  // place, and an operation may add components.
  int received = 0;
  for (size_t i = 0; i < target.ComponentCount(); ++i) {
    Component& c = target.ComponentAt(i);
    if (!c.IsAlive() || !c.HasNamedOperation(functionName))
      continue;
    ++received;
    ErrorReporter::Guard("AnimationEvent",
                         [&] { c.InvokeNamedOperation(functionName, stringParameter); });
  }
  if (received == 0)
    ErrorReporter::Report(
        "AnimationEvent",
        std::make_exception_ptr(std::runtime_error("AnimationEvent '" + functionName + "' on '" +
                                                   target.Name() + "' has no receiver")));
  return received;
}

}  // namespace Engine

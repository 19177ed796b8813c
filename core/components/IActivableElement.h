#pragma once
// An element with an activity of its own besides its scene object's: IsActive
// is an evented bool (UI widgets, the scene object status). The tag registry
// counts an object as active only while the nearest such element on it or
// above it reports true; cutscenes watch it to see an element disappear.
// The owner type is Engine::Object, the common base of every implementer.
#include "core/properties/EventedProperty.h"
#include "engine/scene/Object.h"

namespace CoreGame {

class IActivableElement {
 public:
  virtual ~IActivableElement() = default;
  virtual IEventedProperty<Engine::Object, bool>& IsActive() = 0;
};

}  // namespace CoreGame

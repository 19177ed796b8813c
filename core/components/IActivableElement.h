#pragma once
// An element whose activity others watch: IsActive is an evented bool (its
// instant event fires inside the change, its deferred one at the next flush).
// UI widgets and the scene-object status component implement it; the tag
// registry filters found objects by it. The property's owner type is the
// engine object, so every component can publish its own.
#include "core/properties/EventedProperty.h"
#include "engine/Object.h"

namespace CoreGame {

class IActivableElement {
 public:
  using ActiveProperty = IEventedProperty<Engine::Object, bool>;

  virtual ~IActivableElement() = default;
  virtual ActiveProperty& IsActive() = 0;
};

}  // namespace CoreGame

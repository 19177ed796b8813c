#pragma once
// An element that becomes ready some time after it appears (a widget whose
// content has loaded): IsReady is an evented bool. The owner type is
// Engine::Object, the common base of every implementer.
#include "core/properties/EventedProperty.h"
#include "engine/scene/Object.h"

namespace CoreGame {

class IPreparableElement {
 public:
  virtual ~IPreparableElement() = default;
  virtual IEventedProperty<Engine::Object, bool>& IsReady() = 0;
};

}  // namespace CoreGame

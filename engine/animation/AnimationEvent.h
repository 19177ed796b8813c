#pragma once
// AnimationEvent: an event of an animation clip that calls a named
// operation, with a text argument, on the components of the animated object.
//
// Fire(target) calls the operation registered under functionName
// (Component::RegisterNamedOperation) on every live component of `target`
// that has one, in component order, with stringParameter, and returns how
// many received it. Errors raised by an operation are reported and the
// others still run; an event nobody receives is reported too.
#include <string>

namespace Engine {

class SceneObject;

struct AnimationEvent {
  std::string functionName;
  std::string stringParameter;
  float time = 0.0f;

  int Fire(SceneObject& target) const;
};

}  // namespace Engine

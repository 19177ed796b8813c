#pragma once
// IBM_Behaviour: one use of an interaction by a character (an action tree
// run), updated every frame by its owner until it completes.
#include <string>

class IBM_Behaviour {
 public:
  virtual ~IBM_Behaviour() = default;
  virtual bool IsCompleted() const = 0;
  // Broken off: the interaction went away or was disabled.
  virtual bool IsBreaked() const = 0;
  virtual std::string CurrentActionInfo() const = 0;
  // Breaks the running action and releases the interaction and its queue place.
  virtual void Reset() = 0;
  virtual void Update(float deltaTime) = 0;
};

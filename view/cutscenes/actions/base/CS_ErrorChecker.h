#pragma once
// CS_ErrorChecker: the assertions of one cutscene action. A failed check
// writes the name of the action's state and the failure text to the
// "CS_Manager" log and throws NullReferenceException with that text, so the
// action's entry fails (and is reported with the machine and the state).
// Main thread only.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/fsm/Action.h"
#include "engine/scene/Object.h"

namespace CoreGame {

class CS_ErrorChecker {
 public:
  explicit CS_ErrorChecker(const Engine::Fsm::Action& parent) : parentAction(&parent) {}

  const Engine::Fsm::Action* ParentAction() const { return parentAction; }
  // The name of the state that holds the action; empty outside a machine.
  std::string DetailsStr() const;

  void IsTrue(bool condition) const;
  void IsFalse(bool condition) const;

  // A pointer passes when it is not null and, for an engine object, alive.
  template <class T>
  void IsNotNull(const T* value) const {
    if (!Present(value))
      Fail("Assertion failure. Value was Null", "Expected: Value was not Null");
  }
  template <class T>
  void IsNotNull(const std::shared_ptr<T>& value) const {
    IsNotNull(value.get());
  }
  template <class T>
  void IsNull(const T* value) const {
    if (Present(value))
      Fail("Assertion failure. Value was not Null", "Expected: Value was Null");
  }
  template <class T>
  void IsNull(const std::shared_ptr<T>& value) const {
    IsNull(value.get());
  }

 private:
  template <class T>
  static bool Present(const T* value) {
    if constexpr (std::is_base_of_v<Engine::Object, T>)
      return value != nullptr && value->IsAlive();
    else
      return value != nullptr;
  }
  [[noreturn]] void Fail(const char* failure, const char* expected) const;

  // The action owns its checker: the reference cannot outlive it.
  const Engine::Fsm::Action* parentAction;
};

}  // namespace CoreGame

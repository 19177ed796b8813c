/*
 * Turns a failed check in an action into a logged error and an exception, both with the same text,
 * headed by the state's name when the action is known.
 */
#include "view/cutscenes/actions/base/CS_ErrorChecker.h"

#include "core/Exceptions.h"
#include "engine/fsm/StateMachine.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

std::string CS_ErrorChecker::DetailsStr() const {
  if (parentAction == nullptr || parentAction->TypeName().empty())
    return {};
  return parentAction->StateName();
}

void CS_ErrorChecker::IsTrue(bool condition) const {
  if (!condition)
    Fail("Assertion failure. Condition was FALSE", "Expected: Condition was TRUE");
}

void CS_ErrorChecker::IsFalse(bool condition) const {
  if (condition)
    Fail("Assertion failure. Condition was TRUE", "Expected: Condition was FALSE");
}

// Does not return: the throw stops the caller before it can use the value that failed the check.
void CS_ErrorChecker::Fail(const char* failure, const char* expected) const {
  const std::string text = DetailsStr() + "\n" + failure + "\n" + expected;
  CS_Manager::Logger().Error(text);
  throw NullReferenceException(text);
}

}  // namespace CoreGame

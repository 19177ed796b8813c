#include "view/cutscenes/actions/base/CS_Action.h"

#include <exception>

#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

// A parameter that names a variable is bound once its document validated,
// so "none" is a parameter written as {} (or an output left out).
bool CS_Action::IsNullOrNone(const Engine::Fsm::ObjectParam& parameter) {
  return parameter.IsNone() || parameter.Get() == nullptr;
}

bool CS_Action::IsNullOrNone(const Engine::Fsm::StringParam& parameter) {
  if (parameter.UsesVariable())
    return false;
  return parameter.IsNone() || parameter.Literal().empty();
}

bool CS_Action::IsNullOrNone(const Engine::Fsm::Parameter& parameter) {
  return parameter.IsNone();
}

bool CS_Action::IsNone(const Engine::Fsm::Parameter& parameter) {
  return !parameter.UsesVariable();
}

Engine::SceneObject* CS_Action::MainFsmOwner() const {
  if (!CS_Manager::IsAlive())
    return nullptr;
  const CS_Manager& manager = CS_Manager::Instance();
  if (manager.TryGetLoadItem(Owner()) == nullptr)
    return nullptr;
  return manager.GetMainFsmObj(Owner());
}

void CS_Action::OnAwake() {
  errorChecker = std::make_unique<CS_ErrorChecker>(*this);
}

void CS_Action::OnEnter() {
  try {
    OnEnterImpl();
  } catch (const std::exception& e) {
    CS_Manager::Logger().Error(std::string(e.what()));
    throw;
  }
}

void CS_Action::OnDispose() {
  weakCallbacks.Clear();
}

}  // namespace CoreGame

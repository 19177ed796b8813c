/*
 * Creates bounds objects around gathered targets, moves objects between bounds and reads where
 * bounds lie on the screen. The actions are linked through object parameters: what creation writes
 * to its result can serve the others as their bounds, provided the object carries a V_Bounds.
 */
#include "view/cutscenes/actions/attention/CS_CreateBounds.h"

#include <vector>

#include "engine/scene/SceneManager.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

std::optional<std::string> CS_CreateBounds::Validate() const {
  if (auto error = CS_Utils::ValidateTargetLists(targetSpecificObjects, targetArrayObjects))
    return error;
  if (resultBounds.IsNone())
    return std::string("'resultBounds' is none.");
  return std::nullopt;
}

void CS_CreateBounds::OnEnterImpl() {
  // The old object must be read here, before Set below overwrites the variable. A result with no
  // bound variable destroys nothing.
  if (Engine::SceneObject* held = resultBounds.Get())
    if (Engine::Fsm::Variable* variable = resultBounds.Bound())
      if (CS_Utils::IsLastVariableRefInFsm(Machine(), *variable))
        Engine::Destroy(held);
  std::vector<Engine::SceneObject*> targets;
  CS_Utils::GatherObjects(targetSpecificObjects, targetArrayObjects, targets);
  CS_Manager& manager = CS_Manager::Instance();
  // The counter is static and rises after use, so names run BoundsObj_0, BoundsObj_1 and so on
  // across all instances of the action.
  Engine::SceneObject& made =
      manager.GetSceneObject().CreateChild("BoundsObj_" + std::to_string(counter++));
  made.AddComponent<V_Bounds>().SetTargets(targets);
  lastCreated = WeakRef<Engine::SceneObject>(&made);
  resultBounds.Set(&made);
  manager.RegisterFsmResource(Owner(), made);
  Finish();
}

void CS_CreateBounds::OnDispose() {
  // Only the latest entry's object is tracked, and weakly: the target is null when nothing was
  // made or the object is already gone.
  if (Engine::SceneObject* made = lastCreated.Target())
    Engine::Destroy(made);
  CS_Action::OnDispose();
}

void CS_AttachToBounds::OnEnterImpl() {
  Engine::SceneObject* target = targetObject.Get();
  ErrorChecker().IsNotNull(target);
  // Detaching comes first, so the target leaves its old bounds before it joins the new ones.
  if (Engine::SceneObject* current = currentBounds.Get()) {
    V_Bounds* bounds = current->GetComponent<V_Bounds>();
    ErrorChecker().IsNotNull(bounds);
    bounds->DetachObject(*target);
  }
  Engine::SceneObject* next = targetBounds.Get();
  ErrorChecker().IsNotNull(next);
  V_Bounds* bounds = next->GetComponent<V_Bounds>();
  ErrorChecker().IsNotNull(bounds);
  bounds->AttachObject(*target, attachPivot.Get());
  Finish();
}

void CS_GetBoundsScreenRegion::OnEnterImpl() {
  Engine::SceneObject* object = targetBounds.Get();
  ErrorChecker().IsNotNull(object);
  V_Bounds* bounds = object->GetComponent<V_Bounds>();
  ErrorChecker().IsNotNull(bounds);
  resultRegion.Set(static_cast<int32_t>(CS_Utils::GetBoundsScreenRegion(*bounds, std::nullopt)));
  Finish();
}

}  // namespace CoreGame

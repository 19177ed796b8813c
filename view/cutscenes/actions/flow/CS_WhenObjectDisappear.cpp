/*
 * Entry collects the targets and subscribes to each, every report removes one identity from
 * watched, and TryComplete decides from what is left.
 */
#include "view/cutscenes/actions/flow/CS_WhenObjectDisappear.h"

#include <algorithm>

#include "view/cutscenes/actions/base/CS_Utils.h"

namespace CoreGame {

void CS_WhenObjectDisappear::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("targetSpecificObjects", targetSpecificObjects);
  visitor.Field("targetArrayObjects", targetArrayObjects);
  visitor.Field("logicOperator", logicOperator);
  visitor.Field("completeEvent", completeEvent);
}

std::optional<std::string> CS_WhenObjectDisappear::Validate() const {
  return CS_Utils::ValidateTargetLists(targetSpecificObjects, targetArrayObjects);
}

void CS_WhenObjectDisappear::OnEnterImpl() {
  // Entering again starts from nothing, so reports meant for an earlier visit cannot touch the new
  // list.
  WeakCallbacks().Clear();
  watched.clear();
  std::vector<Engine::SceneObject*> targets;
  CS_Utils::GatherObjects(targetSpecificObjects, targetArrayObjects, targets);
  for (Engine::SceneObject* target : targets) {
    watched.push_back(target);
    CS_Utils::StartTrackObjectDisappear(
        *target, WeakCallbacks(), [this](Engine::SceneObject* gone) {
          // Removes one entry per report, by address only; the object itself is not read.
          auto it = std::find_if(watched.begin(), watched.end(),
                                 [gone](const Engine::SceneObject* w) { return w == gone; });
          if (it != watched.end())
            watched.erase(it);
          TryComplete(true);
        });
  }
  // Skipped after a completion, because TryComplete has then sent the event or finished already.
  if (!TryComplete(false) && !completeEvent.empty())
    Finish();
}

bool CS_WhenObjectDisappear::TryComplete(bool anyGone) {
  // With two objects and one gone, one entry is left: OR completes now, AND waits for the empty
  // list. On entry anyGone is false, so OR does not complete while something is still watched.
  const bool done =
      watched.empty() || (anyGone && logicOperator.As<eLogicOperator>() == eLogicOperator::OR);
  if (!done)
    return false;
  // Dropped before the event goes out, so a further disappearance cannot complete the action
  // twice.
  WeakCallbacks().Clear();
  watched.clear();
  if (!completeEvent.empty())
    SendEvent(completeEvent);
  else if (IsEntered() && !IsFinished())
    Finish();
  return true;
}

}  // namespace CoreGame

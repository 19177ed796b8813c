/*
 * Turns a character on the spot towards a direction fixed in OnStart, so a target that moves later
 * is not followed. The direction comes from the look-at task's target or, for another task class,
 * from the use point. OnUpdate turns the body until the error is small enough, and OnFinish passes
 * the result to the look-at task.
 */
#include "simulation/ai/actions/BM_LookAtAction.h"

#include <algorithm>

#include "engine/platform/VectorMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_LookAtTask.h"

using GameModels::Base::Level::AI::Tasks::BM_LookAtTask;

void BM_LookAtAction::OnStart() {
  BM_InteractionAction::OnStart();
  // Set before the first failure exit, so that OnFinish can pass the failure on to the task.
  lookAtTask = dynamic_cast<BM_LookAtTask*>(&Task());
  Engine::SceneObject* body = Owner().SceneNode();
  if (Owner().NavAgent() == nullptr || body == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  if (lookAtTask != nullptr) {
    Engine::SceneObject* target = lookAtTask->LookTarget.Target();
    if (target == nullptr) {
      Finish(eResult::Failed);
      return;
    }
    lookDirection = target->GetTransform().Position() - body->GetTransform().Position();
    // Dropping the height keeps the body upright; a target straight overhead leaves a zero vector,
    // which must not be normalized.
    lookDirection.y = 0.0f;
  } else if (BM_Interaction* used = Interaction()) {
    lookDirection = used->GetUsePointLookDirection();
  }
  // Looking at one's own feet keeps the current facing.
  desiredRotation = glm::length(lookDirection) > 0.0f
                        ? Engine::Math::LookRotation(glm::normalize(lookDirection))
                        : body->GetTransform().Rotation();
}

void BM_LookAtAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  Engine::SceneObject* body = Owner().SceneNode();
  if (body == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  Engine::Transform& transform = body->GetTransform();
  const glm::quat current = transform.Rotation();
  if (Engine::Math::Angle(current, desiredRotation) <= data.MaxErrorAngle) {
    Finish(eResult::Successful);
    return;
  }
  // Each update covers a share of the remaining angle: 0.02 s gives 0.2, so 90 degrees become 72.
  // The cap keeps a frame longer than 0.1 s from turning past the goal.
  transform.SetRotation(glm::slerp(current, desiredRotation, std::min(1.0f, deltaTime * 10.0f)));
}

void BM_LookAtAction::OnFinish(eResult resultType) {
  BM_InteractionAction::OnFinish(resultType);
  if (lookAtTask != nullptr)
    lookAtTask->Complete(resultType);  // a complete task stays as it was
}

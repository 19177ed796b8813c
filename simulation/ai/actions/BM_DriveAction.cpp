/*
 * Drives the used vehicle towards the task's position and carries the owner along on its use
 * point. OnStart resolves the task and may finish at once; OnUpdate then turns and moves the
 * vehicle until the owner is close enough.
 */
#include "simulation/ai/actions/BM_DriveAction.h"

#include <algorithm>

#include "engine/platform/VectorMath.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/actions/ActionUtils.h"
#include "simulation/ai/tasks/BM_DriveToTask.h"
#include "simulation/motion/V_CharacterVisualController.h"

using GameModels::Base::Level::AI::Tasks::BM_DriveToTask;

// Measures from the owner, not the vehicle, and dereferences driveTask, so callers must rule out
// null first.
bool BM_DriveAction::IsArrived() const {
  return ActionUtils::FlatDistance(ActionUtils::PositionOf(Owner()), driveTask->Position) <=
         data.StoppingDistance;
}

void BM_DriveAction::OnStart() {
  BM_InteractionAction::OnStart();
  driveTask = dynamic_cast<BM_DriveToTask*>(&Task());
  if (driveTask == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  if (IsArrived()) {
    Finish(eResult::Successful);
    return;
  }
  if (IV_CharacterVisualController* visual = Owner().VisualController())
    visual->ChangeState(eAnimationStateType::Drive, eAnimationSubStateType::Idle);
}

void BM_DriveAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  if (driveTask == nullptr)
    return;
  if (IsArrived()) {
    Finish(eResult::Successful);
    return;
  }
  IV_CharacterVisualController* visual = Owner().VisualController();
  BM_Interaction* used = Interaction();
  // A vehicle found here also proves that used isn't null, which the use-point calls below rely
  // on.
  IBM_InteractionObject* vehicleObject = used != nullptr ? used->Object() : nullptr;
  Engine::SceneObject* vehicle = vehicleObject != nullptr ? vehicleObject->SceneNode() : nullptr;
  if (visual == nullptr || !visual->CanDrive() || vehicle == nullptr)
    return;
  Engine::Transform& transform = vehicle->GetTransform();
  glm::vec3 d = driveTask->Position - transform.Position();
  d.y = 0.0f;
  const float distance = glm::length(d);
  if (distance <= 0.0f)
    return;
  const glm::vec3 direction = d / distance;
  const glm::quat toward = Engine::Math::LookRotation(direction);
  const float angle = Engine::Math::Angle(transform.Rotation(), toward);
  // The step is a length for this update, capped by top speed, remaining distance and
  // acceleration: with caps of 0.1, 3 and 0.04 + 0.02 it is 0.06.
  const float step =
      std::min({speed * deltaTime, distance, currentSpeed + acceleration * deltaTime});
  // A large angle brings this down to 0, so the vehicle turns on the spot first.
  currentSpeed = std::max(0.0f, step - angle * slowdownPerDegree);
  Engine::SceneObject* body = Owner().SceneNode();
  if (angle > 0.0f) {
    transform.SetRotation(
        Engine::Math::RotateTowards(transform.Rotation(), toward, rotationSpeed * deltaTime));
    // Read after the vehicle has turned. A zero look direction is skipped because it can't be
    // normalised.
    const glm::vec3 look = used->GetUsePointLookDirection();
    if (body != nullptr && glm::length(look) > 0.0f)
      body->GetTransform().SetRotation(Engine::Math::LookRotation(glm::normalize(look)));
  }
  if (currentSpeed > 0.0f) {
    // currentSpeed already includes deltaTime, so it isn't multiplied again.
    transform.SetPosition(transform.Position() + direction * currentSpeed);
    if (body != nullptr)
      body->GetTransform().SetPosition(used->GetUsePointPosition());
  }
}

void BM_DriveAction::OnFinish(eResult resultType) {
  BM_InteractionAction::OnFinish(resultType);
  if (resultType == eResult::Successful && driveTask != nullptr)
    driveTask->Complete(eResult::Successful);  // a complete task stays as it was
}

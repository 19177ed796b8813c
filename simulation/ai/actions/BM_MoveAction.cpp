/*
 * Drives the owner's navigation agent to a target and judges on each update whether it arrived,
 * got stuck or lost its path. Target changes only set flags; the agent receives the new
 * destination at the end of an update or from TryStartMoving, and only while it is enabled.
 * Whether the move finishes or is broken off, the agent is stopped.
 */
#include "simulation/ai/actions/BM_MoveAction.h"

#include "engine/platform/Clock.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/actions/ActionUtils.h"
#include "simulation/ai/tasks/BM_MoveToTask.h"
#include "simulation/motion/IBM_NavigationAgent.h"
#include "simulation/motion/V_CharacterVisualController.h"

using GameModels::Base::Level::AI::Tasks::BM_MoveToTask;

// The move task's position wins over the use point. Once the interaction is gone the last known
// target is returned, so a refresh leaves the destination unchanged.
glm::vec3 BM_MoveAction::FindTarget() const {
  if (moveTask != nullptr)
    return moveTask->Position;
  BM_Interaction* used = Interaction();
  return used != nullptr ? used->GetUsePointPosition() : target;
}

void BM_MoveAction::MarkTarget() {
  target = FindTarget();
  isTargetAvailable = true;
  needUpdateMovement = true;
}

void BM_MoveAction::OnStart() {
  BM_InteractionAction::OnStart();
  IBM_NavigationAgent* agent = Owner().NavAgent();
  if (agent == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  // Must be set before FindTarget, which would otherwise aim at the use point even for a move
  // task.
  moveTask = dynamic_cast<BM_MoveToTask*>(&Task());
  target = FindTarget();
  const float stopping =
      data.StoppingDistance > 0.0f ? data.StoppingDistance : agent->StoppingDistance();
  if (ActionUtils::FlatDistance(ActionUtils::PositionOf(Owner()), target) <= stopping) {
    Finish(eResult::Successful);
    return;
  }
  MarkTarget();
  if (IV_CharacterVisualController* visual = Owner().VisualController())
    visual->ChangeState(eAnimationStateType::Stay, eAnimationSubStateType::Idle);
  TryStartMoving();
}

// Called from OnStart and again from OnWait. A disabled agent leaves isMovementStarted false, so
// CanProgress keeps refusing and the next wait tries again.
void BM_MoveAction::TryStartMoving() {
  IBM_NavigationAgent* agent = Owner().NavAgent();
  if (agent == nullptr || !agent->IsEnabled())
    return;
  eMovementType type = static_cast<eMovementType>(data.MovementType);
  if (type == eMovementType::NotSpecified)
    type = Task().PreferredMoveType();
  if (type == eMovementType::NotSpecified)
    type = eMovementType::Walk;
  agent->EnableRunSpeed(type == eMovementType::Run);
  agent->MoveTo(target);
  needUpdateMovement = false;
  isMovementStarted = true;
  updateMovementCooldown = cUpdateMovementCooldown;
}

bool BM_MoveAction::IsReached(IBM_NavigationAgent& agent) const {
  if (data.StoppingDistance > 0.0f &&
      ActionUtils::FlatDistance(ActionUtils::PositionOf(Owner()), target) <= data.StoppingDistance)
    return true;
  return agent.DestinationReached();
}

bool BM_MoveAction::CheckStuck(IBM_NavigationAgent& agent) {
  if (agent.IsEnabled() && glm::length(agent.Velocity()) >= cStuckSpeed) {
    checkStuck_StartTime = 0.0f;
    return false;
  }
  const auto now = static_cast<float>(Engine::Time::TimeSinceStart());
  if (checkStuck_StartTime == 0.0f) {
    checkStuck_StartTime = now;
    return false;
  }
  if (now - checkStuck_StartTime < cStuckSeconds)
    return false;
  glm::vec3 facing = target - ActionUtils::PositionOf(Owner());
  facing.y = 0.0f;
  agent.TeleportTo(target, facing);
  ++stuckTeleports;
  return true;
}

// The cooldown starts at 0, so the first error retries at once; with frames of 0.5 s the next
// retry falls on the fourth error frame after it. The third retry brings the count to 3, above the
// limit of 2, and the next error frame returns false without waiting.
bool BM_MoveAction::RetryPath(float deltaTime) {
  if (retryPathCount > cRetryPathCount - 1)
    return false;
  if (retryPathCooldown <= 0.0f) {
    Owner().SendAISystemMessage(eAISystemMessage::DestinationBlocked);
    retryPathCooldown = cRetryPathCooldown;
    needUpdateMovement = true;
    ++retryPathCount;
  } else {
    retryPathCooldown -= deltaTime;
  }
  return true;
}

void BM_MoveAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  IBM_NavigationAgent* agent = Owner().NavAgent();
  if (agent == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  // Tested before the path state, so an owner already at its target succeeds even if the agent
  // reports an error.
  if (IsReached(*agent) || CheckStuck(*agent)) {
    Finish(eResult::Successful);
    return;
  }
  if (!isTargetAvailable) {
    MarkTarget();
  } else if (agent->PathfindingState() == ePathfindingState::Error) {
    if (!RetryPath(deltaTime)) {
      Finish(eResult::Failed);
      return;
    }
  } else {
    retryPathCount = 0;
    if (data.UpdateTargetPosition) {
      updateMovementCooldown -= deltaTime;
      if (updateMovementCooldown <= 0.0f) {
        MarkTarget();
        updateMovementCooldown = cUpdateMovementCooldown;
      }
    }
  }
  if (needUpdateMovement && isTargetAvailable && agent->IsEnabled()) {
    agent->MoveTo(target);
    needUpdateMovement = false;
  }
}

void BM_MoveAction::OnObjectChangePosition(IBM_InteractionObject&) {
  MarkTarget();
}

void BM_MoveAction::StopAgent() {
  if (IBM_NavigationAgent* agent = Owner().NavAgent()) {
    agent->EnableRunSpeed(false);
    agent->Stop();
  }
}

void BM_MoveAction::OnFinish(eResult resultType) {
  BM_InteractionAction::OnFinish(resultType);
  if (resultType == eResult::Successful && moveTask != nullptr)
    moveTask->Complete(eResult::Successful);  // a complete task stays as it was
  StopAgent();
}

void BM_MoveAction::OnBreak() {
  BM_InteractionAction::OnBreak();
  StopAgent();
}

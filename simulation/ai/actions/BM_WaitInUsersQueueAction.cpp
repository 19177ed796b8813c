/*
 * Keeps a queued owner near its queue place and ends once it may go in. A timer and the object's
 * move event both lead to UpdateQueuePosition, which only records a new point and sets
 * needUpdateMovement; the update then sends the agent there. Finish and break both stop the agent.
 */
#include "simulation/ai/actions/BM_WaitInUsersQueueAction.h"

#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/actions/ActionUtils.h"
#include "simulation/motion/IBM_NavigationAgent.h"
#include "simulation/motion/V_CharacterVisualController.h"

float BM_WaitInUsersQueueAction::StoppingDistance(const IBM_NavigationAgent& agent) const {
  return data.StoppingDistance > 0.0f ? data.StoppingDistance : agent.StoppingDistance();
}

void BM_WaitInUsersQueueAction::OnStart() {
  BM_InteractionAction::OnStart();
  IBM_NavigationAgent* agent = Owner().NavAgent();
  if (agent == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  agent->EnableRunSpeed(false);
  if (IV_CharacterVisualController* visual = Owner().VisualController())
    visual->ChangeState(eAnimationStateType::Stay, eAnimationSubStateType::Idle);
  UpdateQueuePosition();
}

// A place that shifted no further than the stopping distance is ignored, so the agent isn't sent
// off anew for it: at 0.5 a shift of 0.3 keeps the old point, one of 0.8 replaces it. The timer
// restarts in either case, also when called for a moved object.
void BM_WaitInUsersQueueAction::UpdateQueuePosition() {
  BM_Interaction* used = Interaction();
  IBM_NavigationAgent* agent = Owner().NavAgent();
  if (used != nullptr && agent != nullptr) {
    const glm::vec3 point = used->GetQueuePoint(Owner(), ActionUtils::PositionOf(Owner()));
    if (glm::length(point - queuePoint) > StoppingDistance(*agent)) {
      queuePoint = point;
      needUpdateMovement = true;
    }
  }
  updateQueueCooldown = cUpdateQueueCooldown;
}

void BM_WaitInUsersQueueAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  BM_Interaction* used = Interaction();
  IBM_NavigationAgent* agent = Owner().NavAgent();
  if (used == nullptr || agent == nullptr)
    return;  // the behaviour breaks off a gone interaction on its next update
  if (used->IsFirstInQueue(Owner()) && used->State().Type == eInteractionState::AvailableForUse) {
    Finish(eResult::Successful);
    return;
  }
  // A frame that looks up the place skips the path check; errors are handled on the frames
  // between.
  if (updateQueueCooldown <= 0.0f) {
    UpdateQueuePosition();
  } else {
    updateQueueCooldown -= deltaTime;
    if (agent->PathfindingState() == ePathfindingState::Error) {
      // Three retries bring the count to 3, which exceeds 2, so the next error fails without
      // waiting for the cooldown.
      if (retryPathCount > cRetryPathCount - 1) {
        Finish(eResult::Failed);
        return;
      }
      if (retryPathCooldown <= 0.0f) {
        Owner().SendAISystemMessage(eAISystemMessage::DestinationBlocked);
        retryPathCooldown = cRetryPathCooldown;
        needUpdateMovement = true;
        ++retryPathCount;
      } else {
        retryPathCooldown -= deltaTime;
      }
    } else {
      retryPathCount = 0;
    }
  }
  // Stays pending while the agent is disabled.
  if (needUpdateMovement && agent->IsEnabled()) {
    agent->MoveTo(queuePoint);
    needUpdateMovement = false;
  }
}

void BM_WaitInUsersQueueAction::OnObjectChangePosition(IBM_InteractionObject&) {
  UpdateQueuePosition();
}

void BM_WaitInUsersQueueAction::StopAgent() {
  if (IBM_NavigationAgent* agent = Owner().NavAgent())
    agent->Stop();
}

void BM_WaitInUsersQueueAction::OnFinish(eResult resultType) {
  BM_InteractionAction::OnFinish(resultType);
  StopAgent();
}

void BM_WaitInUsersQueueAction::OnBreak() {
  BM_InteractionAction::OnBreak();
  StopAgent();
}

/*
 * Sends the speech messages around an action and keeps the character on its use point when the
 * used object moves. The constructor draws the first stay delay and subscribes to the object;
 * OnStart, OnUpdate and OnFinish hand their messages to TrySendMessage, which walks on through the
 * responses. The stay timer lives in stayMessageDelay and stayMessageChance between updates, and
 * the priority set at the start is taken back on both finish and break.
 */
#include "simulation/ai/actions/BM_InteractionAction.h"

#include <algorithm>
#include <span>

#include "engine/platform/Random.h"
#include "rules/HandlersUtils.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_Task.h"
#include "simulation/motion/IBM_NavigationAgent.h"

BM_InteractionAction::BM_InteractionAction(const SD_InteractionAction& record,
                                           IBM_Character& character,
                                           AITask& aiTask,
                                           BM_Interaction& used)
    : BM_Action(record, character), task(aiTask), interaction(&used), interactionData(record) {
  if (const auto* stay = record.StayMessage.Get()) {
    const float low = std::max(0.0f, stay->DelayMin);
    // A negative minimum becomes 0 and a maximum below the minimum is lifted to it, so 3 and 1
    // draw from 3 to 3.
    stayMessageDelay = Engine::Random::RangeInclusive(low, std::max(low, stay->DelayMax));
    stayMessageChance = stay->Chance;
  }
  // The storage is the action's own: finishing or breaking ends the tracking.
  if (record.TrackObjectPosition) {
    if (IBM_InteractionObject* object = used.Object())
      object->OnPositionChanged().AddListener(weakCallbacks, [this] {
        // Looked up again at each move, since the interaction is held weakly and may be gone by
        // then.
        BM_Interaction* tracked = Interaction();
        IBM_InteractionObject* moved = tracked != nullptr ? tracked->Object() : nullptr;
        if (moved != nullptr)
          ObjectChangedPosition(*moved);
      });
  }
}

void BM_InteractionAction::ObjectChangedPosition(IBM_InteractionObject& interactionObject) {
  if (State() == eProcessState::Completed)
    return;
  // The teleport precedes the kind's own reaction, which can then start from the new use point.
  if (IsFixedOnUsePoint()) {
    BM_Interaction* used = Interaction();
    IBM_NavigationAgent* agent = Owner().NavAgent();
    if (used != nullptr && agent != nullptr)
      agent->TeleportTo(used->GetUsePointPosition(), used->GetUsePointLookDirection());
  }
  OnObjectChangePosition(interactionObject);
}

void BM_InteractionAction::OnStart() {
  TrySendMessage(interactionData.EnterMessage.Get(), &Owner());
  Owner().SetPriorityPosition(interactionData.PriorityPosition);
}

void BM_InteractionAction::OnUpdate(float deltaTime) {
  if (State() == eProcessState::Completed)
    return;
  const auto* stay = interactionData.StayMessage.Get();
  // This is only a gate: the odds are rolled in TrySendMessage against the message's own Chance.
  if (stay == nullptr || stayMessageChance <= 0.0f)
    return;
  if (stayMessageDelay > 0.0f)
    stayMessageDelay -= deltaTime;
  if (stayMessageDelay > 0.0f)
    return;
  TrySendMessage(stay, &Owner());
  if (stay->RepeatDelayMax > 0.0f || stay->RepeatDelayMin > 0.0f) {
    const float low = std::max(0.0f, stay->RepeatDelayMin);
    stayMessageDelay = Engine::Random::RangeInclusive(low, std::max(low, stay->RepeatDelayMax));
  } else {
    // With no repeat range the timer ends after this one try, even if the roll left the message
    // unsaid.
    stayMessageChance = -1.0f;
  }
}

void BM_InteractionAction::OnFinish(eResult resultType) {
  if (resultType == eResult::Successful)
    TrySendMessage(interactionData.ExitMessage.Get(), &Owner());
  Owner().SetPriorityPosition(false);
}

void BM_InteractionAction::OnBreak() {
  Owner().SetPriorityPosition(false);
}

void BM_InteractionAction::TrySendMessage(const SD_ActionMessage* message,
                                          IBM_InteractionObject* sender) {
  // A chain of responses, each from the interaction's object.
  while (message != nullptr && sender != nullptr) {
    // Each return in this loop also drops the responses behind the current message.
    if (task.Source() == eSource::Outside || message->Chance <= 0.0f)
      return;
    // The draw runs from 0 to 1, so a Chance of 1 always speaks, while 0.25 stays silent on a draw
    // of 0.6.
    if (Engine::Random::RangeInclusive(0.0f, 1.0f) > message->Chance)
      return;
    sender->SendAIMessage(
        CoreGameImpl::Requests::Handlers::HandlersUtils::GetWeightedValue<std::string>(
            std::span<const std::pair<std::string, float>>(message->MessageWeights)));
    message = message->ResponseMessage.Get();
    BM_Interaction* used = Interaction();
    sender = used != nullptr ? used->Object() : nullptr;
  }
}

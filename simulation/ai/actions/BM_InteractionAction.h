#pragma once
// BM_InteractionAction: what every action of an interaction's tree shares:
// the AI task it runs for, the interaction it uses (held weakly), the
// record's priority position, and the speech messages the character sends
// as the action starts (EnterMessage), while it lasts (StayMessage, on a
// timer drawn from the injected random source, both ends included) and when
// it succeeds (ExitMessage; never on a failure or a break).
//
// - Messages stay silent for tasks given from outside (eSource::Outside).
// - A message's ResponseMessage is sent by the interaction's object while
//   the interaction lives.
// - Kinds call the base OnStart, OnUpdate, OnFinish and OnBreak first.
// - With TrackObjectPosition, a move of the interaction's object (its
//   OnPositionChanged) puts kinds fixed on their use point (the default)
//   back onto it, then lets the kind react; the subscription ends with the
//   action's finish or break.
// Main thread only.
#include <string>

#include "core/events/WeakRef.h"
#include "simulation/ai/BM_Action.h"
#include "simulation/ai/SD_InteractionAction.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_Task;
}
class BM_Interaction;
class IBM_InteractionObject;

class BM_InteractionAction : public BM_Action {
 public:
  using SD_InteractionAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_InteractionAction;
  using SD_ActionMessage =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_ActionMessage;
  using AITask = GameModels::Base::Level::AI::Tasks::BM_Task;

  BM_InteractionAction(const SD_InteractionAction& staticData,
                       IBM_Character& owner,
                       AITask& task,
                       BM_Interaction& interaction);

  AITask& Task() const { return task; }
  const SD_InteractionAction& InteractionStaticData() const { return interactionData; }
  float StayMessageDelay() const { return stayMessageDelay; }

  virtual bool IsFixedOnUsePoint() const { return true; }
  // The tracked interaction object moved: the owner is put back on the use
  // point when the kind is fixed on it, then the kind reacts.
  void ObjectChangedPosition(IBM_InteractionObject& interactionObject);

 protected:
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnFinish(eResult resultType) override;
  void OnBreak() override;
  virtual void OnObjectChangePosition(IBM_InteractionObject& /*interactionObject*/) {}

  // Null once the interaction is gone.
  BM_Interaction* Interaction() const { return interaction.Target(); }

 private:
  void TrySendMessage(const SD_ActionMessage* message, IBM_InteractionObject* sender);

  AITask& task;
  CoreGame::WeakRef<BM_Interaction> interaction;
  const SD_InteractionAction& interactionData;
  float stayMessageDelay = 0.0f;
  float stayMessageChance = 0.0f;  // negative once repeating has ended
};

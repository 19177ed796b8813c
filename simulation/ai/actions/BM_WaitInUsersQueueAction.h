#pragma once
// BM_WaitInUsersQueueAction: run by a queued character. It walks to its
// place in the interaction's queue, looks the place up again every second,
// and succeeds once it is the queue's head while the interaction has a free
// place (AvailableForUse). A head whose turn comes while the interaction is
// full keeps waiting. Path errors are retried three times, 1.5 s apart,
// each announced with DestinationBlocked; the next error fails.
//
// The queue tree's end frees the queue place; the character's goal then
// looks for an interaction again. Whoever asks first gets a freed place, so
// a newcomer may take it before the head moves up. Accepts any task; not
// fixed on its use point.
#include <cstdint>

#include <glm/glm.hpp>

#include "simulation/ai/actions/BM_InteractionAction.h"

class IBM_NavigationAgent;

class BM_WaitInUsersQueueAction : public BM_InteractionAction {
 public:
  using SD_WaitInUsersQueueAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_WaitInUsersQueueAction;

  static constexpr float cUpdateQueueCooldown = 1.0f;
  static constexpr int32_t cRetryPathCount = 3;
  static constexpr float cRetryPathCooldown = 1.5f;

  BM_WaitInUsersQueueAction(const SD_WaitInUsersQueueAction& record,
                            IBM_Character& character,
                            AITask& aiTask,
                            BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used), data(record) {}

  bool IsFixedOnUsePoint() const override { return false; }
  const glm::vec3& QueuePoint() const { return queuePoint; }

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnFinish(eResult resultType) override;
  void OnBreak() override;
  void OnObjectChangePosition(IBM_InteractionObject& interactionObject) override;

 private:
  void UpdateQueuePosition();
  float StoppingDistance(const IBM_NavigationAgent& agent) const;
  void StopAgent();

  const SD_WaitInUsersQueueAction& data;
  glm::vec3 queuePoint{0.0f};
  float updateQueueCooldown = 0.0f;
  int32_t retryPathCount = 0;
  float retryPathCooldown = 0.0f;
  bool needUpdateMovement = false;
};

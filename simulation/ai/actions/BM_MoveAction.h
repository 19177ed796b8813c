#pragma once
// BM_MoveAction: walks (or runs) the owner to the move task's position, or
// to the interaction's use point without a move task.
//
// - A target already within the stopping distance (the record's when
//   positive, else the agent's) succeeds at start without touching the
//   agent; no agent fails at start.
// - It cannot progress until the movement started, which needs an enabled
//   agent: a disabled one is retried on each waiting frame and the move
//   fails after WaitingDuration.
// - Path errors are retried three times, 1.5 s apart, each announced with
//   DestinationBlocked; the next one fails; an error-free frame clears the
//   count.
// - Standing still (slower than 0.15) for 5 s of frame-clock time teleports
//   the owner onto the target, which counts as reached.
// - Success completes a move task; finish and break stop the agent and
//   switch run speed off. A Duration limit fails the move.
// Not fixed on its use point.
#include <cstdint>

#include <glm/glm.hpp>

#include "simulation/ai/actions/BM_InteractionAction.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_MoveToTask;
}
class IBM_NavigationAgent;

class BM_MoveAction : public BM_InteractionAction {
 public:
  using SD_MoveAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_MoveAction;

  static constexpr float cStuckSpeed = 0.15f;
  static constexpr float cStuckSeconds = 5.0f;
  static constexpr int32_t cRetryPathCount = 3;
  static constexpr float cRetryPathCooldown = 1.5f;
  static constexpr float cUpdateMovementCooldown = 1.0f;

  BM_MoveAction(const SD_MoveAction& record,
                IBM_Character& character,
                AITask& aiTask,
                BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used), data(record) {}

  bool IsFixedOnUsePoint() const override { return false; }
  const glm::vec3& Target() const { return target; }

  // How often a stuck character was teleported to its target, in this
  // process so far (a diagnostic for long runs).
  static uint64_t StuckTeleportsCount() { return stuckTeleports; }

 protected:
  bool CanProgress() override { return isMovementStarted; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnWait() override { TryStartMoving(); }
  void OnFinish(eResult resultType) override;
  void OnBreak() override;
  void OnObjectChangePosition(IBM_InteractionObject& interactionObject) override;

 private:
  glm::vec3 FindTarget() const;
  void MarkTarget();
  void TryStartMoving();
  bool IsReached(IBM_NavigationAgent& agent) const;
  bool CheckStuck(IBM_NavigationAgent& agent);
  // False once the retries ran out.
  bool RetryPath(float deltaTime);
  void StopAgent();

  const SD_MoveAction& data;
  glm::vec3 target{0.0f};
  float updateMovementCooldown = 0.0f;
  int32_t retryPathCount = 0;
  float retryPathCooldown = 0.0f;
  bool needUpdateMovement = false;
  bool isMovementStarted = false;
  bool isTargetAvailable = false;
  GameModels::Base::Level::AI::Tasks::BM_MoveToTask* moveTask = nullptr;
  float checkStuck_StartTime = 0.0f;  // 0: not started
  static inline uint64_t stuckTeleports = 0;
};

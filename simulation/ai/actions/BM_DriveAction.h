#pragma once
// BM_DriveAction: the owner drives the interaction's object (a vehicle) to
// the drive task's position. Each frame while the visual controller can
// drive: the vehicle speeds up by `acceleration` up to `speed`, never past
// the target, slowed by `slowdownPerDegree` for each degree it points away
// from it (so at 60 frames a second it advances only within 20 degrees and
// turns on the spot farther off), turns by at most `rotationSpeed` degrees a
// second, and carries the owner on its use point. It succeeds once within
// the record's stopping distance on the floor, completing the task; a
// Duration limit fails it. Without a drive-to task there is no target, and
// it fails at start. The vehicle stays on its own height. Not fixed on its
// use point.
#include "simulation/ai/actions/BM_InteractionAction.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_DriveToTask;
}

class BM_DriveAction : public BM_InteractionAction {
 public:
  using SD_DriveAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_DriveAction;

  static constexpr float slowdownPerDegree = 0.005f;
  static constexpr float speed = 6.0f;
  static constexpr float acceleration = 20.0f;
  static constexpr float rotationSpeed = 160.0f;  // degrees per second

  BM_DriveAction(const SD_DriveAction& record,
                 IBM_Character& character,
                 AITask& aiTask,
                 BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used), data(record) {}

  bool IsFixedOnUsePoint() const override { return false; }
  float CurrentSpeed() const { return currentSpeed; }

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnFinish(eResult resultType) override;

 private:
  bool IsArrived() const;

  const SD_DriveAction& data;
  float currentSpeed = 0.0f;
  GameModels::Base::Level::AI::Tasks::BM_DriveToTask* driveTask = nullptr;
};

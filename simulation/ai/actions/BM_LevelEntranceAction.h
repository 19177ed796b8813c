#pragma once
// BM_LevelEntranceAction: a character passes an entrance: with ComeInside
// it asks the entrance object's area to let it in, retrying every 2 s until
// admitted; without, it goes out of that area at once. Success completes
// the level-entrance task. Another task class fails at start; an entrance
// in no area lets nobody in and lets everybody out. Not fixed on its use
// point.
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_LevelEntranceAction : public BM_InteractionAction {
 public:
  using SD_LevelEntranceAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_LevelEntranceAction;

  static constexpr float cTryUseEntranceCooldown = 2.0f;

  BM_LevelEntranceAction(const SD_LevelEntranceAction& record,
                         IBM_Character& character,
                         AITask& aiTask,
                         BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used), data(record) {}

  bool IsFixedOnUsePoint() const override { return false; }
  float TryUseEntranceCooldown() const { return tryUseEntranceCooldown; }

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;

 private:
  void TryUseEntrance();

  const SD_LevelEntranceAction& data;
  float tryUseEntranceCooldown = 0.0f;
};

#pragma once
// V_EnvCourier: stations the courier at the delivery stand, on the courier's
// object beside its V_Character_Courier. The level scene holds the courier;
// this gives it its HUD, its group and the group's task.
//
// - At preparation it loads the courier's HUD (hudPrefab, a safe path, at
//   once), initialises the character with it under characterUid and lets it
//   track the group taskGroupId (a soft lookup: without the group the
//   courier is a plain character that only waits).
// - It follows the group's best available task and puts each new one on the
//   courier's HUD: the order bubble, whose tap opens the multi-orders screen.
//   A tap on the courier while the group holds no task says how long until
//   the next one (V_Character_Courier).
// - A HUD template that is refused, missing or brings nothing is logged by
//   path and leaves the courier without a HUD; the level loads on.
// - The level's scene outlives a desync reload: the group and its task are
//   let go of at the desync, and the new model's group is tracked once the
//   reload's main part has built it.
// Main thread only.
#include <memory>
#include <string>

#include "core/app/ModelFollower.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakRef.h"
#include "model/tasks/BM_Task.h"
#include "view/world/environment/V_ConstantStorage.h"

class V_EnvCourier : public CoreGame::GameBehaviour {
 public:
  V_EnvCourier();
  ~V_EnvCourier() override;
  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  std::string hudPrefab;
  std::string characterUid = "courier";
  std::string characterName;
  std::string taskGroupId = std::string(V_ConstantStorage::cCourierGroup);

  GameModels::Base::Tasks::BM_Task* ShownTask() const { return shownTask.Target(); }

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void Follow(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task);

  CoreGame::ModelFollower modelFollower;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task> shownTask;
};

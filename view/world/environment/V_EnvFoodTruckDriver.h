#pragma once
// V_EnvFoodTruckDriver: seats the food truck's driver, on the driver's
// object beside its V_Character. The level scene holds the truck and its
// driver; nothing else gives the truck a driver or the driver a task.
//
// - At preparation it loads the driver's HUD (hudPrefab, a safe path, at
//   once), initialises the character with it under characterUid and hands
//   the driver to the truck (V_EnvFoodTruck::SetDriverCharacter).
// - It follows the "FoodTruck" group's best available task (a missing group
//   shows nothing, as for the stand) and puts each new one on the driver's
//   HUD, which accepts it when it is not accepted yet.
// - A HUD template that is refused, missing or brings nothing is logged by
//   path and leaves the truck without a driver (it then refuses taps); the
//   level loads on.
// - The level's scene outlives a desync reload: the group's task is let go
//   of at the desync, and the new model's group is followed once the
//   reload's main part has built it.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/app/ModelFollower.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "model/tasks/BM_Task.h"
#include "view/world/environment/V_EnvFoodTruck.h"

class V_EnvFoodTruckDriver : public CoreGame::GameBehaviour {
 public:
  static constexpr std::string_view cTaskGroupId = "FoodTruck";

  V_EnvFoodTruckDriver();
  ~V_EnvFoodTruckDriver() override;
  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  Engine::Ref<V_EnvFoodTruck> truck;
  std::string hudPrefab;
  std::string characterUid = "food_truck_driver";
  std::string characterName;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void Follow(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task);

  CoreGame::ModelFollower modelFollower;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task> shownTask;
};

/*
 * Seats the character on this object in the truck and keeps its HUD on the best available task of
 * the "FoodTruck" group. Preparation goes from character to HUD to seat to task group, and a
 * failure in the first two steps returns before the truck or the tasks are touched. From then on
 * modelFollower drives the code: one callback looks up the group and its task, the other forgets
 * the task shown.
 */
#include "view/world/environment/V_EnvFoodTruckDriver.h"

#include <string>

#include "client_view_data/view_data_icons.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvCharacterHud.h"
#include "view/world/environment/V_EnvFoodTruck.h"

namespace Tasks = GameModels::Base::Tasks;

namespace {

CoreGame::ILog& EnvFoodTruckDriverLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvFoodTruckDriver");
  return *log;
}

}  // namespace

V_EnvFoodTruckDriver::V_EnvFoodTruckDriver() = default;

V_EnvFoodTruckDriver::~V_EnvFoodTruckDriver() {
  KillLifeToken();
}

void V_EnvFoodTruckDriver::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("truck", truck);
  v.Field("hudPrefab", hudPrefab);
  v.Field("characterUid", characterUid);
  v.Field("characterName", characterName);
}

void V_EnvFoodTruckDriver::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  V_Character* driver = GetSceneObject().GetComponent<V_Character>();
  if (driver == nullptr) {
    EnvFoodTruckDriverLog().Error("The food truck's driver '" + GetSceneObject().Name() +
                                  "' is no character.");
    return;
  }
  // A HUD that cannot be had leaves the truck without a driver; the level
  // loads on.
  const V_LoadedCharacterHud loaded =
      LoadCharacterHud(hudPrefab, WeakCallbacks(), GetSceneObject());
  if (loaded.hud == nullptr) {
    EnvFoodTruckDriverLog().Error("The food truck driver's HUD '" + hudPrefab +
                                  "' brought nothing" + loaded.why + ".");
    return;
  }
  // Init needs the HUD just checked, and the truck gets the driver only after it, so no
  // uninitialised character is seated.
  driver->Init(characterUid, *loaded.hud, characterName, client_view_data::ViewData_Icons());
  if (V_EnvFoodTruck* seat = truck.Get())
    seat->SetDriverCharacter(&GetSceneObject());

  // The level's scene outlives a reload: each new model's group is followed.
  modelFollower.Follow(
      [this] {
        // The group is looked up from the current root at each call and never stored, so no
        // pointer into an old model stays behind.
        Tasks::BM_CombinedTaskGroup* group =
            GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksGroup(
                std::string(cTaskGroupId));
        if (group == nullptr)
          return;
        FollowBestAvailableTask(
            *group, modelFollower.Callbacks(), this,
            [this](const Tasks::BM_CombinedTaskGroup::TaskPtr& best) { Follow(best); });
      },
      [this] { shownTask = nullptr; });
}

void V_EnvFoodTruckDriver::ClearBeforeDespawn() {
  // Following ends before the shown task is forgotten, so the follower cannot set it again during
  // the despawn.
  modelFollower.Stop();
  shownTask = nullptr;
  GameBehaviour::ClearBeforeDespawn();
}

void V_EnvFoodTruckDriver::Follow(const std::shared_ptr<Tasks::BM_Task>& task) {
  // No task: nothing new to show.
  // The driver's HUD accepts a task not accepted yet.
  ShowNewCharacterTask(GetSceneObject().GetComponent<V_Character>(), shownTask, task);
}

#include "view/world/environment/V_EnvFoodTruckDriver.h"

#include <exception>
#include <string>

#include "client_view_data/view_data_icons.pb.h"

#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/environment/V_Character.h"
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
  Engine::SceneObject* hud = nullptr;
  std::string why;
  try {
    if (Engine::Resources::IsSafePath(hudPrefab))
      CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
          hudPrefab, WeakCallbacks(), {this, [&hud](Engine::SceneObject* loaded) { hud = loaded; }},
          &GetSceneObject());
    else
      why = " (the path is refused)";
  } catch (const std::exception& error) {
    why = std::string(": ") + error.what();
  }
  if (hud == nullptr) {
    EnvFoodTruckDriverLog().Error("The food truck driver's HUD '" + hudPrefab +
                                  "' brought nothing" + why + ".");
    return;
  }
  driver->Init(characterUid, *hud, characterName, client_view_data::ViewData_Icons());
  if (V_EnvFoodTruck* seat = truck.Get())
    seat->SetDriverCharacter(&GetSceneObject());

  Tasks::BM_CombinedTaskGroup* group =
      GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksGroup(std::string(cTaskGroupId));
  if (group == nullptr)
    return;
  using TaskArg = CoreGame::IEventedProperty<Tasks::BM_CombinedTaskGroup,
                                             Tasks::BM_CombinedTaskGroup::TaskPtr>::EventArg;
  group->BestAvailableTask().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<TaskArg>(this, [this](TaskArg best) { Follow(best->Value()); }), true);
}

void V_EnvFoodTruckDriver::ClearBeforeDespawn() {
  shownTask = nullptr;
  GameBehaviour::ClearBeforeDespawn();
}

void V_EnvFoodTruckDriver::Follow(const std::shared_ptr<Tasks::BM_Task>& task) {
  // No task: nothing new to show.
  V_Character* driver = GetSceneObject().GetComponent<V_Character>();
  if (!task || driver == nullptr || driver->Hud() == nullptr || shownTask.Target() == task.get())
    return;
  shownTask = CoreGame::WeakRef<Tasks::BM_Task>(task.get());
  // The driver's HUD accepts a task not accepted yet.
  driver->SetTask(task, true, std::nullopt);
}

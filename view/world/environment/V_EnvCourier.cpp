#include "view/world/environment/V_EnvCourier.h"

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
#include "view/world/environment/V_Character_Courier.h"

namespace Tasks = GameModels::Base::Tasks;

namespace {

CoreGame::ILog& EnvCourierLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvCourier");
  return *log;
}

}  // namespace

V_EnvCourier::V_EnvCourier() = default;

V_EnvCourier::~V_EnvCourier() {
  KillLifeToken();
}

void V_EnvCourier::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("hudPrefab", hudPrefab);
  v.Field("characterUid", characterUid);
  v.Field("characterName", characterName);
  v.Field("taskGroupId", taskGroupId);
}

void V_EnvCourier::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  auto* courier = GetSceneObject().GetComponent<V_Character_Courier>();
  if (courier == nullptr) {
    EnvCourierLog().Error("The courier '" + GetSceneObject().Name() + "' is no courier character.");
    return;
  }
  // A HUD that cannot be had leaves the courier out; the level loads on.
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
    EnvCourierLog().Error("The courier's HUD '" + hudPrefab + "' brought nothing" + why + ".");
    return;
  }
  courier->Init(characterUid, *hud, characterName, client_view_data::ViewData_Icons());
  courier->SetTrackingTasksGroup(taskGroupId);
  Tasks::BM_CombinedTaskGroup* group = courier->TrackingTasksGroup();
  if (group == nullptr)
    return;
  using TaskArg = CoreGame::IEventedProperty<Tasks::BM_CombinedTaskGroup,
                                             Tasks::BM_CombinedTaskGroup::TaskPtr>::EventArg;
  group->BestAvailableTask().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<TaskArg>(this, [this](TaskArg best) { Follow(best->Value()); }), true);
}

void V_EnvCourier::ClearBeforeDespawn() {
  shownTask = nullptr;
  GameBehaviour::ClearBeforeDespawn();
}

void V_EnvCourier::Follow(const std::shared_ptr<Tasks::BM_Task>& task) {
  // No task: the bubble of the last one went with its end.
  auto* courier = GetSceneObject().GetComponent<V_Character_Courier>();
  if (!task || courier == nullptr || courier->Hud() == nullptr || shownTask.Target() == task.get())
    return;
  shownTask = CoreGame::WeakRef<Tasks::BM_Task>(task.get());
  courier->SetTask(task, true, std::nullopt);
}

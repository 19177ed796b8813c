/*
 * Prepares the courier character once, then ties it to the task group of each model in turn. The
 * HUD load and Init run in InitialPrepare, while the follower's two callbacks repeat per model:
 * one sets the group and listens for its best task, the other clears both. Each best task goes
 * through Follow to ShowNewCharacterTask, where shownTask filters out repeats.
 */
#include "view/world/environment/V_EnvCourier.h"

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
#include "view/world/environment/V_Character_Courier.h"
#include "view/world/environment/V_EnvCharacterHud.h"

namespace Tasks = GameModels::Base::Tasks;

namespace {

// The static is set on the first call, so the logger is not looked up during program start-up.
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
  // Leaving here, or below without a HUD, means the follower never starts, so no group is tracked.
  if (courier == nullptr) {
    EnvCourierLog().Error("The courier '" + GetSceneObject().Name() + "' is no courier character.");
    return;
  }
  // A HUD that cannot be had leaves the courier out; the level loads on.
  const V_LoadedCharacterHud loaded =
      LoadCharacterHud(hudPrefab, WeakCallbacks(), GetSceneObject());
  if (loaded.hud == nullptr) {
    EnvCourierLog().Error("The courier's HUD '" + hudPrefab + "' brought nothing" + loaded.why +
                          ".");
    return;
  }
  // Init has to come before following starts: the first task may be delivered at once, and
  // ShowNewCharacterTask drops a task for a character that has no HUD.
  courier->Init(characterUid, *loaded.hud, characterName, client_view_data::ViewData_Icons());
  // The level's scene outlives a reload: each new model's group is tracked.
  modelFollower.Follow(
      [this] {
        auto* tracking = GetSceneObject().GetComponent<V_Character_Courier>();
        if (tracking == nullptr)
          return;
        tracking->SetTrackingTasksGroup(taskGroupId);
        Tasks::BM_CombinedTaskGroup* group = tracking->TrackingTasksGroup();
        if (group == nullptr)
          return;
        // The listener is kept in the follower's callbacks and not in the object's own, so it ends
        // with this model's group instead of piling up over reloads.
        FollowBestAvailableTask(
            *group, modelFollower.Callbacks(), this,
            [this](const Tasks::BM_CombinedTaskGroup::TaskPtr& best) { Follow(best); });
      },
      [this] {
        // Forgetting the old task lets the first one of the next model count as new.
        shownTask = nullptr;
        // The cast selects the overload that takes a group; a bare nullptr could also match the
        // one that takes an id.
        if (auto* tracking = GetSceneObject().GetComponent<V_Character_Courier>())
          tracking->SetTrackingTasksGroup(static_cast<V_Character_Courier::TaskGroup*>(nullptr));
      });
}

void V_EnvCourier::ClearBeforeDespawn() {
  modelFollower.Stop();
  shownTask = nullptr;
  GameBehaviour::ClearBeforeDespawn();
}

void V_EnvCourier::Follow(const std::shared_ptr<Tasks::BM_Task>& task) {
  // No task: the bubble of the last one went with its end.
  ShowNewCharacterTask(GetSceneObject().GetComponent<V_Character_Courier>(), shownTask, task);
}

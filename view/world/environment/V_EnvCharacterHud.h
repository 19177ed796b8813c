#pragma once
// The steps shared by the behaviours that give a scene character its HUD and
// its group's task (V_EnvCourier, V_EnvFoodTruckDriver): loading the HUD
// template, following the group's best available task and putting each new
// one on the character. Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"

namespace Engine {
class SceneObject;
}
class V_Character;

struct V_LoadedCharacterHud {
  Engine::SceneObject* hud = nullptr;
  // Why there is no HUD, ready to end the caller's log line: " (the path is
  // refused)", ": " and the load's error, or empty when it brought nothing.
  std::string why;
};

// Loads the HUD template at once under parent; a path that is not safe is
// refused and a load that throws gives no HUD.
V_LoadedCharacterHud LoadCharacterHud(const std::string& hudPrefab,
                                      CoreGame::WeakCallbacksStorage& callbacks,
                                      Engine::SceneObject& parent);

// Calls follow(owner's task) with the group's best available task now and on
// each change, for as long as callbacks live.
template <class Owner, class Follow>
void FollowBestAvailableTask(GameModels::Base::Tasks::BM_CombinedTaskGroup& group,
                             CoreGame::WeakCallbacksStorage& callbacks,
                             Owner* owner,
                             Follow follow) {
  using Group = GameModels::Base::Tasks::BM_CombinedTaskGroup;
  using TaskArg = CoreGame::IEventedProperty<Group, Group::TaskPtr>::EventArg;
  group.BestAvailableTask().ChangeEvent().AddListener(
      callbacks,
      CoreGame::Callback<TaskArg>(
          owner, [follow = std::move(follow)](TaskArg best) { follow(best->Value()); }),
      true);
}

// Puts task on the character's HUD unless there is no task (nothing new to
// show), no character or HUD, or it is the one already shown.
void ShowNewCharacterTask(V_Character* character,
                          CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task>& shownTask,
                          const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task);

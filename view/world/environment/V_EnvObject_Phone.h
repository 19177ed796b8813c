#pragma once
// V_EnvObject_Phone: the phone follows the entry "Phone" of the task group
// "Phone" (a missing group or entry is the tasks model's configuration
// error). While the entry's best task has sub-tasks left the HUD shows it;
// once they are all done, or without a task, the HUD is mounted with the
// entry alone and hidden. Taps go to the HUD, then the phone raises its
// click. GetMountedTasks: the best task of every entry of the group that has
// one, in entry order. Main thread only.
#include <memory>

#include "core/events/WeakCallbacksStorage.h"
#include "view/world/environment/V_EnvObject.h"

class IUI_EnvObjPhoneHUD;
namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroup;
class BM_CombinedTaskGroupEntry;
}  // namespace GameModels::Base::Tasks

class V_EnvObject_Phone : public V_EnvObject {
 public:
  V_EnvObject_Phone();
  ~V_EnvObject_Phone() override;

  void MountData(GameModels::BM_EnvObject& model) override;
  const TasksList& GetMountedTasks() const override;
  bool IsReadyToTap() override;
  void OnTap() override;

  void Describe(Engine::FieldVisitor& v) override;

  // Template value: the node of the phone's HUD.
  Engine::Ref<Engine::SceneObject> hud;

 protected:
  void ClearBeforeDespawn() override;

 private:
  IUI_EnvObjPhoneHUD* Hud() const;
  void UpdateView();

  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroup> phoneTasksGroupModel;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> tasksGroupEntryModel;
  std::unique_ptr<CoreGame::WeakCallbacksStorage> dynamicCallbacks;
  mutable TasksList mountedTasks;
};

/*
 * Keeps the phone's HUD in step with the best task of the default phone entry. MountData stores
 * the models and listens to the entry; each change runs UpdateView, which drops the previous
 * task's listener and follows the new one. Entry listeners are registered once per mount, while
 * the listener on the shown task sits in dynamicCallbacks and is replaced at each update.
 */
#include "view/world/environment/V_EnvObject_Phone.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/ui/IUI_EnvObjPhoneHUD.h"

namespace Tasks = GameModels::Base::Tasks;

V_EnvObject_Phone::V_EnvObject_Phone()
    : dynamicCallbacks(std::make_unique<CoreGame::WeakCallbacksStorage>()) {}

V_EnvObject_Phone::~V_EnvObject_Phone() {
  KillLifeToken();
}

void V_EnvObject_Phone::Describe(Engine::FieldVisitor& v) {
  V_EnvObject::Describe(v);
  v.Field("hud", hud);
}

IUI_EnvObjPhoneHUD* V_EnvObject_Phone::Hud() const {
  Engine::SceneObject* node = hud.Get();
  return node == nullptr ? nullptr : node->GetComponent<IUI_EnvObjPhoneHUD>();
}

void V_EnvObject_Phone::MountData(GameModels::BM_EnvObject& model) {
  V_EnvObject::MountData(model);
  Tasks::BM_Tasks& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
  Tasks::BM_CombinedTaskGroup& group =
      tasks.FindTasksGroup(std::string(V_ConstantStorage::cPhoneTasksGroup));
  Tasks::BM_CombinedTaskGroupEntry& entry =
      group.FindTasksEntry(std::string(V_ConstantStorage::cPhoneTasksDefaultEntry));
  // Both references are set before UpdateView at the end of this method, which returns without
  // drawing if the entry is missing.
  phoneTasksGroupModel = CoreGame::WeakRef<Tasks::BM_CombinedTaskGroup>(&group);
  tasksGroupEntryModel = CoreGame::WeakRef<Tasks::BM_CombinedTaskGroupEntry>(&entry);

  using ActiveArg = CoreGame::IEventedProperty<Tasks::BM_CombinedTaskGroupEntry, bool>::EventArg;
  entry.IsActive().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<ActiveArg>(this, [this](ActiveArg) { UpdateView(); }),
      false);
  using TaskArg = CoreGame::IEventedProperty<Tasks::BM_CombinedTaskGroupEntry,
                                             Tasks::BM_CombinedTaskGroupEntry::TaskPtr>::EventArg;
  entry.BestAvailableTask().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<TaskArg>(this, [this](TaskArg) { UpdateView(); }), false);
  // Draws the state the entry already has, without waiting for its first change.
  UpdateView();
}

void V_EnvObject_Phone::UpdateView() {
  // Runs before any early return. A listener left on the former task could otherwise hide the HUD
  // or mount that task again over the new one.
  dynamicCallbacks->Clear();
  Tasks::BM_CombinedTaskGroupEntry* entry = tasksGroupEntryModel.Target();
  IUI_EnvObjPhoneHUD* phoneHud = Hud();
  if (entry == nullptr)
    return;
  const Tasks::BM_CombinedTaskGroupEntry::TaskPtr& task = entry->BestAvailableTask().Value();
  if (task == nullptr) {
    // The HUD is given a null task as well as being hidden, so it does not hold on to the previous
    // one.
    if (phoneHud != nullptr) {
      phoneHud->MountModel(entry, nullptr);
      phoneHud->Show(false);
    }
    return;
  }
  using DoneArg = CoreGame::IEventedProperty<Tasks::BM_Task, bool>::EventArg;
  // Captured weakly, so the listener does not keep the task alive.
  CoreGame::WeakRef<Tasks::BM_Task> shown(task.get());
  // A task is mounted and shown only from this listener: false shows it, true unmounts and hides
  // it. The entry and the HUD are fetched again inside, because either may have gone since the
  // listener was added.
  task->AllSubTasksCompleted().ChangeEvent().AddListener(
      *dynamicCallbacks,
      CoreGame::Callback<DoneArg>(this,
                                  [this, shown](DoneArg done) {
                                    Tasks::BM_CombinedTaskGroupEntry* owner =
                                        tasksGroupEntryModel.Target();
                                    IUI_EnvObjPhoneHUD* view = Hud();
                                    if (owner == nullptr || view == nullptr)
                                      return;
                                    if (done->Value()) {
                                      view->MountModel(owner, nullptr);
                                      view->Show(false);
                                    } else {
                                      view->MountModel(owner, shown.Target());
                                      view->Show(true);
                                    }
                                  }),
      true);
}

// Covers every entry of the group, not just the default one the HUD shows: three entries of which
// one has no best task give two tasks. The list is a member rebuilt by each call, so the returned
// reference changes with the next call, and its raw pointers do not keep the tasks alive.
const V_EnvObject::TasksList& V_EnvObject_Phone::GetMountedTasks() const {
  mountedTasks.clear();
  if (Tasks::BM_CombinedTaskGroup* group = phoneTasksGroupModel.Target())
    for (const auto& entry : group->GroupEntries().Elements())
      if (entry != nullptr && entry->BestAvailableTask().Value() != nullptr)
        mountedTasks.push_back(entry->BestAvailableTask().Value().get());
  return mountedTasks;
}

// Readiness is left to the HUD; without one the phone takes no taps.
bool V_EnvObject_Phone::IsReadyToTap() {
  IUI_EnvObjPhoneHUD* phoneHud = Hud();
  return phoneHud != nullptr && phoneHud->IsReadyToTap();
}

void V_EnvObject_Phone::OnTap() {
  if (IUI_EnvObjPhoneHUD* phoneHud = Hud())
    phoneHud->OnTap();
  V_EnvObject::OnTap();
}

void V_EnvObject_Phone::ClearBeforeDespawn() {
  V_EnvObject::ClearBeforeDespawn();
  // Ends the listener on the shown task only. The entry's listeners were registered with
  // WeakCallbacks() and are not touched by this line.
  dynamicCallbacks->Dispose();
}
